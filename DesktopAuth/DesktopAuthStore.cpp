#include "DesktopAuth/DesktopAuthStore.h"

#include "DesktopAuth/AuthLog.h"
#include "DesktopAuth/Pkce.h"
#include "DesktopAuth/Settle.h"
#include "Support/Texts.h"

namespace talvo::auth {

AuthUser AuthUser::fromTokens(const TokenSet& tokens)
{
    const auto claims = JWTPayloadReader::claims(tokens.idToken.value_or(tokens.accessToken));
    const auto textClaim = [&claims](const char* name) -> std::optional<QString> {
        const auto it = claims.constFind(QString::fromLatin1(name));
        return it == claims.constEnd() ? std::nullopt : it->textValue();
    };
    AuthUser user;
    user.subject = textClaim("sub").value_or(QString());
    user.email = textClaim("email");
    if (const auto it = claims.constFind(QStringLiteral("email_verified")); it != claims.constEnd())
        user.emailVerified = it->boolValue().value_or(false);
    if (const auto name = textClaim("name")) {
        user.name = *name;
    } else {
        QStringList parts;
        for (const char* claim : {"given_name", "family_name"}) {
            if (const auto part = textClaim(claim))
                parts.append(*part);
        }
        const QString joined = parts.join(QLatin1Char(' '));
        if (!joined.trimmed().isEmpty())
            user.name = joined;
    }
    return user;
}

// Holds the service strongly and the store weakly: an HTTP client may outlive the store.
class DesktopAuthStore::Provider final : public net::AccessTokenProvider {
public:
    Provider(std::shared_ptr<KindeTokenService> service, DesktopAuthStore* store)
        : service_(std::move(service)), store_(store)
    {
    }

    QCoro::Task<std::optional<QString>> accessToken(bool forceRefresh) override
    {
        auto outcome = co_await settle(service_->validAccessToken(forceRefresh));
        if (outcome.error) {
            if (AuthError::isSessionEnding(outcome.error) && store_)
                store_->checkSessionStillValid();
            std::rethrow_exception(outcome.error);
        }
        if (!*outcome.value && store_)
            store_->checkSessionStillValid();
        co_return std::optional<QString>(*outcome.value);
    }

private:
    std::shared_ptr<KindeTokenService> service_;
    QPointer<DesktopAuthStore> store_;
};

DesktopAuthStore::DesktopAuthStore(std::shared_ptr<KindeTokenService> service, platform::WebAuthenticationSession& web,
                                   const Clock& clock, QObject* parent)
    : QObject(parent)
    , service_(std::move(service))
    , web_(web)
    , clock_(clock)
    , provider_(std::make_unique<Provider>(service_, this))
{
}

DesktopAuthStore::~DesktopAuthStore() = default;

net::AccessTokenProvider& DesktopAuthStore::tokenProvider() { return *provider_; }

QString DesktopAuthStore::userName() const
{
    if (!state_.user)
        return {};
    return state_.user->name.value_or(state_.user->email.value_or(QString()));
}

void DesktopAuthStore::setState(AuthState state)
{
    if (state == state_)
        return;
    const std::optional<QString> oldSubject = state_.user ? std::optional(state_.user->subject) : std::nullopt;
    const std::optional<QString> newSubject = state.user ? std::optional(state.user->subject) : std::nullopt;
    state_ = std::move(state);
    // The owner of the account's services sets them up for the new account
    // (its backend, its meetings) before any view acts on the change.
    if (oldSubject != newSubject && onUserChange_)
        onUserChange_(state_.user);
    emit stateChanged();
}

void DesktopAuthStore::setLastError(std::optional<QString> error)
{
    if (error == lastError_)
        return;
    lastError_ = std::move(error);
    emit lastErrorChanged();
}

void DesktopAuthStore::beginFlow()
{
    busyFlows_ += 1;
    if (busyFlows_ == 1)
        emit isBusyChanged();
}

void DesktopAuthStore::endFlow()
{
    busyFlows_ -= 1;
    if (busyFlows_ == 0)
        emit isBusyChanged();
}

QCoro::Task<> DesktopAuthStore::restoreSession()
{
    QPointer<DesktopAuthStore> self(this);
    co_await service_->loadStoredTokens();
    if (!self)
        co_return;
    const std::optional<TokenSet> tokens = service_->currentTokens();
    if (!tokens) {
        setState(AuthState::signedOut());
        co_return;
    }
    setState(AuthState::signedIn(AuthUser::fromTokens(*tokens)));
    if (!tokens->expiresSoon(clock_.now(), tokenExpiryMarginSeconds))
        co_return;
    const auto refreshed = co_await settle(service_->validAccessToken(true));
    const std::exception_ptr failure = refreshed.error;
    if (!failure || !self)
        co_return;
    if (AuthError::isSessionEnding(failure)) {
        qCInfo(lcAuth, "Rinnovo della sessione rifiutato all'avvio: serve un nuovo accesso");
        co_await service_->clear();
        if (self)
            setState(AuthState::signedOut());
    } else {
        qCInfo(lcAuth, "Rinnovo della sessione rimandato: %s", qUtf8Printable(errorDomainAndCode(failure)));
    }
}

QCoro::Task<> DesktopAuthStore::signInSteps()
{
    const KindeTokenService::AuthorizationRequest request = co_await service_->authorizationRequest();
    const QUrl callback = co_await web_.authenticate(request.url, service_->configuration().callbackScheme());
    if (callback.isEmpty())
        throw AuthError::invalidCallback(qtTrId("auth.error.emptyCallback"));
    const QString code = AuthorizationCallback::code(callback, request.state);
    const TokenSet tokens = co_await service_->exchange(code, request.verifier);
    setState(AuthState::signedIn(AuthUser::fromTokens(tokens)));
}

std::optional<AuthError> DesktopAuthStore::signInRefusal() const
{
    if (refusal_)
        return refusal_;
    if (!service_->configuration().hasClientId())
        return AuthError(AuthError::Kind::missingClientId);
    return std::nullopt;
}

QCoro::Task<> DesktopAuthStore::signIn()
{
    // A page that can only fail at the provider would leave the sign-in
    // waiting for a callback that never comes: say at once what is missing.
    if (const std::optional<AuthError> refusal = signInRefusal()) {
        qCWarning(lcAuth, "Accesso non possibile con questa installazione: %s", refusal->what());
        // Said again on every attempt, so that every attempt shows it.
        setLastError(std::nullopt);
        setLastError(refusal->description());
        co_return;
    }
    QPointer<DesktopAuthStore> self(this);
    beginFlow();
    setLastError(std::nullopt);
    const auto outcome = co_await settle(signInSteps());
    if (!self)
        co_return;
    if (const std::exception_ptr failure = outcome.error) {
        bool cancelled = false;
        try {
            std::rethrow_exception(failure);
        } catch (const platform::WebAuthenticationError& e) {
            cancelled = e.kind() == platform::WebAuthenticationError::Kind::cancelled;
        } catch (const AuthError& e) {
            cancelled = e.kind() == AuthError::Kind::userCancelled;
        } catch (...) {
        }
        if (!cancelled) {
            qCWarning(lcAuth, "Accesso non riuscito: %s", qUtf8Printable(errorDomainAndCode(failure)));
            setLastError(describeError(failure));
        }
    }
    endFlow();
}

QCoro::Task<> DesktopAuthStore::signOut()
{
    QPointer<DesktopAuthStore> self(this);
    beginFlow();
    // Forgotten here and now: the browser's sign-out page may never be finished.
    QCoro::Task<> removal = service_->clear();
    setState(AuthState::signedOut());
    const std::optional<QUrl> logout = co_await service_->logoutURL();
    if (logout)
        web_.openPage(*logout);
    co_await removal;
    if (self)
        endFlow();
}

void DesktopAuthStore::checkSessionStillValid()
{
    if (!state_.isSignedIn() || service_->hasTokens())
        return;
    qCInfo(lcAuth, "Sessione persa durante l'uso: serve un nuovo accesso");
    setState(AuthState::signedOut());
}

} // namespace talvo::auth
