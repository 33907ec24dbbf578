#pragma once

// Communications the service proposes to start, and its answer when the user
// accepts one. Kind and status are the service's free texts, not checked.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct CommunicationProposal {
    QString id;
    QString kind;
    QString status = QStringLiteral("open");
    QString subjectKey; // what the proposal is about
    QString fact;       // what prompted it
    QString title;
    std::optional<QString> context;
    qint64 audienceCount = 0; // people it would reach; never negative
    QString presetKey;        // the preset of the communication to start
    std::optional<Date> snoozedUntil;
    std::optional<Date> generatedAt;
    std::optional<Date> sourceActivityAt;   // the CRM activity it comes from
    std::optional<QString> communicationId; // the communication started from it

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.subjectKey, "subjectKey", Field::lenient);
        v(r.fact, "fact", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.context, "context", Field::lenient);
        v(r.audienceCount, "audienceCount", Field::lenient);
        v(r.presetKey, "presetKey", Field::lenient);
        v(r.snoozedUntil, "snoozedUntil", Field::lenient);
        v(r.generatedAt, "generatedAt", Field::lenient);
        v(r.sourceActivityAt, "sourceActivityAt", Field::lenient);
        v(r.communicationId, "communicationId", Field::lenient);
    }
    friend bool operator==(const CommunicationProposal&, const CommunicationProposal&) = default;
};

struct CommunicationProposalListResponse {
    QList<CommunicationProposal> proposals; // a proposal without a readable id is dropped

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposals, "proposals", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const CommunicationProposalListResponse&,
                           const CommunicationProposalListResponse&) = default;
};

// The answer to accepting a proposal: the proposal as it now stands and the communication created.
struct CommunicationProposalAcceptance {
    std::optional<CommunicationProposal> proposal; // none also when it cannot be read
    std::optional<QString> communicationId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal", Field::lenient);
        v(r.communicationId, "communicationId", Field::lenient);
    }
    friend bool operator==(const CommunicationProposalAcceptance&, const CommunicationProposalAcceptance&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationProposalListResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationProposalAcceptance)
