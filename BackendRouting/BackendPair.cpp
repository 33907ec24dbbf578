#include "BackendRouting/BackendPair.h"

#include "BuildInfo.h"

#include <string_view>

namespace talvo::routing {

namespace {

// The built-in origins come from the build configuration; a value with a path,
// a query or another scheme would silently never match, so refuse to build.
constexpr bool isBareHttpsOrigin(std::string_view text)
{
    constexpr std::string_view scheme = "https://";
    if (!text.starts_with(scheme))
        return false;
    const std::string_view rest = text.substr(scheme.size());
    return !rest.empty() && rest.find_first_of("/?#@ \t\r\n") == std::string_view::npos;
}

static_assert(isBareHttpsOrigin(build::originProductionNew), "TALVO_ORIGIN_PRODUCTION_NEW must be https://host[:port]");
static_assert(isBareHttpsOrigin(build::originProductionLegacy),
              "TALVO_ORIGIN_PRODUCTION_LEGACY must be https://host[:port]");
static_assert(isBareHttpsOrigin(build::originBetaNew), "TALVO_ORIGIN_BETA_NEW must be https://host[:port]");
static_assert(isBareHttpsOrigin(build::originBetaLegacy), "TALVO_ORIGIN_BETA_LEGACY must be https://host[:port]");

BackendPair builtInPair(const char* newOrigin, const char* legacyOrigin)
{
    return BackendPair{QUrl(QString::fromUtf8(newOrigin), QUrl::StrictMode),
                       QUrl(QString::fromUtf8(legacyOrigin), QUrl::StrictMode)};
}

constexpr int defaultHttpsPort = 443;

} // namespace

const BackendPair& BackendPair::production()
{
    static const BackendPair pair = builtInPair(build::originProductionNew, build::originProductionLegacy);
    return pair;
}

const BackendPair& BackendPair::beta()
{
    static const BackendPair pair = builtInPair(build::originBetaNew, build::originBetaLegacy);
    return pair;
}

const QList<BackendPair>& BackendPair::all()
{
    static const QList<BackendPair> pairs{production(), beta()};
    return pairs;
}

const QUrl& BackendPair::url(BackendKind kind) const { return kind == BackendKind::newBackend ? newBackend : legacy; }

QString BackendPair::originString(BackendKind kind) const
{
    const QString absolute = url(kind).toString(QUrl::FullyEncoded);
    return normalizedOrigin(absolute).value_or(absolute);
}

std::optional<BackendKind> BackendPair::kind(const std::optional<QString>& origin) const
{
    const std::optional<QString> normalized = normalizedOrigin(origin);
    if (!normalized)
        return std::nullopt;
    for (const BackendKind side : allBackendKinds)
        if (*normalized == originString(side))
            return side;
    return std::nullopt;
}

bool BackendPair::contains(const QUrl& url) const
{
    return url.isValid() && kind(url.toString(QUrl::FullyEncoded)).has_value();
}

std::optional<QString> BackendPair::normalizedOrigin(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return std::nullopt;

    // QUrl lower-cases scheme and host itself, and brackets an IPv6 host on output.
    QUrl origin = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (origin.port() == defaultHttpsPort)
        origin.setPort(-1);
    return origin.toString(QUrl::FullyEncoded);
}

const BackendPair& BackendPair::fromConfiguration(const std::optional<QString>& newOrigin,
                                                  const std::optional<QString>& legacyOrigin)
{
    const std::optional<QString> legacy = normalizedOrigin(legacyOrigin);
    if (!legacy)
        return production();

    const BackendPair* found = nullptr;
    for (const BackendPair& pair : all())
        if (normalizedOrigin(pair.legacy.toString(QUrl::FullyEncoded)) == legacy) {
            found = &pair;
            break;
        }
    if (!found)
        return production();

    const std::optional<QString> requestedNew = normalizedOrigin(newOrigin);
    if (!requestedNew)
        return *found;
    return normalizedOrigin(found->newBackend.toString(QUrl::FullyEncoded)) == requestedNew ? *found : production();
}

} // namespace talvo::routing
