#pragma once

// What came of the message of a LinkedIn task, as the user reports it, and
// what the service recorded for it: an interaction, a completed task and
// possibly a deal created or moved into a pipeline.

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// Strict: the outcome drives the deal on the service's side, so a text the
// client does not know is never read as one of these.
enum class LinkedInOutcome { replied, sent, noResponse };

inline const EnumTable<LinkedInOutcome>& enumTable(LinkedInOutcome)
{
    static const auto table = EnumTable<LinkedInOutcome>::strict({
        {LinkedInOutcome::replied, "replied", QT_TRID_NOOP("models.linkedinOutcome.replied"),
         "arrowshape.turn.up.left.fill"},
        {LinkedInOutcome::sent, "sent", QT_TRID_NOOP("models.linkedinOutcome.sent"), "paperplane.fill"},
        {LinkedInOutcome::noResponse, "no_response", QT_TRID_NOOP("models.linkedinOutcome.noResponse")},
    });
    return table;
}

// One line on what the outcome does, in the workspace language (`detail` names
// a namespace of this module).
QString outcomeDetail(LinkedInOutcome outcome);
// Name of the outcome's symbol image.
QString systemImage(LinkedInOutcome outcome);

struct LinkedInOutcomeResponse {
    bool ok = false;
    std::optional<QString> interactionId;
    std::optional<QString> completedId; // the task the outcome completed
    std::optional<QString> dealId;
    std::optional<bool> dealCreated;
    std::optional<bool> dealConverted;
    std::optional<QString> pipeline; // where the deal is now

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.interactionId, "interactionId");
        v(r.completedId, "completedId");
        v(r.dealId, "dealId");
        v(r.dealCreated, "dealCreated");
        v(r.dealConverted, "dealConverted");
        v(r.pipeline, "pipeline");
    }
    friend bool operator==(const LinkedInOutcomeResponse&, const LinkedInOutcomeResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::LinkedInOutcomeResponse)
