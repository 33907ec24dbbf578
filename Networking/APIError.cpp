/*
 * Builds the failure value of the networking code and answers the questions asked of it
 * afterwards: the sentence to show, the server's code, the details of a conflict and the broad
 * class of failure. Each factory fills the fields of its kind and ends in described(), which
 * renders a text once and stores it for what(). errorDescription() chooses the sentence anew on
 * each call, in the language asked for. The questions about conflicts and delays parse the stored
 * body when called, so no parsed JSON is kept in the error. failureKind() and classify() reduce an
 * error to an APIFailureKind, and for transport failures the online state is a second input.
 */
#include "Networking/APIError.h"

#include "Networking/ErrorBodyJson.h"
#include "Networking/NetworkMonitor.h"
#include "Networking/ResponseCheck.h"
#include "Networking/WorkspaceHeaders.h"
#include "Support/Texts.h"

namespace talvo::net {

// The ranks are distinct, from 0 (authorization) to 5 (consent), so two different kinds never tie.
// A value outside the enumerators ranks 4, like unknown.
int order(APIFailureKind kind)
{
    switch (kind) {
    case APIFailureKind::authorization:
        return 0;
    case APIFailureKind::consent:
        return 5;
    case APIFailureKind::offline:
        return 1;
    case APIFailureKind::network:
        return 3;
    case APIFailureKind::server:
        return 2;
    case APIFailureKind::unknown:
        return 4;
    }
    return 4;
}

// Leaves what_ empty: a factory has to finish with described(), otherwise what() has only its
// fixed fallback to give.
APIError::APIError(Kind kind) : kind_(kind) {}

APIError APIError::noMembership() { return APIError(Kind::noMembership).described(); }

APIError APIError::forbiddenCode(QString code, std::optional<QString> message)
{
    APIError error(Kind::forbiddenCode);
    error.code_ = std::move(code);
    error.message_ = std::move(message);
    // described() comes after the fields are set because the text is made from them. It can be
    // called only on an rvalue, hence the std::move of the named local.
    return std::move(error).described();
}

APIError APIError::aiConsentRequired(std::optional<QString> message)
{
    APIError error(Kind::aiConsentRequired);
    error.message_ = std::move(message);
    return std::move(error).described();
}

APIError APIError::notFound(QString body)
{
    APIError error(Kind::notFound);
    error.body_ = std::move(body);
    return std::move(error).described();
}

APIError APIError::http(int status, QString body)
{
    APIError error(Kind::http);
    error.status_ = status;
    error.body_ = std::move(body);
    return std::move(error).described();
}

APIError APIError::decoding(QString detail)
{
    APIError error(Kind::decoding);
    // The detail travels in body_ but is not the server's answer. The JSON readers below check for
    // the http kind first, so they don't parse it.
    error.body_ = std::move(detail);
    return std::move(error).described();
}

APIError APIError::transport(TransportError transport)
{
    APIError error(Kind::transport);
    error.transport_ = std::move(transport);
    return std::move(error).described();
}

APIError APIError::unauthorized() { return APIError(Kind::unauthorized).described(); }
APIError APIError::forbidden() { return APIError(Kind::forbidden).described(); }
APIError APIError::missingAuth() { return APIError(Kind::missingAuth).described(); }
APIError APIError::invalidURL() { return APIError(Kind::invalidURL).described(); }
APIError APIError::unexpectedResponse() { return APIError(Kind::unexpectedResponse).described(); }

const QSet<QString>& APIError::forbiddenCodes()
{
    // Built once, on the first call, and shared from then on. QSet compares exactly, so letter
    // case counts: the codes come in both upper and lower case.
    static const QSet<QString> codes{QStringLiteral("EMAIL_NOT_VERIFIED"), QStringLiteral("EMAIL_NOT_ALLOWED"),
                                     QStringLiteral("drive_share_not_allowed"),
                                     QString::fromLatin1(WorkspaceHeaders::unavailableCode)};
    return codes;
}

namespace {

// Where the texts come from: the installed table (the interface's language)
// or a given language's table (Italian for what(), which the log reads).
struct Words {
    std::optional<QLocale::Language> language;

    // Tests whether a language was given, not which one: without it the lookup goes to the
    // installed table.
    QString operator()(const char* key) const { return language ? textIn(*language, key) : text(key); }
    QString operator()(const char* key, const QString& argument) const
    {
        return substituteArguments((*this)(key), {argument});
    }
};

QString forbiddenMessageIn(const QString& code, const Words& words)
{
    if (code == u"EMAIL_NOT_VERIFIED")
        return words(QT_TRID_NOOP("net.error.forbidden.emailNotVerified"));
    if (code == u"EMAIL_NOT_ALLOWED")
        return words(QT_TRID_NOOP("net.error.forbidden.emailNotAllowed"));
    if (code == QLatin1String(WorkspaceHeaders::unavailableCode))
        return words(QT_TRID_NOOP("net.error.forbidden.workspaceUnavailable"));
    // Any code without a sentence of its own ends here, drive_share_not_allowed included.
    return words(QT_TRID_NOOP("net.error.forbidden"));
}

// Three sources in order: the message found in the body, then the caller's fallback, then a
// sentence with the bare status. A 503 whose body holds no message, with no fallback, gives the
// net.error.status text with "503" in it.
QString bodyMessageIn(int status, const QString& body, const std::optional<QString>& fallback, const Words& words)
{
    if (auto message = errorMessage(body.toUtf8()))
        return *message;
    if (fallback)
        return *fallback;
    return words(QT_TRID_NOOP("net.error.status"), QString::number(status));
}

// The words for a failure that has no sentence of its own.
QString reasonOf(const TransportError& error, const Words& words)
{
    // Codes are looked at only in the network domain; an error of another domain goes straight to
    // its description. That description is used as it came, whatever language `words` stands for.
    if (error.domain == TransportError::Domain::network) {
        switch (error.code) {
        case TransportError::Code::internationalRoamingOff:
            return words(QT_TRID_NOOP("net.error.transport.reason.roamingOff"));
        case TransportError::Code::dataNotAllowed:
            return words(QT_TRID_NOOP("net.error.transport.reason.dataNotAllowed"));
        case TransportError::Code::badServerResponse:
            return words(QT_TRID_NOOP("net.error.transport.reason.badServerResponse"));
        case TransportError::Code::secureConnectionFailed:
            return words(QT_TRID_NOOP("net.error.transport.reason.secureConnectionFailed"));
        default:
            break;
        }
    }
    // Only the system knows what went wrong here.
    if (!error.description.isEmpty())
        return error.description;
    return words(QT_TRID_NOOP("net.error.transport.reason.unknown"));
}

QString transportMessageIn(const TransportError& error, const Words& words)
{
    if (error.domain == TransportError::Domain::network) {
        switch (error.code) {
        case TransportError::Code::notConnectedToInternet:
            return words(QT_TRID_NOOP("net.error.transport.offline"));
        case TransportError::Code::cannotConnectToHost:
        case TransportError::Code::networkConnectionLost:
        case TransportError::Code::dnsLookupFailed:
            return words(QT_TRID_NOOP("net.error.transport.interrupted"));
        case TransportError::Code::timedOut:
            return words(QT_TRID_NOOP("net.error.transport.timedOut"));
        case TransportError::Code::cancelled:
            return words(QT_TRID_NOOP("net.error.transport.cancelled"));
        // The connection held: the server answered, with more than the app reads.
        case TransportError::Code::answerTooLarge:
            return words(QT_TRID_NOOP("net.error.transport.answerTooLarge"));
        default:
            break;
        }
    }
    // Reached by other domains and by network codes without a full sentence above.
    // secureConnectionFailed, for example, leaves the switch by default and comes back from
    // reasonOf() as the reason inside the general sentence.
    return words(QT_TRID_NOOP("net.error.transport.failed"), reasonOf(error, words));
}

} // namespace

QString APIError::forbiddenMessage(const QString& code) { return forbiddenMessageIn(code, Words{}); }

QString APIError::aiSendNeedsApprovalMessage() { return text(QT_TRID_NOOP("net.error.aiSendNeedsApproval")); }

std::optional<QString> APIError::bodyCode(const QString& body) { return errorCode(body.toUtf8()); }

QString APIError::bodyMessage(int status, const QString& body, const std::optional<QString>& fallback)
{
    return bodyMessageIn(status, body, fallback, Words{});
}

QString APIError::transportMessage(const TransportError& error, std::optional<QLocale::Language> language)
{
    return transportMessageIn(error, Words{language});
}

QString APIError::errorDescription(std::optional<QLocale::Language> language) const
{
    const Words words{language};
    switch (kind_) {
    case Kind::noMembership:
        return words(QT_TRID_NOOP("net.error.noMembership"));
    case Kind::forbiddenCode:
        // The server's own message wins and is not translated, so the language asked for matters
        // only when the message is absent or empty.
        return message_ && !message_->isEmpty() ? *message_ : forbiddenMessageIn(code_, words);
    case Kind::aiConsentRequired:
        return message_ && !message_->isEmpty() ? *message_ : words(QT_TRID_NOOP("net.error.aiConsentRequired"));
    case Kind::notFound:
        // The fallback is always given here, so the 404 never shows up in the text.
        return bodyMessageIn(404, body_, words(QT_TRID_NOOP("net.error.notFound")), words);
    case Kind::http: {
        // A fallback only: a message in the body still goes before it. A 302 without one reads as
        // the redirect sentence with "302", and a 500 without one leaves this empty and gets the
        // bare status sentence.
        std::optional<QString> fallback;
        if (isAISendNeedsApproval())
            fallback = words(QT_TRID_NOOP("net.error.aiSendNeedsApproval"));
        // The client follows no redirect (a request sent again elsewhere, its
        // body and token with it): the status alone would read as a fault.
        else if (status_ >= 300 && status_ < 400)
            fallback = words(QT_TRID_NOOP("net.error.redirect %@"), QString::number(status_));
        return bodyMessageIn(status_, body_, fallback, words);
    }
    case Kind::decoding:
        // The detail kept in body_ is left out of the sentence; body() still gives it.
        return words(QT_TRID_NOOP("net.error.decoding"));
    case Kind::transport:
        return transportMessageIn(transport_, words);
    case Kind::unauthorized:
        return words(QT_TRID_NOOP("net.error.unauthorized"));
    case Kind::forbidden:
        return words(QT_TRID_NOOP("net.error.forbidden"));
    case Kind::missingAuth:
        return words(QT_TRID_NOOP("net.error.missingAuth"));
    case Kind::invalidURL:
        return words(QT_TRID_NOOP("net.error.invalidURL"));
    case Kind::unexpectedResponse:
        return words(QT_TRID_NOOP("net.error.unexpectedResponse"));
    }
    // Reached only by a value outside the enumerators; what() then falls back to its fixed name.
    return QString();
}

APIError APIError::described() &&
{
    // Rendered now and kept as bytes, because what() is noexcept and must return a pointer to
    // storage the error owns. A field changed after this point would not show up in what().
    what_ = errorDescription(QLocale::Italian).toUtf8();
    return std::move(*this);
}

// The pointer is good only while this error lives and is not assigned to.
const char* APIError::what() const noexcept { return what_.isEmpty() ? "APIError" : what_.constData(); }

// The code comes from the kind itself, from code_ or, for http, from the body. notFound also
// carries a body, but its code is not read here.
std::optional<QString> APIError::serverCode() const
{
    switch (kind_) {
    case Kind::noMembership:
        return QStringLiteral("NO_MEMBERSHIP");
    case Kind::forbiddenCode:
        return code_;
    case Kind::aiConsentRequired:
        return QStringLiteral("AI_DISCLOSURE_REQUIRED");
    case Kind::http:
        return bodyCode(body_);
    default:
        return std::nullopt;
    }
}

namespace {

std::optional<boost::json::object> httpBody(const APIError& error)
{
    if (error.kind() != APIError::Kind::http)
        return std::nullopt;
    return errorbody::object(error.body().toUtf8());
}

// The result points into `body`, so the caller must keep that optional in a named local for as
// long as it uses the pointer; passing httpBody()'s temporary directly would leave it dangling.
const boost::json::object* dataOf(const std::optional<boost::json::object>& body)
{
    return body ? errorbody::objectMember(*body, "data") : nullptr;
}

// Both the status and the code must match, and the code exactly, case included. The same code
// under a 400 is no conflict here.
bool conflictWithCode(const APIError& error, std::initializer_list<const char*> codes)
{
    if (error.kind() != APIError::Kind::http || error.status() != 409)
        return false;
    const std::optional<QString> code = APIError::bodyCode(error.body());
    return code && std::any_of(codes.begin(), codes.end(), [&](const char* c) { return *code == QLatin1String(c); });
}

// All or nothing: ["a", "b"] gives two texts and [] an empty list, but ["a", 3] gives nothing
// rather than a shortened list.
std::optional<QStringList> textList(const boost::json::value* value)
{
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList texts;
    for (const boost::json::value& element : value->get_array()) {
        if (!element.is_string())
            return std::nullopt;
        const boost::json::string& text = element.get_string();
        texts.append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return texts;
}

} // namespace

bool APIError::isAISendNeedsApproval() const { return conflictWithCode(*this, {aiSendNeedsApprovalCode}); }

bool APIError::isRecipientsChanged() const { return conflictWithCode(*this, {"recipients_changed"}); }

std::optional<APIError::ReplyRecipients> APIError::changedReplyRecipients() const
{
    if (!isRecipientsChanged())
        return std::nullopt;
    const auto body = httpBody(*this);
    const auto* data = dataOf(body);
    const auto* recipients = data ? errorbody::objectMember(*data, "replyRecipients") : nullptr;
    if (!recipients)
        return std::nullopt;
    const std::optional<QStringList> to = textList(errorbody::member(*recipients, "to"));
    // Without at least one "to" address there is no usable answer; "cc" is optional and becomes an
    // empty list.
    if (!to || to->isEmpty())
        return std::nullopt;
    return ReplyRecipients{*to, textList(errorbody::member(*recipients, "cc")).value_or(QStringList())};
}

bool APIError::isPendingConflict() const { return conflictWithCode(*this, {"ingest_pending", "idempotency_pending"}); }

// Works for any http status, not only 409, as long as the body's data holds a number.
std::optional<double> APIError::retryAfterSeconds() const
{
    const auto body = httpBody(*this);
    const auto* data = dataOf(body);
    const boost::json::value* value = data ? errorbody::member(*data, "retryAfterSeconds") : nullptr;
    if (!value || !value->is_number())
        return std::nullopt;
    // is_number() also accepts integers, and to_number converts them: 30 becomes 30.0.
    const double seconds = value->to_number<double>();
    // Written as a negation so that a NaN is refused too, along with zero and negative values.
    if (!(seconds > 0))
        return std::nullopt;
    return seconds;
}

// No code is compared: a 409 counts as a duplicate when its data names an existingId. The name and
// the field may be missing.
std::optional<APIError::DuplicateConflict> APIError::duplicateConflict() const
{
    if (kind_ != Kind::http || status_ != 409)
        return std::nullopt;
    const auto body = httpBody(*this);
    const auto* data = dataOf(body);
    if (!data)
        return std::nullopt;
    const std::optional<QString> existingId = errorbody::textMember(*data, "existingId");
    if (!existingId)
        return std::nullopt;
    return DuplicateConflict{*existingId, errorbody::textMember(*data, "existingName"),
                             errorbody::textMember(*data, "field")};
}

namespace {

// The three offline codes win even when isOnline is true. For the rest isOnline decides: a
// timedOut is network while online and offline otherwise.
APIFailureKind classifyTransport(const TransportError& error, bool isOnline)
{
    if (error.domain == TransportError::Domain::network) {
        switch (error.code) {
        case TransportError::Code::notConnectedToInternet:
        case TransportError::Code::internationalRoamingOff:
        case TransportError::Code::dataNotAllowed:
            return APIFailureKind::offline;
        default:
            break;
        }
    }
    return isOnline ? APIFailureKind::network : APIFailureKind::offline;
}

} // namespace

APIFailureKind APIError::failureKind(bool isOnline) const
{
    switch (kind_) {
    case Kind::transport:
        return classifyTransport(transport_, isOnline);
    case Kind::aiConsentRequired:
        return APIFailureKind::consent;
    case Kind::notFound:
    case Kind::decoding:
    case Kind::invalidURL:
    case Kind::unexpectedResponse:
        return APIFailureKind::server;
    case Kind::http:
        // An http error can still carry 401 or 403, and these count as authorization like the
        // dedicated kinds; a 500 or a 302 counts as server.
        return status_ == 401 || status_ == 403 ? APIFailureKind::authorization : APIFailureKind::server;
    case Kind::noMembership:
    case Kind::forbiddenCode:
    case Kind::unauthorized:
    case Kind::forbidden:
    case Kind::missingAuth:
        return APIFailureKind::authorization;
    }
    return APIFailureKind::unknown;
}

// Uses the monitor's state at the time of this call, which may differ from the state when the
// request failed.
APIFailureKind APIError::failureKind(const NetworkMonitor& monitor) const { return failureKind(monitor.isOnline()); }

APIFailureKind classify(const std::exception& error, bool isOnline)
{
    if (const auto* apiError = dynamic_cast<const APIError*>(&error))
        return apiError->failureKind(isOnline);
    return APIFailureKind::unknown;
}

APIFailureKind classify(const std::exception_ptr& error, bool isOnline)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so it is answered first.
    if (!error)
        return APIFailureKind::unknown;
    try {
        // The type behind an exception_ptr can be examined only by rethrowing it; the handlers
        // below catch it again, so nothing leaves this function.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return classify(e, isOnline);
    } catch (...) {
        return APIFailureKind::unknown;
    }
}

bool WorkspaceHeaders::isWorkspaceUnavailable(const APIError& error)
{
    // Looks at the kind first: an http error whose body holds the same code does not count.
    return error.kind() == APIError::Kind::forbiddenCode && error.code() == QLatin1String(unavailableCode);
}

} // namespace talvo::net
