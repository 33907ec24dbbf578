#pragma once

// The work around a deal's life: closing it as lost and moving its reopen
// date, reopening, kickoff, the win-back and inbound-qualifier messages the
// service writes, the revenue root cause, a deal's open discovery questions,
// the objection log and proposals, the manual call debrief and the
// workspace's sales-lifecycle settings. Stateless: every call is one request
// (the competitor names are one memory listing). Main thread, like the client.

#include "Models/CallLearning/Debrief.h"
#include "Models/CallLearning/DiscoveryQuestion.h"
#include "Models/CallLearning/ObjectionLog.h"
#include "Models/Deals/Deal.h"
#include "Models/Deals/LostClosure.h"
#include "Models/Deals/SalesLifecycle.h"
#include "Models/FollowUps/FollowUpDraft.h"
#include "Models/Goals/RevenueRootCause.h"
#include "Models/Today/InboundLead.h"
#include "Networking/APIClient.h"
#include "Networking/APIError.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

// The request for a message the service writes for a deal or a lead. The
// `unknown` channel is never sent: the body then carries "regenerate" only.
struct ServerDraftBody {
    std::optional<models::FollowUpChannel> channel;
    bool regenerate = false;

    ServerDraftBody() = default;
    ServerDraftBody(std::optional<models::FollowUpChannel> draftChannel, bool regenerateDraft)
        : channel(draftChannel == models::FollowUpChannel::unknown ? std::nullopt : draftChannel)
        , regenerate(regenerateDraft)
    {
    }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.regenerate, "regenerate");
    }
    friend bool operator==(const ServerDraftBody&, const ServerDraftBody&) = default;
};

struct ReopenBody {
    models::DealReopenAction action = models::DealReopenAction::create;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
    }
    friend bool operator==(const ReopenBody&, const ReopenBody&) = default;
};

struct DiscoveryQuestionCreateBody {
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
    }
    friend bool operator==(const DiscoveryQuestionCreateBody&, const DiscoveryQuestionCreateBody&) = default;
};

// The service's refusal reason of an http error: the text under "data" and
// "reason" of its body. Nothing for any other error, a body that is not a
// JSON object, or a "reason" anywhere else. Never fails.
std::optional<QString> dataReason(const APIError& error);

class DealActionEndpoints {
public:
    explicit DealActionEndpoints(APIClient& client) : client_(client) {}

    // "X-CRM-If-Match" only when a version is given; the deal of the mutation answer.
    QCoro::Task<models::Deal> closeDealLost(QString id, models::DealLostClosurePatch patch,
                                            std::optional<qint64> ifMatch, QUuid idempotencyKey);
    // No date sends "reopenAt": null.
    QCoro::Task<models::Deal> setDealReopenAt(QString id, std::optional<Date> reopenAt, std::optional<qint64> ifMatch,
                                              QUuid idempotencyKey);
    QCoro::Task<models::DealReopenResult> reopenDeal(QString id, models::DealReopenAction action, QUuid idempotencyKey);
    QCoro::Task<models::DealKickoffResult> requestDealKickoff(QString id, QUuid idempotencyKey);
    QCoro::Task<models::FollowUpDraft> lostDealReachoutDraft(QString dealId,
                                                             std::optional<models::FollowUpChannel> channel,
                                                             bool regenerate, QUuid idempotencyKey);
    // The names of the workspace's competitor documents, in their order,
    // duplicates kept. Never throws: any failure gives an empty list.
    QCoro::Task<QStringList> knownCompetitorNames();
    QCoro::Task<QList<models::UnansweredInboundLead>> unansweredInboundLeads();
    QCoro::Task<models::FollowUpDraft> inboundQualifierDraft(QString inboundLeadId,
                                                             std::optional<models::FollowUpChannel> channel,
                                                             bool regenerate, QUuid idempotencyKey);
    // "days" and "tz" always, also an empty zone.
    QCoro::Task<models::RevenueRootCauseReport> revenueRootCause(qint64 days, QString tz);
    QCoro::Task<QList<models::DiscoveryQuestion>>
    discoveryQuestions(QString dealId, std::optional<models::DiscoveryQuestionStatus> status);
    QCoro::Task<models::DiscoveryQuestionMutation> addDiscoveryQuestion(QString dealId, QString text,
                                                                        QUuid idempotencyKey);
    QCoro::Task<models::DiscoveryQuestionMutation> patchDiscoveryQuestion(QString dealId, QString questionId,
                                                                          models::DiscoveryQuestionPatch patch,
                                                                          std::optional<qint64> ifMatch,
                                                                          QUuid idempotencyKey);
    // "dealId" whenever one is given, also when empty.
    QCoro::Task<QList<models::ObjectionLogEntry>> objectionLog(std::optional<QString> dealId, qint64 days,
                                                               qint64 limit);
    // Any accepted answer is success; its body is not read.
    QCoro::Task<> logObjection(models::ObjectionLogCreateBody body, QUuid idempotencyKey);
    QCoro::Task<> closeManualDebrief(QString dealId, models::ManualDebriefBody body, QUuid idempotencyKey);
    // Never throws: any failure gives an empty list.
    QCoro::Task<QList<models::ObjectionProposal>> objectionProposalsQuietly(QString dealId);
    QCoro::Task<models::SalesLifecycleSettings> salesLifecycleSettings();
    QCoro::Task<models::SalesLifecycleSettings> updateSalesLifecycle(models::SalesLifecyclePatch patch);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ServerDraftBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReopenBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::DiscoveryQuestionCreateBody)
