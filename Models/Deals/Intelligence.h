#pragma once

// Answers of the service's health check, of the deal timeline summary, of the
// intelligence refresh of one deal or of every deal, and the body and answer of
// the next-best-action change.

#include "Models/Common/RecordHash.h"
#include "Models/Contacts/Contact.h"
#include "Models/Deals/Deal.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct HealthResponse {
    bool ok = false;
    std::optional<QString> version;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.version, "version");
    }
    friend bool operator==(const HealthResponse&, const HealthResponse&) = default;
};

// The deal, its contact and how many records its timeline holds.
struct DealTimelineResponse {
    struct TimelineCounts {
        qint64 interactions = 0;
        qint64 transcripts = 0;
        qint64 audits = 0; // audit records of the deal

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.interactions, "interactions");
            v(r.transcripts, "transcripts");
            v(r.audits, "audits");
        }
        friend bool operator==(const TimelineCounts&, const TimelineCounts&) = default;
    };

    Deal deal;
    std::optional<Contact> contact;
    TimelineCounts counts;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deal, "deal");
        v(r.contact, "contact");
        v(r.counts, "counts");
    }
    friend bool operator==(const DealTimelineResponse&, const DealTimelineResponse&) = default;
};

// One deal's health recomputed, with a new next best action when one was asked for.
struct RefreshIntelligenceResponse {
    struct NbaResponse {
        QString action;
        QString reason;
        std::optional<QString> urgency; // the service's value, passed through

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.action, "action");
            v(r.reason, "reason");
            v(r.urgency, "urgency");
        }
        friend bool operator==(const NbaResponse&, const NbaResponse&) = default;
    };

    qint64 score = 0;
    DealHealthLabel label = DealHealthLabel::unknown; // a label the client does not know reads as unknown
    DealHealthSignals healthSignals;                  // the inputs of the score; `signals` is a Qt keyword
    std::optional<NbaResponse> nba;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.score, "score");
        v(r.label, "label");
        v(r.healthSignals, "signals");
        v(r.nba, "nba");
    }
    friend bool operator==(const RefreshIntelligenceResponse&, const RefreshIntelligenceResponse&) = default;
};

struct BatchRefreshResponse {
    qint64 refreshed = 0;    // deals recomputed
    qint64 nbaGenerated = 0; // next best actions created
    qint64 errors = 0;       // deals that failed

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.refreshed, "refreshed");
        v(r.nbaGenerated, "nbaGenerated");
        v(r.errors, "errors");
    }
    friend bool operator==(const BatchRefreshResponse&, const BatchRefreshResponse&) = default;
};

// A proposal about the user's next-best-action policy. Every field that
// cannot be read is left out; only a value that is not an object fails.
struct NbaPolicyProposal {
    std::optional<QString> proposal;
    std::optional<QString> moveType;
    std::optional<QString> reason;
    std::optional<qint64> reasonCount;
    std::optional<QString> message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal", Field::lenient);
        v(r.moveType, "moveType", Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.reasonCount, "reasonCount", Field::lenient);
        v(r.message, "message", Field::lenient);
    }
    friend bool operator==(const NbaPolicyProposal&, const NbaPolicyProposal&) = default;
};

// Marks a deal's next best action done, snoozed or discarded. The end of a
// snooze goes out as milliseconds since 1970.
struct NbaPatchBody {
    NbaStatus status = NbaStatus::open;
    std::optional<QString> reason; // the user's reason
    std::optional<Date> snoozeUntil;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.reason, "reason");
        v(r.snoozeUntil, "snoozeUntil", DateCoding::millis);
    }
    friend bool operator==(const NbaPatchBody&, const NbaPatchBody&) = default;
};

// Any JSON object reads: the change succeeded once the service answered.
struct NbaPatchResponse {
    std::optional<bool> ok;
    std::optional<QString> status; // the action's status after the change, passed through
    std::optional<NbaPolicyProposal> policyProposal;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.policyProposal, "policyProposal", Field::lenient);
    }
    friend bool operator==(const NbaPatchResponse&, const NbaPatchResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::HealthResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealTimelineResponse::TimelineCounts)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealTimelineResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::RefreshIntelligenceResponse::NbaResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::RefreshIntelligenceResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::BatchRefreshResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaPatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaPolicyProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaPatchResponse)
