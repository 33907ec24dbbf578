#include "Networking/Endpoints/DealIntelligence.h"

#include "Models/Deals/DealMutations.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route hotDealsRoute{Method::get, "api/deals/hot"};
constexpr Route overdueDealsRoute{Method::get, "api/deals/overdue"};
constexpr Route dealTimelineSummaryRoute{Method::get, "api/deals/{}/timeline"};
constexpr Route dealRefreshRoute{Method::post, "api/deals/{}/refresh-intelligence"};
// The service recomputes every deal of the workspace before it answers.
constexpr Route dealRefreshAllRoute{Method::post, "api/deals/refresh-intelligence", AnswerRule::whole, nullptr,
                                    std::chrono::seconds(300)};
constexpr Route dealNbaRoute{Method::patch, "api/deals/{}/nba"};
constexpr Route dealBriefingRoute{Method::get, "api/deals/{}/briefing"};
constexpr Route dealStakeholdersRoute{Method::get, "api/deals/{}/stakeholders"};
constexpr Route dealStakeholderAddRoute{Method::post, "api/deals/{}/stakeholders"};
constexpr Route dealStakeholderPatchRoute{Method::patch, "api/deals/{}/stakeholders/{}", AnswerRule::any2xx};
constexpr Route dealStakeholderDeleteRoute{Method::delete_, "api/deals/{}/stakeholders/{}", AnswerRule::any2xx};
constexpr Route dealAskRoute{Method::get, "api/deals/{}/ask"};
constexpr Route dealAskPatchRoute{Method::patch, "api/deals/{}/ask"};

} // namespace

QCoro::Task<QList<models::Deal>> DealIntelligenceEndpoints::hotDeals(qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, hotDealsRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Deal>>(hotDealsRoute, co_await sent);
}

QCoro::Task<QList<models::Deal>> DealIntelligenceEndpoints::overdueDeals(qint64 daysAhead)
{
    Query query;
    query.integer(QStringLiteral("daysAhead"), daysAhead);
    QCoro::Task<QByteArray> sent = sendRoute(client_, overdueDealsRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Deal>>(overdueDealsRoute, co_await sent);
}

QCoro::Task<models::DealTimelineResponse> DealIntelligenceEndpoints::dealTimelineSummary(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealTimelineSummaryRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::DealTimelineResponse>(dealTimelineSummaryRoute, co_await sent);
}

QCoro::Task<models::RefreshIntelligenceResponse> DealIntelligenceEndpoints::refreshDealIntelligence(QString id,
                                                                                                    bool generateNba)
{
    const models::RefreshIntelligenceBody body{generateNba};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealRefreshRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::RefreshIntelligenceResponse>(dealRefreshRoute, co_await sent);
}

QCoro::Task<models::BatchRefreshResponse> DealIntelligenceEndpoints::refreshAllDealIntelligence()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealRefreshAllRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::BatchRefreshResponse>(dealRefreshAllRoute, co_await sent);
}

QCoro::Task<models::NbaPatchResponse> DealIntelligenceEndpoints::updateDealNba(QString id, models::NbaStatus status,
                                                                               std::optional<QString> reason,
                                                                               std::optional<Date> snoozeUntil)
{
    const models::NbaPatchBody body{status, std::move(reason), snoozeUntil};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealNbaRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::NbaPatchResponse>(dealNbaRoute, co_await sent);
}

QCoro::Task<models::PreMeetingBrief> DealIntelligenceEndpoints::dealBriefing(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealBriefingRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::PreMeetingBrief>(dealBriefingRoute, co_await sent);
}

QCoro::Task<QList<models::StakeholderWithContact>> DealIntelligenceEndpoints::dealStakeholders(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealStakeholdersRoute, {{id}, {}, {}, {}});
    co_return readAnswer<QList<models::StakeholderWithContact>>(dealStakeholdersRoute, co_await sent);
}

QCoro::Task<models::AddStakeholderResponse>
DealIntelligenceEndpoints::addDealStakeholder(models::DealContactInsert insert)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealStakeholderAddRoute, {{insert.dealId}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::AddStakeholderResponse>(dealStakeholderAddRoute, co_await sent);
}

QCoro::Task<> DealIntelligenceEndpoints::updateDealStakeholder(QString dealId, QString stakeholderId,
                                                               std::optional<models::StakeholderRole> role,
                                                               std::optional<models::StakeholderSentiment> sentiment,
                                                               std::optional<QString> notes)
{
    const models::StakeholderPatchBody body{role, sentiment, std::move(notes)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealStakeholderPatchRoute, {{dealId, stakeholderId}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(dealStakeholderPatchRoute, co_await sent);
}

QCoro::Task<> DealIntelligenceEndpoints::removeDealStakeholder(QString dealId, QString stakeholderId)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealStakeholderDeleteRoute, {{dealId, stakeholderId}, {}, {}, {}});
    readAnswer<EmptyResponse>(dealStakeholderDeleteRoute, co_await sent);
}

QCoro::Task<models::DealAskResponse> DealIntelligenceEndpoints::dealAsk(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealAskRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::DealAskResponse>(dealAskRoute, co_await sent);
}

QCoro::Task<models::DealAskResponse> DealIntelligenceEndpoints::updateDealAsk(QString id, models::DealAskPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealAskPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::DealAskResponse>(dealAskPatchRoute, co_await sent);
}

} // namespace talvo::net
