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

// A deal's qualification as the service answers its reading and its change.
// The completeness is the service's own figure, taken as sent.
struct DealAskResponse {
    QString dealId;
    QString dealTitle;
    DealAsk ask;
    qint64 completeness = 0;
    QStringList missingFields; // as the service names them
    std::optional<QStringList> warnings;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
        v(r.ask, "ask");
        v(r.completeness, "completeness");
        v(r.missingFields, "missingFields");
        v(r.warnings, "warnings");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealAskResponse)
