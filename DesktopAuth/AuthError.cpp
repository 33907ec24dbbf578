#include "DesktopAuth/AuthError.h"

#include "Networking/APIError.h"
#include "Platform/SignIn/WebAuthenticationSession.h"
#include "Support/Coding/Json.h"
#include "Support/Texts.h"

namespace talvo::auth {

namespace {

const char* keyOf(AuthError::Kind kind)
{
    switch (kind) {
    case AuthError::Kind::tokenRejected:
        return QT_TRID_NOOP("auth.error.tokenRejected");
    case AuthError::Kind::missingConfiguration:
        return QT_TRID_NOOP("auth.error.missingConfiguration");
    case AuthError::Kind::discoveryFailed:
        return QT_TRID_NOOP("auth.error.discoveryFailed");
    case AuthError::Kind::invalidCallback:
        return QT_TRID_NOOP("auth.error.invalidCallback");
    case AuthError::Kind::tokenRequestFailed:
        return QT_TRID_NOOP("auth.error.tokenRequestFailed");
    case AuthError::Kind::userCancelled:
        return QT_TRID_NOOP("auth.error.userCancelled");
    case AuthError::Kind::stateMismatch:
        return QT_TRID_NOOP("auth.error.stateMismatch");
    case AuthError::Kind::notAuthenticated:
        return QT_TRID_NOOP("auth.error.notAuthenticated");
    case AuthError::Kind::sessionChanged:
        return QT_TRID_NOOP("auth.error.sessionChanged");
    case AuthError::Kind::missingClientId:
        return QT_TRID_NOOP("auth.error.missingClientId");
    case AuthError::Kind::unreadableRegistration:
        return QT_TRID_NOOP("auth.error.unreadableRegistration");
    case AuthError::Kind::secureRandomUnavailable:
        break;
    }
    return QT_TRID_NOOP("auth.error.secureRandomUnavailable");
}

bool showsPayload(AuthError::Kind kind)
{
    return kind == AuthError::Kind::missingConfiguration || kind == AuthError::Kind::discoveryFailed
        || kind == AuthError::Kind::invalidCallback || kind == AuthError::Kind::tokenRequestFailed
        || kind == AuthError::Kind::unreadableRegistration;
}

} // namespace

AuthError::AuthError(Kind kind, QString payload)
    : kind_(kind), payload_(std::move(payload)), what_(description(QLocale::Italian).toStdString())
{
}

QString AuthError::description(std::optional<QLocale::Language> language) const
{
    if (showsPayload(kind_))
        return textFor(language, keyOf(kind_), payload_);
    return textFor(language, keyOf(kind_));
}

bool AuthError::isSessionEnding(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& e) {
        return e.isSessionEnding();
    } catch (...) {
        return false;
    }
}

QString describeError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& e) {
        return e.description();
    } catch (const net::APIError& e) {
        return e.errorDescription();
    } catch (const platform::WebAuthenticationError& e) {
        return e.description();
    } catch (const DecodeError&) {
        return qtTrId("auth.error.unreadableAnswer");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return qtTrId("auth.error.unreadableAnswer");
    }
}

QString errorDomainAndCode(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthError& e) {
        return QStringLiteral("AuthError %1").arg(static_cast<int>(e.kind()));
    } catch (const net::APIError& e) {
        if (e.kind() == net::APIError::Kind::transport)
            return QStringLiteral("TransportError %1").arg(static_cast<int>(e.transportError().code));
        return QStringLiteral("APIError %1").arg(static_cast<int>(e.kind()));
    } catch (const DecodeError& e) {
        return QStringLiteral("DecodeError %1").arg(static_cast<int>(e.kind()));
    } catch (...) {
        return QStringLiteral("Error 0");
    }
}

} // namespace talvo::auth
