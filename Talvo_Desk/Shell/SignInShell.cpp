/*
 * Puts the sign-in together from its setup and answers the shell's questions about it. A
 * registration that cannot be read does not stop the construction: a fallback takes its place and
 * the store is told to refuse sign-ins with the reason, which the menu text and the unavailable
 * reason then read back from the store. Addresses from later starts go to the browser hand-off.
 */
#include "Talvo_Desk/Shell/SignInShell.h"

#include "DesktopAuth/KeychainTokenStore.h"
#include "DesktopAuth/KindeTokenService.h"
#include "Platform/SignIn/SingleInstance.h"
#include "Support/Log.h"
#include "Support/Texts.h"

TALVO_LOG_CATEGORY(lcSignInShell, "SignIn")

namespace talvo::desk {

namespace {

// The registration, or the fallback one with the reason it had to stand in
// (and that reason in Italian, for the log).
struct LoadedRegistration {
    auth::KindeConfiguration configuration;
    // Set only when the fallback stands in; the constructor takes its presence as the sign of
    // that.
    std::optional<QString> error;
    QString loggedError;
};

LoadedRegistration loadRegistration(const SignInShell::Setup& setup)
{
    try {
        return {auth::KindeConfiguration::load(setup.configurationFolder, setup.configurationName), std::nullopt, {}};
    } catch (const auth::AuthError& error) {
        // The text without a locale is kept for the user, the Italian one for the log.
        return {auth::KindeConfiguration::fallback(setup.productionIssuer), error.description(),
                error.description(QLocale::Italian)};
    } catch (const std::exception& error) {
        // Other exceptions have a single text, which serves both the user and the log.
        return {auth::KindeConfiguration::fallback(setup.productionIssuer), QString::fromUtf8(error.what()),
                QString::fromUtf8(error.what())};
    }
}

} // namespace

SignInShell::SignInShell(Setup setup, QNetworkAccessManager& network, QObject* parent) : QObject(parent)
{
    LoadedRegistration registration = loadRegistration(setup);
    configuration_ = std::move(registration.configuration);
    // Only the configuration and the error are moved out; loggedError stays behind for the warning
    // below.
    configurationError_ = std::move(registration.error);
    // The user reads only that sign-in is not set up; how to set it up is for
    // whoever builds or installs the app.
    if (configurationError_)
        qCWarning(lcSignInShell,
                  "Configurazione di accesso non leggibile, uso quella di riserva: %s. Reinstalla l'app o "
                  "ricompilala con cmake -DTALVO_KINDE_CLIENT_ID=<ID client>",
                  qUtf8Printable(registration.loggedError));
    else if (!configuration_.hasClientId())
        qCWarning(lcSignInShell,
                  "Build senza ID client presso il provider di identità: l'accesso è disattivato. Configurala con "
                  "cmake -DTALVO_KINDE_CLIENT_ID=<ID client> (la registrazione dell'app presso il provider) e "
                  "ricompila");

    if (setup.keychain) {
        tokens_ = std::make_unique<auth::KeychainTokenStore>(*setup.keychain, setup.keychainService);
    } else {
        qCWarning(lcSignInShell, "Nessun portachiavi sul desktop: l'accesso vale solo per questa sessione");
        tokens_ = std::make_unique<auth::SessionTokenStore>();
    }

    auth::KindeTokenServiceOptions options;
    options.clock = setup.clock;
    auto service = std::make_shared<auth::KindeTokenService>(configuration_, network, *tokens_, options);
    // The service above was given *tokens_, and the store below gets the service and *browser_, so
    // the order is tokens, service, browser, store. Only the opener is moved out of the setup,
    // whose clock is still needed after this.
    browser_ = std::make_unique<platform::BrowserSignIn>(std::move(setup.opener), *setup.clock);
    store_ = std::make_unique<auth::DesktopAuthStore>(std::move(service), *browser_, *setup.clock);
    if (configurationError_) {
        const QString file = auth::KindeConfiguration::filePath(setup.configurationFolder, setup.configurationName);
        // The message is the file's path, a colon and the reason. Its kind is what makes
        // signInMenuText() choose the registration text and not the client id one.
        store_->refuseSignIns(
            auth::AuthError(auth::AuthError::Kind::unreadableRegistration,
                            QDir::toNativeSeparators(file) + QStringLiteral(": ") + *configurationError_));
    }
}

QString SignInShell::signInMenuText() const
{
    const std::optional<auth::AuthError> refusal = store_->signInRefusal();
    if (!refusal)
        return text("auth.menu.signIn");
    if (refusal->kind() == auth::AuthError::Kind::missingClientId)
        return text("auth.menu.signInUnavailable.clientId");
    // Every refusal other than a missing client id ends here.
    return text("auth.menu.signInUnavailable.registration");
}

std::optional<QString> SignInShell::signInUnavailableReason() const
{
    const std::optional<auth::AuthError> refusal = store_->signInRefusal();
    return refusal ? std::optional<QString>(refusal->description()) : std::nullopt;
}

SignInShell::~SignInShell()
{
    // The store's flows wait on the browser and the token service: end them first.
    store_.reset();
    // The tokens are not reset here: as a member they go after this body, once the store and the
    // browser are gone.
    browser_.reset();
}

bool SignInShell::handleMessage(const QString& message)
{
    const QString prefix = QLatin1String(platform::SingleInstance::openPrefix);
    if (!message.startsWith(prefix))
        return false;
    // For "open <address>" this parses what follows the prefix, while "reopen" has already
    // returned false above. Strict mode rejects a malformed address instead of repairing it, and
    // an empty remainder is not valid either.
    const QUrl address(message.mid(prefix.size()), QUrl::StrictMode);
    if (!address.isValid())
        return false;
    return browser_->deliver(address);
}

} // namespace talvo::desk

#include "moc_SignInShell.cpp"
