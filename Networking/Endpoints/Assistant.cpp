/*
 * Turns each assistant call into one request: a method builds its query or body, hands it to
 * callRoute with a route from the table below, and returns the typed answer. Routes marked raw
 * bring back bytes, which OrvelIgnoredResponse checks and then drops; those marked any2xx go with
 * callRoute<void>. Methods that only hand the task on are plain functions, while those that work
 * on the answer are coroutines. Apart from the settings patch, the writes carry the caller's
 * idempotency key, so a repeat can present the same one.
 */
#include "Networking/Endpoints/Assistant.h"

#include "Models/Api/Bodies.h"
#include "Models/Common/AnyCodable.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <QDateTime>
#include <QRegularExpression>

namespace talvo::net {

namespace {

constexpr Route orvelOpeningRoute{Method::get, "api/chat/opening"};
constexpr Route orvelAwayRoute{Method::get, "api/activity/away"};
constexpr Route orvelMembersRoute{Method::get, "api/workspace-members"};
// The rule and the type given to callRoute go together: raw is used with QByteArray, so that an
// empty answer reaches OrvelIgnoredResponse::check instead of a JSON decoder. Change one and the
// other has to follow.
constexpr Route orvelAssignRoute{Method::post, "api/action-items/{}/assign", AnswerRule::raw};
constexpr Route orvelRetryRoute{Method::post, "api/action-items/{}/ai-run/retry", AnswerRule::raw};
constexpr Route orvelSequenceDraftRoute{Method::get, "api/action-items/{}/sequence-draft"};
constexpr Route orvelQuoteRoute{Method::patch, "api/quotes/{}", AnswerRule::raw};
constexpr Route orvelDiscoveryApplyRoute{Method::post, "api/discovery/{}/apply", AnswerRule::raw};
constexpr Route orvelWeeklyRoute{Method::get, "api/report/weekly"};
constexpr Route orvelBulkLostRoute{Method::post, "api/deals/bulk-lost"};
constexpr Route orvelLostReasonsRoute{Method::get, "api/settings/lost-reasons"};
constexpr Route orvelRecapRoute{Method::get, "api/recap/{}"};
// Used with callRoute<void>, as is the dismiss route: no bytes come back, so unlike the raw routes
// there is nothing to check.
constexpr Route orvelRecapAnswerRoute{Method::post, "api/recap/{}/answer", AnswerRule::any2xx};
constexpr Route orvelRecapLessonRoute{Method::post, "api/recap/{}/lesson"};
constexpr Route orvelRecapCorrectRoute{Method::post, "api/recap/{}/correct"};
constexpr Route orvelRecapDismissRoute{Method::post, "api/recap/{}/dismiss", AnswerRule::any2xx};
constexpr Route orvelSettingsRoute{Method::get, "api/settings/orvel"};
constexpr Route orvelSettingsPatchRoute{Method::patch, "api/settings/orvel"};

} // namespace

Query OrvelRoutes::todayQuery(const QString& tz)
{
    Query query;
    query.text(QStringLiteral("tz"), tz).text(QStringLiteral("include"), QStringLiteral("orvel"));
    return query;
}

Query OrvelRoutes::awayQuery(std::optional<Date> since)
{
    Query query;
    // None leaves the query empty rather than sending 0, which would name a moment in 1970. Halves
    // round away from zero: 1500.5 ms is sent as 1501.
    if (since)
        query.integer(QStringLiteral("since"),
                      wireMilliseconds(since->milliseconds(), MillisecondRounding::halfAwayFromZero));
    return query;
}

Query OrvelReportRoutes::weeklyQuery(const std::optional<QString>& week, const QString& tz)
{
    // Whole text only: "$" alone would also accept a trailing line break.
    static const QRegularExpression weekPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")));
    Query query;
    query.text(QStringLiteral("tz"), tz);
    // The pattern tests the shape and not the calendar: "2025-03-31" is sent, while "2025-3-31" is
    // dropped and the query holds "tz" alone.
    if (week && weekPattern.match(*week).hasMatch())
        query.text(QStringLiteral("week"), *week);
    return query;
}

// Rounds to whole milliseconds as awayQuery does, then formats: 1743413400000 becomes
// "2025-03-31T09:30:00.000Z".
QuoteValidUntilPatch::QuoteValidUntilPatch(Date date)
{
    const qint64 milliseconds = wireMilliseconds(date.milliseconds(), MillisecondRounding::halfAwayFromZero);
    // The moment has to be in UTC, because the quoted Z in the format below is plain text and
    // would be printed for any zone.
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
    // toString gives empty text for an invalid moment; without this test an empty date would be
    // sent.
    if (!moment.isValid())
        throw APIError::invalidURL();
    validUntil = moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

void OrvelIgnoredResponse::check(const QByteArray& body)
{
    // The decoded value is dropped: decoding serves only to raise an error. That error comes after
    // the service has answered, so it does not prove that the write was not done.
    if (!body.isEmpty())
        decodeAnswer<models::AnyCodable>(body);
}

// The workspace is settled first because the user's value falls back on it. A value counts only if
// both its level and the Boolean inside are present. Workspace false with no user value gives
// false for both; no workspace value with user false gives workspace true and effective false.
OrvelEveningRecapSettings OrvelEveningRecapSettings::resolve(const Levels& levels)
{
    OrvelEveningRecapSettings settings;
    settings.workspace = levels.workspace && levels.workspace->eveningRecap ? *levels.workspace->eveningRecap : true;
    settings.effective =
        levels.effective && levels.effective->eveningRecap ? *levels.effective->eveningRecap : settings.workspace;
    return settings;
}

QCoro::Task<models::ChatOpening> AssistantEndpoints::chatOpening(QString tz)
{
    return callRoute<models::ChatOpening>(client_, orvelOpeningRoute,
                                          {.query = Query().text(QStringLiteral("tz"), tz)});
}

QCoro::Task<models::AwaySummary> AssistantEndpoints::awaySummary(std::optional<Date> since)
{
    // A date that cannot be sent throws here, before any request. As this is a coroutine, the
    // error reaches the caller when the task is awaited.
    const Query query = OrvelRoutes::awayQuery(since);
    QCoro::Task<models::AwaySummary> read = callRoute<models::AwaySummary>(client_, orvelAwayRoute, {.query = query});
    co_return co_await read;
}

QCoro::Task<QList<models::WorkspaceMember>> AssistantEndpoints::listAssignableMembersIncludingAi()
{
    // The route carries no list rule, unlike the list routes in Calendar.cpp, which are marked
    // lenientList.
    return callRoute<QList<models::WorkspaceMember>>(
        client_, orvelMembersRoute, {.query = Query().text(QStringLiteral("include"), QStringLiteral("ai"))});
}

QCoro::Task<> AssistantEndpoints::assignActionItem(QString id, std::optional<QString> assigneeId, QUuid idempotencyKey)
{
    // Gives {"assigneeId":"m1"} or {"assigneeId":null}; leaving the member out instead of writing
    // null would lose the request to unassign.
    const AssignActionItemBody body{std::move(assigneeId)};
    QCoro::Task<QByteArray> read =
        callRoute<QByteArray>(client_, orvelAssignRoute,
                              {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(co_await read);
}

QCoro::Task<> AssistantEndpoints::retryAiRun(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(
        client_, orvelRetryRoute,
        {.holes = {id}, .body = encodeJson(models::EmptyDict{}), .headers = idempotencyHeaders(idempotencyKey)});
    // Two failures can surface here: the request's own, raised by the await, and an unreadable
    // answer, raised by the check. The task completes only after both steps pass.
    OrvelIgnoredResponse::check(co_await read);
}

QCoro::Task<models::SequenceDraft> AssistantEndpoints::sequenceDraft(QString actionItemId)
{
    return callRoute<models::SequenceDraft>(client_, orvelSequenceDraftRoute, {.holes = {actionItemId}});
}

QCoro::Task<> AssistantEndpoints::extendQuote(QString id, Date validUntil, QUuid idempotencyKey)
{
    // Built first, so a date that cannot be written ends the call before any request is made. The
    // body holds validUntil alone; no other field of the quote is sent.
    const QuoteValidUntilPatch patch(validUntil);
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(
        client_, orvelQuoteRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(co_await read);
}

QCoro::Task<> AssistantEndpoints::sendDiscoveryDraft(QString suggestionId, std::optional<QString> subject, QString body,
                                                     QUuid idempotencyKey)
{
    // The action keeps its default, giving
    // {"action":"send","overrides":{"subject":"Hi","body":"Text"}}. Without a subject that member
    // is left out.
    const DiscoverySendBody request(DiscoverySendBody::Overrides{std::move(subject), std::move(body)});
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(
        client_, orvelDiscoveryApplyRoute,
        {.holes = {suggestionId}, .body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(co_await read);
}

QCoro::Task<models::WeeklyReport> AssistantEndpoints::weeklyReport(std::optional<QString> week, QString tz)
{
    // A malformed week does not fail the call, because weeklyQuery has already left it out.
    const Query query = OrvelReportRoutes::weeklyQuery(week, tz);
    return callRoute<models::WeeklyReport>(client_, orvelWeeklyRoute, {.query = query});
}

QCoro::Task<models::BulkLostResponse> AssistantEndpoints::closeDealsAsLost(QStringList ids, QString reason,
                                                                           QUuid idempotencyKey)
{
    // The list is passed on as it came; repeats are dropped on the way into the JSON, so d1, d2,
    // d1 goes out as d1, d2.
    const models::BulkLostBody body(ids, std::move(reason));
    return callRoute<models::BulkLostResponse>(
        client_, orvelBulkLostRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::BulkLostResponse>
AssistantEndpoints::closeDealsAsLost(QStringList ids, models::LostReasonChoice reason, QUuid idempotencyKey)
{
    // Same route and headers as the overload above; the type of the reason alone picks the
    // BulkLostBody constructor.
    const models::BulkLostBody body(ids, reason);
    return callRoute<models::BulkLostResponse>(
        client_, orvelBulkLostRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::LostReasonCatalogView> AssistantEndpoints::lostReasonCatalog()
{
    return callRoute<models::LostReasonCatalogView>(client_, orvelLostReasonsRoute, {});
}

QCoro::Task<models::OggiRecapDetail> AssistantEndpoints::recap(QString day)
{
    // The day fills a path segment as given, with no test of its form here. The other recap calls
    // put it in the same place, so they need the same text to reach the same recap.
    return callRoute<models::OggiRecapDetail>(client_, orvelRecapRoute, {.holes = {day}});
}

QCoro::Task<> AssistantEndpoints::answerRecap(QString day, models::OggiRecapAnswerChip chip,
                                              std::optional<QString> transcript, QUuid idempotencyKey)
{
    // The transcript's field has no writeNull, so a missing one is left out of the body rather
    // than written as null.
    const RecapAnswerBody body{chip, std::move(transcript)};
    return callRoute<void>(client_, orvelRecapAnswerRoute,
                           {.holes = {day}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::OggiRecapLessonResult> AssistantEndpoints::saveRecapLesson(QString day, QUuid idempotencyKey)
{
    return callRoute<models::OggiRecapLessonResult>(
        client_, orvelRecapLessonRoute,
        {.holes = {day}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::OggiRecapCorrection> AssistantEndpoints::correctRecap(QString day, QString text,
                                                                          QUuid idempotencyKey)
{
    const RecapCorrectBody body{std::move(text)};
    return callRoute<models::OggiRecapCorrection>(
        client_, orvelRecapCorrectRoute,
        {.holes = {day}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> AssistantEndpoints::dismissRecap(QString day, models::OggiRecapDismissReason reason, QUuid idempotencyKey)
{
    const RecapDismissBody body{reason};
    return callRoute<void>(client_, orvelRecapDismissRoute,
                           {.holes = {day}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<OrvelEveningRecapSettings> AssistantEndpoints::orvelEveningRecapSettings()
{
    // The answer is read as levels, not straight into the settings, so that a missing or
    // unreadable value arrives as none and resolve can give it its default.
    QCoro::Task<OrvelEveningRecapSettings::Levels> read =
        callRoute<OrvelEveningRecapSettings::Levels>(client_, orvelSettingsRoute, {});
    co_return OrvelEveningRecapSettings::resolve((co_await read));
}

// The patch names the wanted value rather than a toggle, so sending it twice asks for the same
// state; no idempotency key is passed. For off the body is
// {"scope":"member","settings":{"eveningRecap":false}}. The result comes from the service's
// answer, not from the argument.
QCoro::Task<OrvelEveningRecapSettings> AssistantEndpoints::setOrvelEveningRecap(bool on)
{
    OrvelMemberPatchBody body;
    body.settings.eveningRecap = on;
    QCoro::Task<OrvelEveningRecapSettings::Levels> read =
        callRoute<OrvelEveningRecapSettings::Levels>(client_, orvelSettingsPatchRoute, {.body = encodeJson(body)});
    co_return OrvelEveningRecapSettings::resolve((co_await read));
}

} // namespace talvo::net

// Each codec defined here is declared at the end of Assistant.h; a new body needs both lines,
// outside the namespace and with its full name. Nested types stand before the type that holds
// them.
TALVO_DEFINE_JSON_CODEC(talvo::net::AssignActionItemBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::QuoteValidUntilPatch)
TALVO_DEFINE_JSON_CODEC(talvo::net::DiscoverySendBody::Overrides)
TALVO_DEFINE_JSON_CODEC(talvo::net::DiscoverySendBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::RecapAnswerBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::RecapCorrectBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::RecapDismissBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::OrvelEveningRecapSettings::Level)
TALVO_DEFINE_JSON_CODEC(talvo::net::OrvelEveningRecapSettings::Levels)
TALVO_DEFINE_JSON_CODEC(talvo::net::OrvelMemberPatchBody::Settings)
TALVO_DEFINE_JSON_CODEC(talvo::net::OrvelMemberPatchBody)
