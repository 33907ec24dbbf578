#pragma once

// The service's reading of a command spoken into the chat composer: a CRM
// action to approve, a plain answer or nothing to do; the pair that approves
// a proposal; and a voice command kept to be sent again after a failure.

#include "Support/Coding/Record.h"
#include "Support/Settings.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

namespace talvo::models {

struct VoiceProposalCall {
    // One labelled value of a call, for display.
    struct Field {
        QString name;
        QString value;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.name, "name");
            v(r.value, "value");
        }
        friend bool operator==(const Field&, const Field&) = default;
    };

    QString label;
    std::optional<QString> target;
    // The values the call would write, in the service's order ("fields" on
    // the wire); one bad element fails the whole call.
    QList<Field> values;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.target, "target");
        v(r.values, "fields", talvo::Field::optional);
    }
    friend bool operator==(const VoiceProposalCall&, const VoiceProposalCall&) = default;
};

// Decoded on "kind": "proposal", "answer" or "none"; any other kind fails the
// whole answer.
struct VoiceCommandProposal {
    struct Proposal {
        QString title;
        std::optional<QString> detail;
        QList<VoiceProposalCall> calls;
        QString plan; // opaque; sent back unchanged on approval

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.title, "title");
            v(r.detail, "detail");
            v(r.calls, "calls", Field::optional);
            v(r.plan, "plan");
        }
        friend bool operator==(const Proposal&, const Proposal&) = default;
    };
    struct Answer {
        QString summary;
        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.summary, "summary");
        }
        friend bool operator==(const Answer&, const Answer&) = default;
    };
    struct None {
        QString summary;
        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.summary, "summary");
        }
        friend bool operator==(const None&, const None&) = default;
    };

    std::variant<Proposal, Answer, None> value;

    friend bool operator==(const VoiceCommandProposal&, const VoiceCommandProposal&) = default;
};

// What approves a proposal: its plan in the body, its key as the
// "Idempotency-Key" header.
struct VoiceConfirmRequest {
    QString plan;
    QUuid key;
    friend bool operator==(const VoiceConfirmRequest&, const VoiceConfirmRequest&) = default;
};

// A voice command kept for another attempt. One settings key holds it, so at
// most one waits.
struct PendingDictation {
    static constexpr char defaultsKey[] = "ves-quo.voice.lastFailedCommand";

    QString text;
    QUuid key;
    double timestamp = 0; // as the caller gives it

    // "text", "key" (upper-case canonical UUID text) and "timestamp".
    SettingValue::Dictionary dictionary() const;
    // Nothing when a value is missing, the key is not a UUID or the timestamp not a number.
    static std::optional<PendingDictation> fromDictionary(const std::optional<SettingValue::Dictionary>& dictionary);

    friend bool operator==(const PendingDictation&, const PendingDictation&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceProposalCall::Field)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceProposalCall)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandProposal::Proposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandProposal::Answer)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandProposal::None)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandProposal)
