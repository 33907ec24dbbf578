/*
 * Turns each deal intelligence call into one HTTP request and returns the task that yields the
 * decoded answer. A constant route fixes the verb, the path, how the answer is read and, for the
 * batch refresh, the time allowed. The method adds what varies: ids for the path, query values or
 * an encoded body, and callRoute sends the two through the shared client. The methods are plain
 * functions that return callRoute's task, not coroutines, so bodies are encoded before they return
 * and no local body has to outlive the call. Nothing is kept between calls, so they need no order
 * among themselves.
 */
#include "Networking/Endpoints/DealIntelligence.h"

#include "Models/Api/Mutations.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

// Each {} in a path is filled from the `holes` of the call, by position. A route with one {} needs
// one id and a route with two needs two, so a change to a path here also means a change to the
// method that uses it.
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
// The two routes whose methods return no value accept any 2xx, so an empty 204 counts as success
// just like a 200 with a body.
constexpr Route dealStakeholderPatchRoute{Method::patch, "api/deals/{}/stakeholders/{}", AnswerRule::any2xx};
constexpr Route dealStakeholderDeleteRoute{Method::delete_, "api/deals/{}/stakeholders/{}", AnswerRule::any2xx};
constexpr Route dealAskRoute{Method::get, "api/deals/{}/ask"};
constexpr Route dealAskPatchRoute{Method::patch, "api/deals/{}/ask"};

} // namespace

QCoro::Task<QList<models::Deal>> DealIntelligenceEndpoints::hotDeals(qint64 limit)
{
    // hotDeals(10) asks for api/deals/hot?limit=10. The number goes out as given; no range is
    // checked here.
    return callRoute<QList<models::Deal>>(client_, hotDealsRoute,
                                          {.query = Query().integer(QStringLiteral("limit"), limit)});
}

QCoro::Task<QList<models::Deal>> DealIntelligenceEndpoints::overdueDeals(qint64 daysAhead)
{
    return callRoute<QList<models::Deal>>(client_, overdueDealsRoute,
                                          {.query = Query().integer(QStringLiteral("daysAhead"), daysAhead)});
}

QCoro::Task<models::DealTimelineResponse> DealIntelligenceEndpoints::dealTimelineSummary(QString id)
{
    return callRoute<models::DealTimelineResponse>(client_, dealTimelineSummaryRoute, {.holes = {id}});
}

QCoro::Task<models::RefreshIntelligenceResponse> DealIntelligenceEndpoints::refreshDealIntelligence(QString id,
                                                                                                    bool generateNba)
{
    // The flag travels in the body, so one path serves the refresh with and without a new next
    // best action.
    const models::RefreshIntelligenceBody body{generateNba};
    return callRoute<models::RefreshIntelligenceResponse>(client_, dealRefreshRoute,
                                                          {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::BatchRefreshResponse> DealIntelligenceEndpoints::refreshAllDealIntelligence()
{
    // There is nothing to pass, but the POST still carries an empty JSON object as its body.
    return callRoute<models::BatchRefreshResponse>(client_, dealRefreshAllRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::NbaPatchResponse> DealIntelligenceEndpoints::updateDealNba(QString id, models::NbaStatus status,
                                                                               std::optional<QString> reason,
                                                                               std::optional<Date> snoozeUntil)
{
    // The values are matched to the body's members by position, so their order here must follow
    // the order of declaration in the model.
    const models::NbaPatchBody body{status, std::move(reason), snoozeUntil};
    return callRoute<models::NbaPatchResponse>(client_, dealNbaRoute, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::PreMeetingBrief> DealIntelligenceEndpoints::dealBriefing(QString id)
{
    return callRoute<models::PreMeetingBrief>(client_, dealBriefingRoute, {.holes = {id}});
}

QCoro::Task<QList<models::StakeholderWithContact>> DealIntelligenceEndpoints::dealStakeholders(QString id)
{
    return callRoute<QList<models::StakeholderWithContact>>(client_, dealStakeholdersRoute, {.holes = {id}});
}

QCoro::Task<models::AddStakeholderResponse>
DealIntelligenceEndpoints::addDealStakeholder(models::DealContactInsert insert)
{
    // The insert is read twice, for the path and for the body, so it must not be moved from in
    // between. Taking the deal id from it spares the caller a second id to keep in step.
    return callRoute<models::AddStakeholderResponse>(client_, dealStakeholderAddRoute,
                                                     {.holes = {insert.dealId}, .body = encodeJson(insert)});
}

QCoro::Task<> DealIntelligenceEndpoints::updateDealStakeholder(QString dealId, QString stakeholderId,
                                                               std::optional<models::StakeholderRole> role,
                                                               std::optional<models::StakeholderSentiment> sentiment,
                                                               std::optional<QString> notes)
{
    const models::StakeholderPatchBody body{role, sentiment, std::move(notes)};
    // The ids follow the path: "d1" and "s2" give api/deals/d1/stakeholders/s2. Both are strings,
    // so swapping them would still compile and address the wrong record.
    return callRoute<void>(client_, dealStakeholderPatchRoute,
                           {.holes = {dealId, stakeholderId}, .body = encodeJson(body)});
}

QCoro::Task<> DealIntelligenceEndpoints::removeDealStakeholder(QString dealId, QString stakeholderId)
{
    return callRoute<void>(client_, dealStakeholderDeleteRoute, {.holes = {dealId, stakeholderId}});
}

QCoro::Task<models::DealAskResponse> DealIntelligenceEndpoints::dealAsk(QString id)
{
    return callRoute<models::DealAskResponse>(client_, dealAskRoute, {.holes = {id}});
}

QCoro::Task<models::DealAskResponse> DealIntelligenceEndpoints::updateDealAsk(QString id, models::DealAskPatch patch)
{
    // The answer has the same type as that of dealAsk, so a caller can handle a read and a change
    // alike.
    return callRoute<models::DealAskResponse>(client_, dealAskPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

} // namespace talvo::net
