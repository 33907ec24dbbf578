/*
 * Sends the requests behind the day view, from the daily payload and release events to the review,
 * attempts, streak, objectives and medals, each through callRoute on the client. Options for the
 * daily read come either from the caller or from a process-wide provider kept in a static slot
 * behind a mutex. Helpers here round dates to whole milliseconds and turn objective enums into
 * wire text. The review payload is completed after decoding, when steps without an id get a
 * derived one and steps without text are dropped.
 */
#include "Networking/Endpoints/Today.h"

#include "Models/Api/NextActions.h"
#include "Models/Api/Profile.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace talvo::net {

namespace {

constexpr Route todayRoute{Method::get, "api/today"};
constexpr Route releasePullRoute{Method::post, "api/release/pull"};
// The five routes marked any2xx are the ones called with callRoute<void>, where no answer is
// decoded. Keep both sides in step when adding a route.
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

// Guards todayProviderSlot: setProvider and fromProvider both take it before touching the slot.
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
    // Halves go away from zero: 1.5 ms becomes 2 and -1.5 ms becomes -2. The change feed truncates
    // instead, so the two roundings are not interchangeable.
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
    // Reached for customers and for unknown, so the text is never empty. A newly added kind
    // without its own case would also be sent as "customers".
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
    // An empty provider clears the slot, after which fromProvider gives nullopt.
    todayProviderSlot() = std::move(provider);
}

std::optional<OggiTodayOptions> OggiTodayOptions::fromProvider()
{
    Provider provider;
    {
        // Only the copy is made under the lock. The provider runs after the release, because
        // QMutex is not recursive and a provider calling setProvider would otherwise deadlock. It
        // follows that a replaced provider may still be running from an earlier copy on another
        // thread.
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
    // No options and empty options are different requests: without options include is "orvel",
    // while a set with nothing filled in still asks for "orvel,message".
    if (!options) {
        query.text(QStringLiteral("tz"), tz).text(QStringLiteral("include"), QStringLiteral("orvel"));
        return query;
    }
    if (options->lastOpenAt)
        query.integer(QStringLiteral("lastOpenAt"), todayMilliseconds(*options->lastOpenAt));
    // recording and driving are sent as "1" when true and left out when false; there is no "0"
    // form.
    if (options->recording)
        query.text(QStringLiteral("recording"), QStringLiteral("1"));
    if (options->driving)
        query.text(QStringLiteral("driving"), QStringLiteral("1"));
    query.text(QStringLiteral("tz"), tz).text(QStringLiteral("include"), QStringLiteral("orvel,message"));
    return query;
}

QString oggiReviewStepId(const QString& weekKey, qsizetype position)
{
    // A version 5 UUID is a hash of namespace and name, so the same week key and position give the
    // same id on every decode. For key "W7" and position 2 the name is "W7#2". Changing the
    // namespace or the separator changes the derived ids.
    const QString name = weekKey + QLatin1Char('#') + QString::number(position);
    return QUuid::createUuidV5(todayReviewStepNamespace, name).toString(QUuid::WithoutBraces).toUpper();
}

void OggiReviewPayload::afterDecode()
{
    // Ids are assigned before blank steps are removed, so position is the place in the list as
    // received. With steps "a", "" and "b", all without ids, "b" gets the id of position 2 and
    // keeps it though it ends up second; removing first would give it position 1. An id that came
    // with the step is left alone.
    for (qsizetype position = 0; position < steps.size(); ++position) {
        if (steps[position].id.isEmpty())
            steps[position].id = oggiReviewStepId(weekKey, position);
    }
    steps.removeIf([](const Step& step) { return step.text.isEmpty(); });
}

QCoro::Task<models::TodayPayload> TodayEndpoints::today(QString tz, std::optional<OggiTodayOptions> oggi)
{
    // The caller's options are used as given; nullopt does not fall back to the provider, which
    // the next overload consults.
    const Query query = OggiReleaseRoutes::todayQuery(tz, oggi);
    QCoro::Task<models::TodayPayload> read = callRoute<models::TodayPayload>(client_, todayRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<models::TodayPayload> TodayEndpoints::today(QString timeZone)
{
    // The provider is asked anew on each call, inside the coroutine, so an exception from it is
    // delivered through the task.
    const Query query = OggiReleaseRoutes::todayQuery(timeZone, OggiTodayOptions::fromProvider());
    QCoro::Task<models::TodayPayload> read = callRoute<models::TodayPayload>(client_, todayRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<> TodayEndpoints::oggiReleaseSeen(QString id, QUuid idempotencyKey)
{
    return callRoute<void>(client_, releaseSeenRoute,
                           {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> TodayEndpoints::oggiReleaseHandled(QString id, OggiHandledOutcome outcome, QUuid idempotencyKey)
{
    return callRoute<void>(
        client_, releaseHandledRoute,
        {.holes = {id}, .body = encodeJson(OggiHandledBody{outcome}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<OggiExtensionResponse> TodayEndpoints::oggiReleasePull(QString tz, OggiTodayOptions options,
                                                                   QUuid idempotencyKey)
{
    // Carries the same options as todayQuery, but as a JSON body: a field is set only when its
    // option is present or true, and otherwise keeps its default. lastOpenAt is rounded as in the
    // query, so both requests name the same moment.
    OggiPullBody body;
    body.tz = std::move(tz);
    if (options.lastOpenAt)
        body.lastOpenAt = todayMilliseconds(*options.lastOpenAt);
    if (options.recording)
        body.recording = true;
    if (options.driving)
        body.driving = true;
    QCoro::Task<OggiExtensionResponse> read = callRoute<OggiExtensionResponse>(
        client_, releasePullRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return co_await read;
}

QCoro::Task<> TodayEndpoints::oggiReleaseAway(OggiAwayAction action, std::optional<QString> todoId,
                                              std::optional<QString> dealId, std::optional<QString> contactId,
                                              Date leftAt, QString tz, QUuid idempotencyKey)
{
    const OggiAwayBody body{
        action, std::move(todoId), std::move(dealId), std::move(contactId), todayMilliseconds(leftAt), std::move(tz)};
    QCoro::Task<> done = callRoute<void>(client_, releaseAwayRoute,
                                         {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_await done;
}

QCoro::Task<OggiReviewPayload> TodayEndpoints::oggiReview()
{
    return callRoute<OggiReviewPayload>(client_, todayReviewRoute, {});
}

QCoro::Task<OggiAttemptResponse> TodayEndpoints::recordDealMoveAttempt(QString dealId,
                                                                       std::optional<MoveTaskType> taskType,
                                                                       std::optional<qint64> retryInHours,
                                                                       QUuid idempotencyKey)
{
    // Body and answer types are shared with recordActionItemAttempt, which has no task type and
    // leaves that field at its default.
    OggiAttemptBody body;
    if (taskType)
        body.taskType = wireString(*taskType);
    // The empty state is copied too: nullopt stays nullopt and does not turn into 0 hours.
    body.retryInHours = retryInHours;
    return callRoute<OggiAttemptResponse>(
        client_, dealMoveAttemptRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<OggiAttemptResponse> TodayEndpoints::recordActionItemAttempt(QString id, std::optional<qint64> retryInHours,
                                                                         QUuid idempotencyKey)
{
    OggiAttemptBody body;
    body.retryInHours = retryInHours;
    return callRoute<OggiAttemptResponse>(
        client_, actionItemAttemptRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> TodayEndpoints::snoozeDealFollowUp(QString dealId, qint64 hours, QUuid idempotencyKey)
{
    return callRoute<void>(client_, dealSnoozeHoursRoute,
                           {.holes = {dealId},
                            .body = encodeJson(OggiSnoozeHoursBody{hours}),
                            .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::GamificationResponse> TodayEndpoints::gamification(QString timeZone)
{
    return callRoute<models::GamificationResponse>(client_, gamificationRoute,
                                                   {.query = Query().text(QStringLiteral("tz"), timeZone)});
}

QCoro::Task<models::MissionProgressResponse> TodayEndpoints::recordMissionProgress(std::optional<QString> missionId,
                                                                                   std::optional<QString> journeyKey,
                                                                                   std::optional<QString> evidence,
                                                                                   QUuid idempotencyKey)
{
    const models::MissionProgressBody body{std::move(missionId), std::move(journeyKey), std::move(evidence)};
    return callRoute<models::MissionProgressResponse>(
        client_, missionProgressRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::MomentumStreak> TodayEndpoints::pauseStreak(std::optional<Date> until)
{
    if (until)
        todayMilliseconds(*until); // refuses a date the wire cannot carry before anything is sent
    // The body takes the Date itself, not the milliseconds computed above. Without a date, until
    // stays empty.
    const models::StreakPauseBody body{until};
    QCoro::Task<models::StreakPauseResponse> read =
        callRoute<models::StreakPauseResponse>(client_, streakPauseRoute, {.body = encodeJson(body)});
    // Unwraps the response, so the caller gets only the streak. That needs the awaited value,
    // which is why callRoute's task cannot be returned directly.
    co_return (co_await read).streak;
}

QCoro::Task<models::ObjectivesResponse> TodayEndpoints::objectives(QString timeZone)
{
    return callRoute<models::ObjectivesResponse>(client_, objectivesRoute,
                                                 {.query = Query().text(QStringLiteral("tz"), timeZone)});
}

QCoro::Task<models::ObjectiveProposalPreview> TodayEndpoints::objectiveProposal(models::ObjectiveKind kind,
                                                                                qint64 targetValue,
                                                                                models::ObjectivePeriod period,
                                                                                QString timeZone)
{
    // Kind, period and the floor of 1 are computed as in createObjective, so a preview and a
    // creation with the same arguments describe the same goal: both send a target of 0 or -5 as 1.
    return callRoute<models::ObjectiveProposalPreview>(
        client_, objectiveProposalRoute,
        {.query = Query()
                      .text(QStringLiteral("kind"), objectiveKindText(kind))
                      .integer(QStringLiteral("target"), std::max<qint64>(targetValue, 1))
                      .text(QStringLiteral("period"), objectivePeriodText(period))
                      .text(QStringLiteral("tz"), timeZone)});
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
    // An absent list leaves body.keyResults as it was constructed, whereas a given list is
    // assigned even if it ends up empty.
    if (keyResults) {
        QList<models::CreateObjectiveBody::KeyResult> sentResults;
        for (const models::ProposalKeyResult& result : *keyResults) {
            // Unknown kinds are skipped. Results with counts 0 (known kind), 4 (unknown kind) and
            // 3 (known kind) become two entries, with counts 1 and 3.
            if (result.kind == models::KeyResultKind::unknown)
                continue;
            sentResults.append(
                {wireString(result.kind), std::max<qint64>(result.targetCount, 1), result.derivedFromRate});
        }
        body.keyResults = std::move(sentResults);
    }
    body.tz = std::move(timeZone);
    return callRoute<models::ObjectivesResponse>(
        client_, objectiveCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> TodayEndpoints::archiveObjective(QString id)
{
    // The default-constructed body carries the whole change, so the method needs only the id.
    return callRoute<void>(client_, objectiveArchiveRoute,
                           {.holes = {id}, .body = encodeJson(models::ArchiveObjectiveBody{})});
}

QCoro::Task<models::MedalGallery> TodayEndpoints::medals()
{
    return callRoute<models::MedalGallery>(client_, medalsRoute, {});
}

QCoro::Task<models::CurrentEventResponse> TodayEndpoints::currentEvent()
{
    return callRoute<models::CurrentEventResponse>(client_, currentEventRoute, {});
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
