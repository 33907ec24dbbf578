#pragma once

// The sequence family: summaries of the outreach sequences, outreach e-mail
// templates (create, read, edit under a version guard), sequences (create
// from new steps, read, patch under a version guard), communications with
// their people and results, their pause and resume, and the communications
// the service proposes with the decisions on them. Stateless: every call is
// one request. Main thread, like the client.

#include "Models/Inbox/Communication.h"
#include "Models/Inbox/CommunicationPeople.h"
#include "Models/Inbox/CommunicationProposal.h"
#include "Models/Sequences/SequenceDefinition.h"
#include "Models/Sequences/SequenceEdits.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of POST "/api/email-templates".
struct EmailTemplateCreateBody {
    QString name;
    QString subjectTemplate;
    QString bodyTemplate;
    QString category = QStringLiteral("cold"); // the only category the client creates

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.subjectTemplate, "subjectTemplate");
        v(r.bodyTemplate, "bodyTemplate");
        v(r.category, "category");
    }
};

// Body of PATCH "/api/email-templates/<id>": the sequence and step say
// which use of a shared template the edit is for.
struct EmailTemplateUpdateBody {
    QString subjectTemplate;
    QString bodyTemplate;
    std::optional<QString> forSequenceId;
    std::optional<QString> forStepId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subjectTemplate, "subjectTemplate");
        v(r.bodyTemplate, "bodyTemplate");
        v(r.forSequenceId, "forSequenceId");
        v(r.forStepId, "forStepId");
    }
};

// Body of POST "/api/email-sequences".
struct SequenceCreateBody {
    QString name;
    QString description;
    QList<models::SequenceDraftStep> steps;
    QString sendMode = QStringLiteral("task");
    QString draftMode; // "ai" or "standard"

    static SequenceCreateBody make(QString name, QString description, QList<models::SequenceDraftStep> steps,
                                   bool aiDrafts);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.description, "description");
        v(r.steps, "steps");
        v(r.sendMode, "sendMode");
        v(r.draftMode, "draftMode");
    }
};

// Body of POST "/api/email-sequences/<id>/patch": the version guard
// travels in the body, as whole milliseconds.
struct SequencePatchBody {
    qint64 expectedUpdatedAt = 0;
    QList<models::SequencePatchOperation> operations;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.expectedUpdatedAt, "expectedUpdatedAt");
        v(r.operations, "operations");
    }
};

// The identifier the service gives a new template or sequence.
struct SequenceCreatedRef {
    QString id;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
    }
};

class SequenceEndpoints {
public:
    explicit SequenceEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<QList<models::CrmSequenceSummary>> listSequenceSummaries();

    // Answers the new template's id.
    QCoro::Task<QString> createOutreachTemplate(QString name, QString subject, QString body, QUuid idempotencyKey);
    QCoro::Task<models::EmailTemplateText> getEmailTemplate(QString id);
    // "X-CRM-If-Match": expectedUpdatedAt in milliseconds, halves away from
    // zero. A date without such a value fails with invalidURL before sending.
    QCoro::Task<models::EmailTemplateText> updateEmailTemplate(QString id, QString subject, QString body,
                                                               Date expectedUpdatedAt,
                                                               std::optional<QString> forSequenceId,
                                                               std::optional<QString> forStepId, QUuid idempotencyKey);

    // Answers the new sequence's id. Steps become tasks; aiDrafts chooses
    // drafts written by the assistant over the templates as they stand.
    QCoro::Task<QString> createOutreachSequence(QString name, QString description,
                                                QList<models::SequenceDraftStep> steps, bool aiDrafts,
                                                QUuid idempotencyKey);
    QCoro::Task<models::SequenceDefinition> getSequenceDefinition(QString id);
    // The edits in the caller's order. A date without a millisecond value
    // fails with invalidURL before sending.
    QCoro::Task<models::SequenceDefinition> patchSequence(QString id, Date expectedUpdatedAt,
                                                          QList<models::SequencePatchOperation> operations,
                                                          QUuid idempotencyKey);

    // kind and lifecycle are sent when given, even empty; q only when not empty.
    QCoro::Task<QList<models::Communication>> listCommunications(std::optional<QString> kind,
                                                                 std::optional<QString> lifecycle,
                                                                 std::optional<QString> q, bool includeArchived);
    QCoro::Task<models::Communication> getCommunication(QString id);
    // state and cursor are sent when given, even empty; q only when not empty.
    QCoro::Task<models::CommunicationPeoplePage> listCommunicationPeople(QString id, std::optional<QString> state,
                                                                         std::optional<qint64> step,
                                                                         std::optional<QString> q,
                                                                         std::optional<QString> cursor, qint64 limit);
    QCoro::Task<models::CommunicationResults> getCommunicationResults(QString id);
    QCoro::Task<models::Communication> pauseCommunication(QString id, QUuid idempotencyKey);
    QCoro::Task<models::Communication> resumeCommunication(QString id, QUuid idempotencyKey);

    QCoro::Task<QList<models::CommunicationProposal>> listCommunicationProposals(bool includeSnoozed);
    QCoro::Task<models::CommunicationProposalAcceptance> acceptCommunicationProposal(QString id, QUuid idempotencyKey);
    QCoro::Task<models::CommunicationProposal> snoozeCommunicationProposal(QString id, QUuid idempotencyKey);
    QCoro::Task<models::CommunicationProposal> dismissCommunicationProposal(QString id, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::EmailTemplateCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailTemplateUpdateBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SequenceCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SequencePatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SequenceCreatedRef)
