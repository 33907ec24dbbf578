#include "Networking/Endpoints/Today.h"

#include "Models/Deals/NextActions.h"
#include "Models/Goals/GoalBodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route todayRoute{Method::get, "api/today"};
constexpr Route releasePullRoute{Method::post, "api/release/pull"};
constexpr Route releaseAwayRoute{Method::post, "api/release/away", AnswerRule::any2xx};
constexpr Route releaseSeenRoute{Method::post, "api/release/{}/seen", AnswerRule::any2xx};
constexpr Route releaseHandledRoute{Method::post, "api/release/{}/handled", AnswerRule::any2xx};
constexpr Route todayReviewRoute{Method::get, "api/today/review"};
constexpr Route dealMoveAttemptRoute{Method::post, "api/deals/{}/move-attempt"};
constexpr Route actionItemAttemptRoute{Method::post, "api/action-items/{}/attempt"};
constexpr Route dealSnoozeHoursRoute{Method::post, "api/deals/{}/snooze-action", AnswerRule::any2xx};
constexpr Route gamificationRoute{Method::get, "api/gamification"};
constexpr Route missionProgressRoute{Method::post, "api/missions/progress"};
constexpr Route streakPauseRoute{Method::patch, "api/gamification/streak"};
constexpr Route objectivesRoute{Method::get, "api/objectives"};
constexpr Route objectiveProposalRoute{Method::get, "api/objectives/proposal"};
constexpr Route objectiveCreateRoute{Method::post, "api/objectives"};
constexpr Route objectiveArchiveRoute{Method::patch, "api/objectives/{}", AnswerRule::any2xx};
constexpr Route medalsRoute{Method::get, "api/medals"};
constexpr Route currentEventRoute{Method::get, "api/events/current"};

// The names of review steps that came without an identifier.
const QUuid todayReviewStepNamespace = QUuid::fromString(QStringLiteral("{6d1f3c2a-8b47-4e0d-9a35-2c71f0e4b958}"));

QMutex& todayProviderMutex()
{
    static QMutex mutex;
    return mutex;
}

OggiTodayOptions::Provider& todayProviderSlot()
{
    static OggiTodayOptions::Provider provider;
    return provider;
}

qint64 todayMilliseconds(const Date& date)
{
    return wireMilliseconds(date.milliseconds(), MillisecondRounding::halfAwayFromZero);
}

QString objectiveKindText(models::ObjectiveKind kind)
{
    switch (kind) {
    case models::ObjectiveKind::revenue:
        return QStringLiteral("revenue");
    case models::ObjectiveKind::dealsWon:
        return QStringLiteral("deals_won");
    case models::ObjectiveKind::customers:
    case models::ObjectiveKind::unknown:
        break;
    }
    return QStringLiteral("customers");
}

QString objectivePeriodText(models::ObjectivePeriod period)
{
    return period == models::ObjectivePeriod::month ? QStringLiteral("month") : QStringLiteral("quarter");
}

} // namespace

void OggiTodayOptions::setProvider(Provider provider)
{
    QMutexLocker lock(&todayProviderMutex());
    todayProviderSlot() = std::move(provider);
}

std::optional<OggiTodayOptions> OggiTodayOptions::fromProvider()
{
    Provider provider;
    {
        QMutexLocker lock(&todayProviderMutex());
        provider = todayProviderSlot();
    }
    if (!provider)
        return std::nullopt;
    return provider();
}

Query OggiReleaseRoutes::todayQuery(const QString& tz, const std::optional<OggiTodayOptions>& options)
{
    Query query;
    if (!options) {
        query.text(QStringLiteral("tz"), tz).text(QStringLiteral("include"), QStringLiteral("orvel"));
        return query;
    }
    if (options->lastOpenAt)
        query.integer(QStringLiteral("lastOpenAt"), todayMilliseconds(*options->lastOpenAt));
    if (options->recording)
        query.text(QStringLiteral("recording"), QStringLiteral("1"));
    if (options->driving)
        query.text(QStringLiteral("driving"), QStringLiteral("1"));
    query.text(QStringLiteral("tz"), tz).text(QStringLiteral("include"), QStringLiteral("orvel,message"));
    return query;
}

QString oggiReviewStepId(const QString& weekKey, qsizetype position)
{
    const QString name = weekKey + QLatin1Char('#') + QString::number(position);
    return QUuid::createUuidV5(todayReviewStepNamespace, name).toString(QUuid::WithoutBraces).toUpper();
}

void OggiReviewPayload::afterDecode()
{
    for (qsizetype position = 0; position < steps.size(); ++position) {
        if (steps[position].id.isEmpty())
            steps[position].id = oggiReviewStepId(weekKey, position);
    }
    steps.removeIf([](const Step& step) { return step.text.isEmpty(); });
}

QCoro::Task<models::TodayPayload> TodayEndpoints::today(QString tz, std::optional<OggiTodayOptions> oggi)
{
    const Query query = OggiReleaseRoutes::todayQuery(tz, oggi);
    QCoro::Task<QByteArray> sent = sendRoute(client_, todayRoute, {{}, query, {}, {}});
    co_return readAnswer<models::TodayPayload>(todayRoute, co_await sent);
}

QCoro::Task<models::TodayPayload> TodayEndpoints::today(QString timeZone)
{
    const Query query = OggiReleaseRoutes::todayQuery(timeZone, OggiTodayOptions::fromProvider());
    QCoro::Task<QByteArray> sent = sendRoute(client_, todayRoute, {{}, query, {}, {}});
    co_return readAnswer<models::TodayPayload>(todayRoute, co_await sent);
}

QCoro::Task<> TodayEndpoints::oggiReleaseSeen(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, releaseSeenRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(releaseSeenRoute, co_await sent);
}

QCoro::Task<> TodayEndpoints::oggiReleaseHandled(QString id, OggiHandledOutcome outcome, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, releaseHandledRoute,
                  {{id}, {}, encodeJson(OggiHandledBody{outcome}), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(releaseHandledRoute, co_await sent);
}

QCoro::Task<OggiExtensionResponse> TodayEndpoints::oggiReleasePull(QString tz, OggiTodayOptions options,
                                                                   QUuid idempotencyKey)
{
    OggiPullBody body;
    body.tz = std::move(tz);
    if (options.lastOpenAt)
        body.lastOpenAt = todayMilliseconds(*options.lastOpenAt);
    if (options.recording)
        body.recording = true;
    if (options.driving)
        body.driving = true;
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, releasePullRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OggiExtensionResponse>(releasePullRoute, co_await sent);
}

QCoro::Task<> TodayEndpoints::oggiReleaseAway(OggiAwayAction action, std::optional<QString> todoId,
                                              std::optional<QString> dealId, std::optional<QString> contactId,
                                              Date leftAt, QString tz, QUuid idempotencyKey)
{
    const OggiAwayBody body{
        action, std::move(todoId), std::move(dealId), std::move(contactId), todayMilliseconds(leftAt), std::move(tz)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, releaseAwayRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(releaseAwayRoute, co_await sent);
}

QCoro::Task<OggiReviewPayload> TodayEndpoints::oggiReview()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, todayReviewRoute, {});
    co_return readAnswer<OggiReviewPayload>(todayReviewRoute, co_await sent);
}

QCoro::Task<OggiAttemptResponse> TodayEndpoints::recordDealMoveAttempt(QString dealId,
                                                                       std::optional<MoveTaskType> taskType,
                                                                       std::optional<qint64> retryInHours,
                                                                       QUuid idempotencyKey)
{
    OggiAttemptBody body;
    if (taskType)
        body.taskType = wireString(*taskType);
    body.retryInHours = retryInHours;
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealMoveAttemptRoute, {{dealId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OggiAttemptResponse>(dealMoveAttemptRoute, co_await sent);
}

QCoro::Task<OggiAttemptResponse> TodayEndpoints::recordActionItemAttempt(QString id, std::optional<qint64> retryInHours,
                                                                         QUuid idempotencyKey)
{
    OggiAttemptBody body;
    body.retryInHours = retryInHours;
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, actionItemAttemptRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OggiAttemptResponse>(actionItemAttemptRoute, co_await sent);
}

QCoro::Task<> TodayEndpoints::snoozeDealFollowUp(QString dealId, qint64 hours, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealSnoozeHoursRoute,
                  {{dealId}, {}, encodeJson(OggiSnoozeHoursBody{hours}), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(dealSnoozeHoursRoute, co_await sent);
}

QCoro::Task<models::GamificationResponse> TodayEndpoints::gamification(QString timeZone)
{
    Query query;
    query.text(QStringLiteral("tz"), timeZone);
    QCoro::Task<QByteArray> sent = sendRoute(client_, gamificationRoute, {{}, query, {}, {}});
    co_return readAnswer<models::GamificationResponse>(gamificationRoute, co_await sent);
}

QCoro::Task<models::MissionProgressResponse> TodayEndpoints::recordMissionProgress(std::optional<QString> missionId,
                                                                                   std::optional<QString> journeyKey,
                                                                                   std::optional<QString> evidence,
                                                                                   QUuid idempotencyKey)
{
    const models::MissionProgressBody body{std::move(missionId), std::move(journeyKey), std::move(evidence)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, missionProgressRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::MissionProgressResponse>(missionProgressRoute, co_await sent);
}

QCoro::Task<models::MomentumStreak> TodayEndpoints::pauseStreak(std::optional<Date> until)
{
    if (until)
        todayMilliseconds(*until); // refuses a date the wire cannot carry before anything is sent
    const models::StreakPauseBody body{until};
    QCoro::Task<QByteArray> sent = sendRoute(client_, streakPauseRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::StreakPauseResponse>(streakPauseRoute, co_await sent).streak;
}

QCoro::Task<models::ObjectivesResponse> TodayEndpoints::objectives(QString timeZone)
{
    Query query;
    query.text(QStringLiteral("tz"), timeZone);
    QCoro::Task<QByteArray> sent = sendRoute(client_, objectivesRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ObjectivesResponse>(objectivesRoute, co_await sent);
}

QCoro::Task<models::ObjectiveProposalPreview> TodayEndpoints::objectiveProposal(models::ObjectiveKind kind,
                                                                                qint64 targetValue,
                                                                                models::ObjectivePeriod period,
                                                                                QString timeZone)
{
    Query query;
    query.text(QStringLiteral("kind"), objectiveKindText(kind))
        .integer(QStringLiteral("target"), std::max<qint64>(targetValue, 1))
        .text(QStringLiteral("period"), objectivePeriodText(period))
        .text(QStringLiteral("tz"), timeZone);
    QCoro::Task<QByteArray> sent = sendRoute(client_, objectiveProposalRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ObjectiveProposalPreview>(objectiveProposalRoute, co_await sent);
}

QCoro::Task<models::ObjectivesResponse>
TodayEndpoints::createObjective(models::ObjectiveKind kind, qint64 targetValue, models::ObjectivePeriod period,
                                std::optional<QList<models::ProposalKeyResult>> keyResults, QString timeZone,
                                QUuid idempotencyKey)
{
    models::CreateObjectiveBody body;
    body.kind = objectiveKindText(kind);
    body.targetValue = std::max<qint64>(targetValue, 1);
    body.period = objectivePeriodText(period);
    if (keyResults) {
        QList<models::CreateObjectiveBody::KeyResult> sentResults;
        for (const models::ProposalKeyResult& result : *keyResults) {
            if (result.kind == models::KeyResultKind::unknown)
                continue;
            sentResults.append(
                {wireString(result.kind), std::max<qint64>(result.targetCount, 1), result.derivedFromRate});
        }
        body.keyResults = std::move(sentResults);
    }
    body.tz = std::move(timeZone);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, objectiveCreateRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ObjectivesResponse>(objectiveCreateRoute, co_await sent);
}

QCoro::Task<> TodayEndpoints::archiveObjective(QString id)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, objectiveArchiveRoute, {{id}, {}, encodeJson(models::ArchiveObjectiveBody{}), {}});
    readAnswer<EmptyResponse>(objectiveArchiveRoute, co_await sent);
}

QCoro::Task<models::MedalGallery> TodayEndpoints::medals()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, medalsRoute, {});
    co_return readAnswer<models::MedalGallery>(medalsRoute, co_await sent);
}

QCoro::Task<models::CurrentEventResponse> TodayEndpoints::currentEvent()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, currentEventRoute, {});
    co_return readAnswer<models::CurrentEventResponse>(currentEventRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::OggiPullBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiAwayBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiHandledBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiAttemptBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiSnoozeHoursBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiExtensionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiReviewStep)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiReviewPayload)
TALVO_DEFINE_JSON_CODEC(talvo::net::OggiAttemptResponse)
