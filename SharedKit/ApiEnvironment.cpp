#include "SharedKit/ApiEnvironment.h"

#include "BuildInfo.h"

#include <string_view>

namespace talvo::sharedkit {

namespace {

// The companion apps talk to the service that "API_BASE_URL" names in the
// desktop app too: the legacy side of each built-in backend pair. Its origins
// are build values; one that is not a bare https origin would never compare
// equal to a configured one, so refuse to build.
constexpr bool isBareHttpsOrigin(std::string_view text)
{
    constexpr std::string_view scheme = "https://";
    if (!text.starts_with(scheme))
        return false;
    const std::string_view rest = text.substr(scheme.size());
    return !rest.empty() && rest.find_first_of("/?#@ \t\r\n") == std::string_view::npos;
}

static_assert(isBareHttpsOrigin(build::originProductionLegacy),
              "TALVO_ORIGIN_PRODUCTION_LEGACY must be https://host[:port]");
static_assert(isBareHttpsOrigin(build::originBetaLegacy), "TALVO_ORIGIN_BETA_LEGACY must be https://host[:port]");

QUrl builtInOrigin(const char* text)
{
    const QUrl url(QString::fromUtf8(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        qFatal("Origine del servizio non valida nella configurazione di build: %s", text);
    return url;
}

// The host as the URL parser reports it (Qt's is already lower-cased); an
// empty host counts as none.
std::optional<QString> hostOf(const QUrl& url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

} // namespace

const QUrl& ApiEnvironment::production()
{
    static const QUrl origin = builtInOrigin(build::originProductionLegacy);
    return origin;
}

const QUrl& ApiEnvironment::beta()
{
    static const QUrl origin = builtInOrigin(build::originBetaLegacy);
    return origin;
}

QUrl ApiEnvironment::baseURL(const ConfigurationLookup& configuration)
{
    const QVariant stored = configuration ? configuration(QString::fromLatin1(baseUrlKey)) : QVariant();
    // Only text counts: a number or a Boolean under the key reads like no key.
    if (stored.typeId() != QMetaType::QString)
        return production();
    const QString text = stored.toString();
    if (text.isEmpty())
        return production();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return production();
    return url;
}

bool ApiEnvironment::isCustomEnvironment(const ConfigurationLookup& configuration)
{
    return hostOf(baseURL(configuration)) != hostOf(production());
}

QString ApiEnvironment::displayHost(const ConfigurationLookup& configuration)
{
    const QUrl url = baseURL(configuration);
    return hostOf(url).value_or(url.toString(QUrl::FullyEncoded));
}

std::optional<QString> ApiEnvironment::environmentBadge(const ConfigurationLookup& configuration)
{
    const QUrl url = baseURL(configuration);
    const std::optional<QString> host = hostOf(url);
    if (host == hostOf(production()))
        return std::nullopt;
    if (!host)
        return QStringLiteral("?");
    if (host == hostOf(beta()))
        return QStringLiteral("BETA");
    return host->toUpper();
}

} // namespace talvo::sharedkit
