#pragma once

// How a phone call to a contact ended, with its label in the workspace
// language and a one-scalar symbol for compact lists. An unknown wire text
// reads as `unknown`; a value that is not text fails.

#include "Support/Coding/Enum.h"

#include <QList>
#include <QString>

namespace talvo::models {

enum class CallOutcome { noAnswer, busy, voicemail, notInterested, interested, unknown };

inline const EnumTable<CallOutcome>& enumTable(CallOutcome)
{
    using O = CallOutcome;
    static const auto table = EnumTable<O>::withUnknown(
        O::unknown,
        {
            {O::noAnswer, "no_answer", QT_TRID_NOOP("models.callOutcome.noAnswer"), "\U0001F4F5"},
            {O::busy, "busy", QT_TRID_NOOP("models.callOutcome.busy"), "\U0001F4DE"},
            {O::voicemail, "voicemail", QT_TRID_NOOP("models.callOutcome.voicemail"), "\U0001F399"},
            {O::notInterested, "not_interested", QT_TRID_NOOP("models.callOutcome.notInterested"), "\U0001F6AB"},
            {O::interested, "interested", QT_TRID_NOOP("models.callOutcome.interested"), "\u2705"},
            {O::unknown, "unknown", QT_TRID_NOOP("models.callOutcome.unknown"), "\u2754"},
        });
    return table;
}

namespace CallOutcomes {
// The outcomes a user can pick: every case but `unknown`.
QList<CallOutcome> choices();
// The label in the workspace language.
QString label(CallOutcome outcome);
// One Unicode scalar.
QString symbol(CallOutcome outcome);
} // namespace CallOutcomes

} // namespace talvo::models
