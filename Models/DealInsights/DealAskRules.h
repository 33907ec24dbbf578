#pragma once

// What a deal's qualification shows: how complete it is, from 0 to 100, and
// the parts still missing. The urgency adds to the score but is never listed
// as missing.

#include "Models/Deals/DealQualification.h"

#include <QStringList>

namespace talvo::models {

// Objectives 20, decision criteria 20, timeline 15, urgency 5, a budget
// status other than not asked 25, competitors 15. Lists count when not
// empty, whatever they hold; the budget amount never counts.
qint64 completenessScore(const DealAsk& ask);

// The Italian names of the missing parts, in a fixed order, whatever the
// workspace language: they are the names the service uses too.
QStringList missingFieldLabels(const DealAsk& ask);

} // namespace talvo::models
