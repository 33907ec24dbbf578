#include "Networking/APIError.h"

#include "Networking/ErrorBodyJson.h"
#include "Networking/NetworkMonitor.h"
#include "Networking/ResponseCheck.h"
#include "Networking/WorkspaceHeaders.h"

#include <QTextBoundaryFinder>

namespace talvo::net {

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

APIError::APIError(Kind kind) : kind_(kind) {}

APIError APIError::noMembership() { return APIError(Kind::noMembership).described(); }

APIError APIError::forbiddenCode(QString code, std::optional<QString> message)
{
    APIError error(Kind::forbiddenCode);
    error.code_ = std::move(code);
    error.message_ = std::move(message);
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
    static const QSet<QString> codes{QStringLiteral("EMAIL_NOT_VERIFIED"), QStringLiteral("EMAIL_NOT_ALLOWED"),
                                     QStringLiteral("drive_share_not_allowed"),
                                     QString::fromLatin1(WorkspaceHeaders::unavailableCode)};
    return codes;
}

QString APIError::forbiddenMessage(const QString& code)
{
    if (code == u"EMAIL_NOT_VERIFIED")
        return QStringLiteral("Devi prima verificare il tuo indirizzo email.");
    if (code == u"EMAIL_NOT_ALLOWED")
        return QStringLiteral("Questo indirizzo email non è abilitato.");
    if (code == QLatin1String(WorkspaceHeaders::unavailableCode))
        return QStringLiteral("Non hai più accesso a questo workspace.");
    return QStringLiteral("Non hai i permessi per questa azione.");
}

QString APIError::aiSendNeedsApprovalMessage()
{
    return QStringLiteral("Questo messaggio l’ha scritto Talvo SI: parte solo con il tuo ok. Aprilo, rivedilo e "
                          "invialo tu.");
}

std::optional<QString> APIError::bodyCode(const QString& body) { return errorCode(body.toUtf8()); }

namespace {

// The first `count` user-perceived characters: a letter with its accents or an
// emoji sequence is never cut in two.
QString firstCharacters(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    qsizetype end = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
        ++taken;
    }
    return text.left(end);
}

} // namespace

QString APIError::bodyMessage(int status, const QString& body, const std::optional<QString>& fallback)
{
    if (auto message = errorMessage(body.toUtf8()))
        return *message;
    if (fallback)
        return *fallback;
    const QString trimmed = body.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Errore %1.").arg(status);
    return QStringLiteral("Errore %1: %2").arg(status).arg(firstCharacters(trimmed, 120));
}

namespace {

QString describe(const TransportError& error)
{
    if (!error.description.isEmpty())
        return error.description;
    switch (error.code) {
    case TransportError::Code::notConnectedToInternet:
        return QStringLiteral("nessuna connessione a Internet");
    case TransportError::Code::cannotConnectToHost:
        return QStringLiteral("impossibile raggiungere il server");
    case TransportError::Code::networkConnectionLost:
        return QStringLiteral("connessione persa");
    case TransportError::Code::dnsLookupFailed:
        return QStringLiteral("nome del server non trovato");
    case TransportError::Code::timedOut:
        return QStringLiteral("tempo scaduto");
    case TransportError::Code::cancelled:
        return QStringLiteral("operazione annullata");
    case TransportError::Code::internationalRoamingOff:
        return QStringLiteral("roaming internazionale disattivato");
    case TransportError::Code::dataNotAllowed:
        return QStringLiteral("traffico dati non consentito");
    case TransportError::Code::badServerResponse:
        return QStringLiteral("risposta del server non valida");
    case TransportError::Code::secureConnectionFailed:
        return QStringLiteral("connessione sicura non riuscita");
    case TransportError::Code::other:
        break;
    }
    return QStringLiteral("errore sconosciuto");
}

} // namespace

QString APIError::transportMessage(const TransportError& error)
{
    if (error.domain == TransportError::Domain::network) {
        switch (error.code) {
        case TransportError::Code::notConnectedToInternet:
            return QStringLiteral("Sei offline. La riunione resta salvata sul computer e verrà inviata appena torna la "
                                  "rete.");
        case TransportError::Code::cannotConnectToHost:
        case TransportError::Code::networkConnectionLost:
        case TransportError::Code::dnsLookupFailed:
            return QStringLiteral(
                "Connessione interrotta. Riprova quando la rete è più stabile: nulla è andato perso.");
        case TransportError::Code::timedOut:
            return QStringLiteral("Il server non ha risposto in tempo. Riprova: nulla è andato perso.");
        case TransportError::Code::cancelled:
            return QStringLiteral("Operazione annullata.");
        default:
            break;
        }
    }
    return QStringLiteral("Connessione fallita: ") + describe(error);
}

QString APIError::errorDescription() const
{
    switch (kind_) {
    case Kind::noMembership:
        return QStringLiteral("Questo account non fa parte di nessun workspace su questo server.");
    case Kind::forbiddenCode:
        return message_ && !message_->isEmpty() ? *message_ : forbiddenMessage(code_);
    case Kind::aiConsentRequired:
        return message_ && !message_->isEmpty()
            ? *message_
            : QStringLiteral("Per usare questa funzione serve il consenso all'informativa AI.");
    case Kind::notFound:
        return bodyMessage(404, body_, QStringLiteral("Elemento non trovato."));
    case Kind::http:
        return bodyMessage(status_, body_,
                           isAISendNeedsApproval() ? std::optional<QString>(aiSendNeedsApprovalMessage())
                                                   : std::nullopt);
    case Kind::decoding:
        return QStringLiteral("Risposta del server non valida.");
    case Kind::transport:
        return transportMessage(transport_);
    case Kind::unauthorized:
        return QStringLiteral("Sessione scaduta, accedi di nuovo.");
    case Kind::forbidden:
        return QStringLiteral("Non hai i permessi per questa azione.");
    case Kind::missingAuth:
        return QStringLiteral("Devi prima fare login.");
    case Kind::invalidURL:
        return QStringLiteral("URL non valido.");
    case Kind::unexpectedResponse:
        return QStringLiteral("Il server ha risposto in modo inatteso. Riprova tra poco o aggiorna l'app.");
    }
    return QString();
}

APIError APIError::described() &&
{
    what_ = errorDescription().toUtf8();
    return std::move(*this);
}

const char* APIError::what() const noexcept { return what_.isEmpty() ? "APIError" : what_.constData(); }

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

const boost::json::object* dataOf(const std::optional<boost::json::object>& body)
{
    return body ? errorbody::objectMember(*body, "data") : nullptr;
}

bool conflictWithCode(const APIError& error, std::initializer_list<const char*> codes)
{
    if (error.kind() != APIError::Kind::http || error.status() != 409)
        return false;
    const std::optional<QString> code = APIError::bodyCode(error.body());
    return code && std::any_of(codes.begin(), codes.end(), [&](const char* c) { return *code == QLatin1String(c); });
}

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
    if (!to || to->isEmpty())
        return std::nullopt;
    return ReplyRecipients{*to, textList(errorbody::member(*recipients, "cc")).value_or(QStringList())};
}

bool APIError::isPendingConflict() const { return conflictWithCode(*this, {"ingest_pending", "idempotency_pending"}); }

std::optional<double> APIError::retryAfterSeconds() const
{
    const auto body = httpBody(*this);
    const auto* data = dataOf(body);
    const boost::json::value* value = data ? errorbody::member(*data, "retryAfterSeconds") : nullptr;
    if (!value || !value->is_number())
        return std::nullopt;
    const double seconds = value->to_number<double>();
    if (!(seconds > 0))
        return std::nullopt;
    return seconds;
}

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

APIFailureKind APIError::failureKind(const NetworkMonitor& monitor) const { return failureKind(monitor.isOnline()); }

APIFailureKind classify(const std::exception& error, bool isOnline)
{
    if (const auto* apiError = dynamic_cast<const APIError*>(&error))
        return apiError->failureKind(isOnline);
    return APIFailureKind::unknown;
}

APIFailureKind classify(const std::exception_ptr& error, bool isOnline)
{
    if (!error)
        return APIFailureKind::unknown;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return classify(e, isOnline);
    } catch (...) {
        return APIFailureKind::unknown;
    }
}

bool WorkspaceHeaders::isWorkspaceUnavailable(const APIError& error)
{
    return error.kind() == APIError::Kind::forbiddenCode && error.code() == QLatin1String(unavailableCode);
}

} // namespace talvo::net
