#pragma once

// The call outcome log: what a phone call came to, and what the service
// recorded and proposed from it.

#include "Models/Common/RecordHash.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct CallOutcomeBody {
    QString contactId;
    std::optional<QString> dealId;
    std::optional<QString> taskId; // the task the call completes
    QString outcome;               // the raw value of the call's outcome
    std::optional<qint64> durationSec;
    std::optional<QString> notes;
    std::optional<qint64> occurredAt; // milliseconds since 1970

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.taskId, "taskId");
        v(r.outcome, "outcome");
        v(r.durationSec, "durationSec");
        v(r.notes, "notes");
        v(r.occurredAt, "occurredAt");
    }
    friend bool operator==(const CallOutcomeBody&, const CallOutcomeBody&) = default;
};

// What the call produced. Reading never fails once the value is an object:
// "count" is an integer or an integer text ("7"), anything else counts 0; the
// texts give nothing when they are not texts.
struct CallOutcomeProposals {
    qint64 count = 0;
    std::optional<QString> sourceType;
    std::optional<QString> sourceId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.count, "count", Field::lenient | Field::integerText);
        v(r.sourceType, "sourceType", Field::lenient);
        v(r.sourceId, "sourceId", Field::lenient);
    }
    friend bool operator==(const CallOutcomeProposals&, const CallOutcomeProposals&) = default;
};

struct CallOutcomeResponse {
    Interaction interaction;
    bool taskCompleted = false; // missing or null reads as false
    std::optional<QString> outreachState;
    std::optional<QString> followUpTaskId;
    std::optional<CallOutcomeProposals> proposals; // unreadable proposals never fail the answer

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.interaction, "interaction");
        v(r.taskCompleted, "taskCompleted", Field::optional);
        v(r.outreachState, "outreachState");
        v(r.followUpTaskId, "followUpTaskId");
        v(r.proposals, "proposals", Field::lenient);
    }
    friend bool operator==(const CallOutcomeResponse&, const CallOutcomeResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CallOutcomeBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::CallOutcomeProposals)
TALVO_DECLARE_JSON_CODEC(talvo::models::CallOutcomeResponse)
