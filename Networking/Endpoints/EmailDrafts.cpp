/*
 * Sends the e-mail draft requests, builds the escaped path texts of the related routes, and turns
 * a refused request into a record that callers can query. The endpoint methods fill Route rows
 * through callRoute and do not use the EmailDraftRoutes functions, so a changed path has to be
 * edited in both places. After a failure the caller passes the caught exception to
 * EmailDraftFailureInfo::fromError, which takes the details from the APIError or has parse read
 * them from its body. The predicates then compare the resulting code.
 */
#include "Networking/Endpoints/EmailDrafts.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/Checked.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace talvo::net {

namespace {

constexpr Route emailDraftRoute{.method = Method::get,
                                .path = "api/email-drafts/{}",
                                .answer = AnswerRule::member,
                                .member = "emailDraft",
                                .segments = emailDraftSegments};
constexpr Route emailDraftPatchRoute{.method = Method::patch,
                                     .path = "api/email-drafts/{}",
                                     .answer = AnswerRule::member,
                                     .member = "emailDraft",
                                     .segments = emailDraftSegments};
// Filled by position: method, path, answer rule, member. The path has no hole, so no segment rule
// is needed.
constexpr Route emailDraftWarningsRoute{Method::post, "api/email-drafts/warnings", AnswerRule::member, "warnings"};
constexpr Route emailDraftRevertRoute{.method = Method::post,
                                      .path = "api/email-drafts/{}/revert",
                                      .answer = AnswerRule::member,
                                      .member = "emailDraft",
                                      .segments = emailDraftSegments};
// Unlike the rows above, this one names no member: the whole answer is decoded as
// EmailDraftOptionalEnvelope, whose lenient field turns a missing draft into none where the member
// rule would fail.
constexpr Route emailDraftUnscheduleRoute{
    .method = Method::delete_, .path = "api/email-drafts/{}/schedule", .segments = emailDraftSegments};

// Takes a whole code point, not a UTF-16 unit, so letters beyond the first 65536 code points are
// classified correctly. Marks are tested separately because a combining accent is neither a letter
// nor a number; without that test an "e" followed by U+0301 would keep its letter and have its
// accent escaped.
bool emailDraftKeeps(char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-' || c == U'_'; }

// Only the identifier is escaped. The prefix and suffix are joined as they stand, so they must be
// Latin-1 and bring their own slashes.
QString emailDraftPath(const char* prefix, const QString& id, const char* suffix = "")
{
    return QLatin1String(prefix) + EmailDraftRoutes::segment(id) + QLatin1String(suffix);
}

} // namespace

namespace EmailDraftRoutes {

// Expects the raw identifier and must be applied once: "%" is escaped too, so "a%2Fb" would become
// "a%252Fb". For example "a.b c" gives "a%2Eb%20c", "é" stays, and "€" becomes its three UTF-8
// bytes, "%E2%82%AC". An empty identifier gives an empty text; nothing is refused here.
QString segment(const QString& id)
{
    QString out;
    for (const char32_t c : id.toUcs4()) {
        if (emailDraftKeeps(c)) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        // toPercentEncoding leaves "." and "~" alone by default, so the second argument forces
        // them to be escaped. "-" and "_" never get this far, since emailDraftKeeps has already
        // accepted them.
        out += QString::fromLatin1(QString::fromUcs4(&c, 1).toUtf8().toPercentEncoding({}, ".~-_"));
    }
    return out;
}

QString draft(const QString& id) { return emailDraftPath("/api/email-drafts/", id); }
QString revert(const QString& id) { return emailDraftPath("/api/email-drafts/", id, "/revert"); }
QString schedule(const QString& id) { return emailDraftPath("/api/email-drafts/", id, "/schedule"); }
QString scheduledFollowUp(const QString& id) { return emailDraftPath("/api/follow-up/scheduled/", id); }
QString dealDocuments(const QString& id) { return emailDraftPath("/api/deals/", id, "/documents"); }
QString driveFileImport(const QString& id) { return emailDraftPath("/api/google/drive/files/", id, "/import"); }
QString driveFileAccess(const QString& id) { return emailDraftPath("/api/google/drive/files/", id, "/access"); }
QString driveFileShare(const QString& id) { return emailDraftPath("/api/google/drive/files/", id, "/share"); }
QString chatStop(const QString& id) { return emailDraftPath("/api/chats/", id, "/stop"); }

} // namespace EmailDraftRoutes

// The saving choice is replaced even when none is given: a patch at version 3 with
// saveEmailOnContact true becomes, after withVersion(5, std::nullopt), version 5 with no choice.
// All other members are carried over and the original stays unchanged.
EmailDraftPatchBody EmailDraftPatchBody::withVersion(qint64 newVersion, std::optional<bool> saveOnContact) const
{
    EmailDraftPatchBody copy = *this;
    copy.version = newVersion;
    copy.saveEmailOnContact = saveOnContact;
    return copy;
}

// ---------------------------------------------------------------- failure record

namespace {

// A missing key reads as an undefined value and, like a number or null, gives none. An empty text
// counts as present.
std::optional<QString> emailDraftFailureText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> emailDraftFailureVersion(const QJsonValue& value)
{
    // A JSON boolean is not a double, so without this branch true would give no version instead of
    // 1. A version written as text, such as "7", gives none.
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (!value.isDouble())
        return std::nullopt;
    // Outside the 64-bit range there is no version, rather than an undefined cast.
    return checkedInteger<qint64>(value.toDouble());
}

// Writes the value back to JSON text because decodeJson works on text. Null, texts, numbers and
// booleans end before that step.
std::optional<models::EmailDraftWidgetData> emailDraftFailureDraft(const QJsonValue& value)
{
    QByteArray text;
    if (value.isObject())
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        return std::nullopt;
    try {
        return decodeJson<models::EmailDraftWidgetData>(text);
    } catch (const DecodeError&) {
        // Only the draft is given up; the code, message and version already read stay in the
        // record.
        return std::nullopt;
    }
}

} // namespace

// Prefers the nested "data" object and falls back to the top level. With status 409 and
// {"statusMessage":"Conflict","data":{"code":"draft_version_conflict","currentVersion":7}} the
// code and version come from "data", the message is "Conflict" and the draft is absent.
EmailDraftFailureInfo EmailDraftFailureInfo::parse(int status, const QString& body)
{
    EmailDraftFailureInfo info;
    info.status = status;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    // An empty body is a parse error, and an array parses but has no keys to look up; both leave
    // just the status.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return info;
    const QJsonObject root = document.object();
    const QJsonValue data = root.value(QLatin1String("data"));
    const std::optional<QJsonObject> inner = data.isObject() ? std::optional(data.toObject()) : std::nullopt;

    if (inner)
        info.code = emailDraftFailureText(*inner, "code");
    // Tests for presence, not content: an empty "code" inside "data" still blocks the fallback.
    if (!info.code)
        info.code = emailDraftFailureText(root, "code");
    if (inner)
        info.message = emailDraftFailureText(*inner, "message");
    // The top-level key has another name, "statusMessage"; a "message" beside "data" is not read.
    if (!info.message)
        info.message = emailDraftFailureText(root, "statusMessage");
    // The version and the draft have no top-level fallback.
    if (inner) {
        info.currentVersion = emailDraftFailureVersion(inner->value(QLatin1String("currentVersion")));
        info.emailDraft = emailDraftFailureDraft(inner->value(QLatin1String("emailDraft")));
    }
    return info;
}

std::optional<EmailDraftFailureInfo> EmailDraftFailureInfo::fromError(const std::exception& error)
{
    // The pointer form of the cast gives null for another exception type, where the reference form
    // would throw.
    const auto* api = dynamic_cast<const APIError*>(&error);
    if (!api)
        return std::nullopt;
    switch (api->kind()) {
    // The error already holds the code and message, so no body is parsed, and currentVersion and
    // emailDraft stay absent even though the request was refused.
    case APIError::Kind::forbiddenCode: {
        EmailDraftFailureInfo info;
        info.status = 403;
        info.code = api->code();
        info.message = api->message();
        return info;
    }
    case APIError::Kind::forbidden: {
        EmailDraftFailureInfo info;
        info.status = 403;
        return info;
    }
    case APIError::Kind::notFound:
        return parse(404, api->body());
    case APIError::Kind::http:
        return parse(api->status(), api->body());
    // A kind added to APIError lands here and gives no record until it gets its own case.
    default:
        return std::nullopt;
    }
}

std::optional<EmailDraftFailureInfo> EmailDraftFailureInfo::fromError(const std::exception_ptr& error)
{
    // Rethrowing a null exception_ptr is undefined, so it has to be caught first.
    if (!error)
        return std::nullopt;
    // The exception's type can be examined only by rethrowing it. Catching by reference keeps the
    // dynamic type, which the cast in the other overload relies on.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return fromError(thrown);
    } catch (...) {
        return std::nullopt;
    }
}

// An absent optional never equals a value, so these comparisons need no check for a code. The
// status plays no part: the same code matches whether it came with a 403 or another status.
bool EmailDraftFailureInfo::isVersionConflict() const { return code == QLatin1String("draft_version_conflict"); }
bool EmailDraftFailureInfo::isIdempotencyConflict() const { return code == QLatin1String("idempotency_key_conflict"); }
bool EmailDraftFailureInfo::isAlreadySentOrSending() const
{
    return code == QLatin1String("draft_already_sent") || code == QLatin1String("draft_sending");
}
bool EmailDraftFailureInfo::isSendUncertain() const { return code == QLatin1String("send_uncertain"); }
bool EmailDraftFailureInfo::needsDriveReconsent() const { return code == QLatin1String("drive_needs_reconsent"); }
bool EmailDraftFailureInfo::isDriveNotConnected() const { return code == QLatin1String("drive_not_connected"); }
bool EmailDraftFailureInfo::isDriveShareNotAllowed() const { return code == QLatin1String("drive_share_not_allowed"); }

// ---------------------------------------------------------------- calls

QCoro::Task<models::EmailDraftWidgetData> EmailDraftEndpoints::emailDraft(QString id)
{
    return callRoute<models::EmailDraftWidgetData>(client_, emailDraftRoute, {.holes = {id}});
}

QCoro::Task<models::EmailDraftWidgetData> EmailDraftEndpoints::updateEmailDraft(QString id, EmailDraftPatchBody patch,
                                                                                QUuid idempotencyKey)
{
    return callRoute<models::EmailDraftWidgetData>(
        client_, emailDraftPatchRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey)});
}

// The body carries the subject and text themselves and no draft identifier, so the check covers
// what is passed in, not what is stored.
QCoro::Task<QList<models::EmailDraftWarning>> EmailDraftEndpoints::emailDraftWarnings(EmailDraftWarningsBody body)
{
    return callRoute<QList<models::EmailDraftWarning>>(client_, emailDraftWarningsRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::EmailDraftWidgetData> EmailDraftEndpoints::revertEmailDraft(QString id, qint64 toVersion,
                                                                                QUuid idempotencyKey)
{
    // The version to restore travels in the body; the path names just the draft.
    const EmailDraftRevertBody body{toVersion};
    return callRoute<models::EmailDraftWidgetData>(
        client_, emailDraftRevertRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<std::optional<models::EmailDraftWidgetData>> EmailDraftEndpoints::unscheduleEmailDraft(QString id,
                                                                                                   QUuid idempotencyKey)
{
    QCoro::Task<EmailDraftOptionalEnvelope> read = callRoute<EmailDraftOptionalEnvelope>(
        client_, emailDraftUnscheduleRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
    // None means that the answer held no readable draft, not that the cancelling failed; a failed
    // request surfaces as an exception from the await.
    co_return (co_await read).emailDraft;
}

} // namespace talvo::net

// EmailDraftFailureInfo has no codec: parse reads it key by key, so that one bad value does not
// cost the rest.
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftPatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftWarningsBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftRevertBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftOptionalEnvelope)
