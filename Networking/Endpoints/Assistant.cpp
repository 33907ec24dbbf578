#include "Networking/Endpoints/Assistant.h"

#include "Models/Common/AnyCodable.h"
#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <QDateTime>
#include <QRegularExpression>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route orvelOpeningRoute{Method::get, "api/chat/opening"};
constexpr Route orvelAwayRoute{Method::get, "api/activity/away"};
constexpr Route orvelMembersRoute{Method::get, "api/workspace-members"};
constexpr Route orvelAssignRoute{Method::post, "api/action-items/{}/assign", AnswerRule::raw};
constexpr Route orvelRetryRoute{Method::post, "api/action-items/{}/ai-run/retry", AnswerRule::raw};
constexpr Route orvelSequenceDraftRoute{Method::get, "api/action-items/{}/sequence-draft"};
constexpr Route orvelQuoteRoute{Method::patch, "api/quotes/{}", AnswerRule::raw};
constexpr Route orvelDiscoveryApplyRoute{Method::post, "api/discovery/{}/apply", AnswerRule::raw};
constexpr Route orvelWeeklyRoute{Method::get, "api/report/weekly"};
constexpr Route orvelBulkLostRoute{Method::post, "api/deals/bulk-lost"};
constexpr Route orvelLostReasonsRoute{Method::get, "api/settings/lost-reasons"};
constexpr Route orvelRecapRoute{Method::get, "api/recap/{}"};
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
    if (week && weekPattern.match(*week).hasMatch())
        query.text(QStringLiteral("week"), *week);
    return query;
}

QuoteValidUntilPatch::QuoteValidUntilPatch(Date date)
{
    const qint64 milliseconds = wireMilliseconds(date.milliseconds(), MillisecondRounding::halfAwayFromZero);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
    if (!moment.isValid())
        throw APIError::invalidURL();
    validUntil = moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

void OrvelIgnoredResponse::check(const QByteArray& body)
{
    if (!body.isEmpty())
        decodeAnswer<models::AnyCodable>(body);
}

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
    Query query;
    query.text(QStringLiteral("tz"), tz);
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelOpeningRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ChatOpening>(orvelOpeningRoute, co_await sent);
}

QCoro::Task<models::AwaySummary> AssistantEndpoints::awaySummary(std::optional<Date> since)
{
    const Query query = OrvelRoutes::awayQuery(since);
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelAwayRoute, {{}, query, {}, {}});
    co_return readAnswer<models::AwaySummary>(orvelAwayRoute, co_await sent);
}

QCoro::Task<QList<models::WorkspaceMember>> AssistantEndpoints::listAssignableMembersIncludingAi()
{
    Query query;
    query.text(QStringLiteral("include"), QStringLiteral("ai"));
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelMembersRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::WorkspaceMember>>(orvelMembersRoute, co_await sent);
}

QCoro::Task<> AssistantEndpoints::assignActionItem(QString id, std::optional<QString> assigneeId, QUuid idempotencyKey)
{
    const AssignActionItemBody body{std::move(assigneeId)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelAssignRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(readAnswer<QByteArray>(orvelAssignRoute, co_await sent));
}

QCoro::Task<> AssistantEndpoints::retryAiRun(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, orvelRetryRoute, {{id}, {}, encodeJson(models::EmptyDict{}), idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(readAnswer<QByteArray>(orvelRetryRoute, co_await sent));
}

QCoro::Task<models::SequenceDraft> AssistantEndpoints::sequenceDraft(QString actionItemId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelSequenceDraftRoute, {{actionItemId}, {}, {}, {}});
    co_return readAnswer<models::SequenceDraft>(orvelSequenceDraftRoute, co_await sent);
}

QCoro::Task<> AssistantEndpoints::extendQuote(QString id, Date validUntil, QUuid idempotencyKey)
{
    const QuoteValidUntilPatch patch(validUntil);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelQuoteRoute, {{id}, {}, encodeJson(patch), idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(readAnswer<QByteArray>(orvelQuoteRoute, co_await sent));
}

QCoro::Task<> AssistantEndpoints::sendDiscoveryDraft(QString suggestionId, std::optional<QString> subject, QString body,
                                                     QUuid idempotencyKey)
{
    const DiscoverySendBody request(DiscoverySendBody::Overrides{std::move(subject), std::move(body)});
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelDiscoveryApplyRoute,
                  {{suggestionId}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    OrvelIgnoredResponse::check(readAnswer<QByteArray>(orvelDiscoveryApplyRoute, co_await sent));
}

QCoro::Task<models::WeeklyReport> AssistantEndpoints::weeklyReport(std::optional<QString> week, QString tz)
{
    const Query query = OrvelReportRoutes::weeklyQuery(week, tz);
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelWeeklyRoute, {{}, query, {}, {}});
    co_return readAnswer<models::WeeklyReport>(orvelWeeklyRoute, co_await sent);
}

QCoro::Task<models::BulkLostResponse> AssistantEndpoints::closeDealsAsLost(QStringList ids, QString reason,
                                                                           QUuid idempotencyKey)
{
    const models::BulkLostBody body(ids, std::move(reason));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelBulkLostRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::BulkLostResponse>(orvelBulkLostRoute, co_await sent);
}

QCoro::Task<models::BulkLostResponse>
AssistantEndpoints::closeDealsAsLost(QStringList ids, models::LostReasonChoice reason, QUuid idempotencyKey)
{
    const models::BulkLostBody body(ids, reason);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelBulkLostRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::BulkLostResponse>(orvelBulkLostRoute, co_await sent);
}

QCoro::Task<models::LostReasonCatalogView> AssistantEndpoints::lostReasonCatalog()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelLostReasonsRoute, {});
    co_return readAnswer<models::LostReasonCatalogView>(orvelLostReasonsRoute, co_await sent);
}

QCoro::Task<models::OggiRecapDetail> AssistantEndpoints::recap(QString day)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelRecapRoute, {{day}, {}, {}, {}});
    co_return readAnswer<models::OggiRecapDetail>(orvelRecapRoute, co_await sent);
}

QCoro::Task<> AssistantEndpoints::answerRecap(QString day, models::OggiRecapAnswerChip chip,
                                              std::optional<QString> transcript, QUuid idempotencyKey)
{
    const RecapAnswerBody body{chip, std::move(transcript)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelRecapAnswerRoute, {{day}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(orvelRecapAnswerRoute, co_await sent);
}

QCoro::Task<models::OggiRecapLessonResult> AssistantEndpoints::saveRecapLesson(QString day, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelRecapLessonRoute, {{day}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::OggiRecapLessonResult>(orvelRecapLessonRoute, co_await sent);
}

QCoro::Task<models::OggiRecapCorrection> AssistantEndpoints::correctRecap(QString day, QString text,
                                                                          QUuid idempotencyKey)
{
    const RecapCorrectBody body{std::move(text)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelRecapCorrectRoute, {{day}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::OggiRecapCorrection>(orvelRecapCorrectRoute, co_await sent);
}

QCoro::Task<> AssistantEndpoints::dismissRecap(QString day, models::OggiRecapDismissReason reason, QUuid idempotencyKey)
{
    const RecapDismissBody body{reason};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, orvelRecapDismissRoute, {{day}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(orvelRecapDismissRoute, co_await sent);
}

QCoro::Task<OrvelEveningRecapSettings> AssistantEndpoints::orvelEveningRecapSettings()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelSettingsRoute, {});
    co_return OrvelEveningRecapSettings::resolve(
        readAnswer<OrvelEveningRecapSettings::Levels>(orvelSettingsRoute, co_await sent));
}

QCoro::Task<OrvelEveningRecapSettings> AssistantEndpoints::setOrvelEveningRecap(bool on)
{
    OrvelMemberPatchBody body;
    body.settings.eveningRecap = on;
    QCoro::Task<QByteArray> sent = sendRoute(client_, orvelSettingsPatchRoute, {{}, {}, encodeJson(body), {}});
    co_return OrvelEveningRecapSettings::resolve(
        readAnswer<OrvelEveningRecapSettings::Levels>(orvelSettingsPatchRoute, co_await sent));
}

} // namespace talvo::net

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
