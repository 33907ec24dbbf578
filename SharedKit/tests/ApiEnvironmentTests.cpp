/*
 * Checks how the API origin, the host shown for it and the environment badge follow from one
 * configuration key, API_BASE_URL. A map of values is wrapped as a lookup callback, and the same
 * callback goes to four functions, so that origin, custom flag, display host and badge are seen to
 * agree on each input. Expected production and beta values are taken from the build constants
 * instead of being repeated as text.
 */
#include "SharedKit/ApiEnvironment.h"

#include "BuildInfo.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace talvo::sharedkit {
namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after the argument is gone.
// A key that is not in the map gives an invalid QVariant, which is what the "no key" case feeds
// in.
ConfigurationLookup configuration(const QVariantMap& values)
{
    return [values](const QString& key) { return values.value(key); };
}

QString productionHost() { return QUrl(QString::fromUtf8(build::originProductionLegacy)).host(); }
QString betaHost() { return QUrl(QString::fromUtf8(build::originBetaLegacy)).host(); }

TEST(ApiEnvironmentTest, BuiltInOriginsAreBareHttpsOriginsOnDifferentHosts)
{
    for (const QUrl& origin : {ApiEnvironment::production(), ApiEnvironment::beta()}) {
        EXPECT_EQ(origin.scheme(), u"https") << origin.toString().toStdString();
        EXPECT_FALSE(origin.host().isEmpty());
        // A trailing slash would already make the path "/" and fail here. The origin has to be
        // bare because other code appends paths such as "/card/..." directly to its text.
        EXPECT_TRUE(origin.path().isEmpty());
    }
    EXPECT_NE(ApiEnvironment::production().host(), ApiEnvironment::beta().host());
    EXPECT_EQ(ApiEnvironment::production().host(), productionHost());
}

TEST(ApiEnvironmentTest, OverrideDecidesOriginHostAndBadge)
{
    const QString production = QString::fromUtf8(build::originProductionLegacy);
    // A missing key, a number, a Boolean, empty text and a URL with a space in its host all fall
    // back to production. Whether an override is custom depends on the host alone: production with
    // ":8443/api" changes the base URL but stays not custom and has no badge.
    const struct {
        const char* name;
        QVariantMap values;
        QString baseURL;
        bool custom;
        QString displayHost;
        // Nothing for the production host, "BETA" for the beta host, otherwise the host in
        // capitals. "word" parses as a relative path without a host, so its badge is "?" while the
        // display host falls back to the text itself.
        std::optional<QString> badge;
    } cases[] = {
        {"no key", {}, production, false, productionHost(), std::nullopt},
        {"a number", {{"API_BASE_URL", 42}}, production, false, productionHost(), std::nullopt},
        {"a Boolean", {{"API_BASE_URL", true}}, production, false, productionHost(), std::nullopt},
        {"empty text", {{"API_BASE_URL", QString()}}, production, false, productionHost(), std::nullopt},
        {"text that is no URL",
         {{"API_BASE_URL", QStringLiteral("https://exa mple.com")}},
         production,
         false,
         productionHost(),
         std::nullopt},
        {"another key only",
         {{"API_BASE_URL_NEW", QStringLiteral("http://localhost:3000")}},
         production,
         false,
         productionHost(),
         std::nullopt},
        {"production with port and path",
         {{"API_BASE_URL", production + QStringLiteral(":8443/api")}},
         production + QStringLiteral(":8443/api"),
         false,
         productionHost(),
         std::nullopt},
        {"beta",
         {{"API_BASE_URL", QString::fromUtf8(build::originBetaLegacy)}},
         QString::fromUtf8(build::originBetaLegacy),
         true,
         betaHost(),
         QStringLiteral("BETA")},
        {"localhost",
         {{"API_BASE_URL", QStringLiteral("http://localhost:3000")}},
         QStringLiteral("http://localhost:3000"),
         true,
         QStringLiteral("localhost"),
         QStringLiteral("LOCALHOST")},
        {"another host",
         {{"API_BASE_URL", QStringLiteral("https://staging.example.com")}},
         QStringLiteral("https://staging.example.com"),
         true,
         QStringLiteral("staging.example.com"),
         QStringLiteral("STAGING.EXAMPLE.COM")},
        {"a bare word",
         {{"API_BASE_URL", QStringLiteral("word")}},
         QStringLiteral("word"),
         true,
         QStringLiteral("word"),
         QStringLiteral("?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigurationLookup lookup = configuration(c.values);
        EXPECT_EQ(ApiEnvironment::baseURL(lookup), QUrl(c.baseURL));
        EXPECT_EQ(ApiEnvironment::isCustomEnvironment(lookup), c.custom);
        EXPECT_EQ(ApiEnvironment::displayHost(lookup), c.displayHost);
        EXPECT_EQ(ApiEnvironment::environmentBadge(lookup), c.badge);
    }
}

TEST(ApiEnvironmentTest, WithoutAConfigurationTheProductionOriginIsUsed)
{
    // A default-constructed lookup is not the same as configuration({}), which has a callback that
    // finds nothing. Both have to end at production without a badge.
    EXPECT_EQ(ApiEnvironment::baseURL(ConfigurationLookup()), ApiEnvironment::production());
    EXPECT_EQ(ApiEnvironment::environmentBadge(ConfigurationLookup()), std::nullopt);
}

} // namespace
} // namespace talvo::sharedkit
