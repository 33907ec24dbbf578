#include "BackendRouting/BackendPair.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace talvo::routing {

void PrintTo(const BackendPair& pair, std::ostream* os)
{
    *os << "{new " << pair.newBackend.toString().toStdString() << ", legacy " << pair.legacy.toString().toStdString()
        << "}";
}

void PrintTo(BackendKind kind, std::ostream* os) { *os << rawValue(kind).toStdString(); }

namespace {

// The deployment decides the hosts, so every variant below is derived from them.
QString builtIn(const char* origin) { return QString::fromUtf8(origin); }
const QString productionNew = builtIn(build::originProductionNew);
const QString productionLegacy = builtIn(build::originProductionLegacy);
const QString betaNew = builtIn(build::originBetaNew);
const QString betaLegacy = builtIn(build::originBetaLegacy);

QString withPort(const QString& origin, int port)
{
    QUrl url(origin);
    url.setPort(port);
    return url.toString();
}
QString withHttp(const QString& origin)
{
    QUrl url(origin);
    url.setScheme(QStringLiteral("http"));
    return url.toString();
}
QString upperCased(const QString& origin) { return origin.toUpper(); }

class BackendPairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(BackendPair::production(), BackendPair::beta()) << "le coppie predefinite devono essere distinte";
        ASSERT_NE(*BackendPair::normalizedOrigin(betaLegacy), *BackendPair::normalizedOrigin(productionLegacy));
    }
};

TEST(BackendKind, wireTexts)
{
    EXPECT_EQ(rawValue(BackendKind::newBackend), QStringLiteral("new"));
    EXPECT_EQ(rawValue(BackendKind::legacy), QStringLiteral("legacy"));
    for (const BackendKind kind : allBackendKinds)
        EXPECT_EQ(backendKindFromRawValue(rawValue(kind)), kind);
    for (const char* text : {"New", "LEGACY", "", " new", "legacy ", "old"})
        EXPECT_EQ(backendKindFromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(allBackendKinds[0], BackendKind::newBackend);
}

TEST(BackendOrigin, normalisation)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QString> expected;
    };
    const std::optional<QString> none;
    const Case cases[] = {
        {none, none},
        {QString(), none},
        {QStringLiteral(" \t\n "), none},
        {QStringLiteral("https://crm.example.com"), QStringLiteral("https://crm.example.com")},
        {QStringLiteral("HTTPS://CRM.Example.COM"), QStringLiteral("https://crm.example.com")},
        {QStringLiteral("HTTPS://CRM.Example.COM:443/api/v1?x=1#top"), QStringLiteral("https://crm.example.com")},
        {QStringLiteral("https://user:secret@crm.example.com/"), QStringLiteral("https://crm.example.com")},
        {QStringLiteral("  https://crm.example.com/\n"), QStringLiteral("https://crm.example.com")},
        {QStringLiteral("https://crm.example.com:8443/path"), QStringLiteral("https://crm.example.com:8443")},
        {QStringLiteral("https://[2001:DB8::1]:443"), QStringLiteral("https://[2001:db8::1]")},
        {QStringLiteral("http://crm.example.com"), none},
        {QStringLiteral("ftp://crm.example.com"), none},
        {QStringLiteral("crm.example.com"), none},
        {QStringLiteral("https://"), none},
        {QStringLiteral("https:crm.example.com"), none},
        {QStringLiteral("https://crm example.com"), none},
        {QStringLiteral("https://crm.example.com:99999"), none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackendPair::normalizedOrigin(c.text), c.expected)
            << c.text.value_or(QStringLiteral("<nil>")).toStdString();
}

TEST_F(BackendPairTest, builtInPairsComeFromTheBuildConfiguration)
{
    const auto normalized = [](const QString& origin) { return BackendPair::normalizedOrigin(origin); };
    EXPECT_EQ(BackendPair::production().originString(BackendKind::newBackend), normalized(productionNew));
    EXPECT_EQ(BackendPair::production().originString(BackendKind::legacy), normalized(productionLegacy));
    EXPECT_EQ(BackendPair::beta().originString(BackendKind::newBackend), normalized(betaNew));
    EXPECT_EQ(BackendPair::beta().originString(BackendKind::legacy), normalized(betaLegacy));
    EXPECT_EQ(BackendPair::all(), (QList<BackendPair>{BackendPair::production(), BackendPair::beta()}));
    EXPECT_EQ(&BackendPair::production().url(BackendKind::legacy), &BackendPair::production().legacy);
}

TEST_F(BackendPairTest, configurationSelectsABuiltInPair)
{
    const std::optional<QString> none;
    struct Case {
        const char* name;
        std::optional<QString> newOrigin;
        std::optional<QString> legacyOrigin;
        const BackendPair& expected;
    };
    const Case cases[] = {
        {"nothing configured", none, none, BackendPair::production()},
        {"production legacy alone", none, productionLegacy, BackendPair::production()},
        {"beta legacy alone", none, betaLegacy, BackendPair::beta()},
        {"beta legacy and beta new", betaNew, betaLegacy, BackendPair::beta()},
        {"beta legacy with production new", productionNew, betaLegacy, BackendPair::production()},
        {"production legacy with beta new", betaNew, productionLegacy, BackendPair::production()},
        {"blank new counts as absent", QStringLiteral("  "), betaLegacy, BackendPair::beta()},
        {"unparsable new counts as absent", QStringLiteral("not a url"), betaLegacy, BackendPair::beta()},
        {"surrounding white space", QStringLiteral(" \t") + betaNew + QStringLiteral("\n"),
         QStringLiteral("\n ") + betaLegacy + QStringLiteral(" \t"), BackendPair::beta()},
        {"upper-case scheme and host", upperCased(betaNew), upperCased(betaLegacy), BackendPair::beta()},
        {"legacy with a path and query", none, betaLegacy + QStringLiteral("/api/v1?next=1"), BackendPair::beta()},
        {"legacy with port 443 written out", none, withPort(betaLegacy, 443), BackendPair::beta()},
        {"legacy over http", none, withHttp(betaLegacy), BackendPair::production()},
        {"legacy on another port", none, withPort(betaLegacy, 8443), BackendPair::production()},
        {"new on another port", withPort(betaNew, 8443), betaLegacy, BackendPair::production()},
        {"new given as legacy", none, betaNew, BackendPair::production()},
        {"unknown legacy", none, QStringLiteral("https://crm.example.com"), BackendPair::production()},
        {"blank legacy", betaNew, QStringLiteral(" "), BackendPair::production()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackendPair::fromConfiguration(c.newOrigin, c.legacyOrigin), c.expected) << c.name;
}

TEST_F(BackendPairTest, kindOfAnOrigin)
{
    const BackendPair& pair = BackendPair::production();
    EXPECT_EQ(pair.kind(productionNew), BackendKind::newBackend);
    EXPECT_EQ(pair.kind(upperCased(productionLegacy) + QStringLiteral("/transcripts/42")), BackendKind::legacy);
    EXPECT_EQ(pair.kind(withPort(productionLegacy, 443)), BackendKind::legacy);
    EXPECT_EQ(pair.kind(std::nullopt), std::nullopt);
    EXPECT_EQ(pair.kind(QString()), std::nullopt);
    EXPECT_EQ(pair.kind(withHttp(productionNew)), std::nullopt);
    EXPECT_EQ(pair.kind(withPort(productionNew, 8443)), std::nullopt);
    EXPECT_EQ(pair.kind(betaNew), std::nullopt);
    EXPECT_EQ(BackendPair::beta().kind(betaLegacy), BackendKind::legacy);
}

TEST_F(BackendPairTest, containsComparesOriginsOnly)
{
    const BackendPair& pair = BackendPair::production();
    EXPECT_TRUE(pair.contains(QUrl(productionNew + QStringLiteral("/api/copilot/status"))));
    EXPECT_TRUE(pair.contains(QUrl(upperCased(productionLegacy))));
    EXPECT_FALSE(pair.contains(QUrl(withHttp(productionNew))));
    EXPECT_FALSE(pair.contains(QUrl(withPort(productionNew, 8443))));
    EXPECT_FALSE(pair.contains(QUrl(betaNew)));
    EXPECT_FALSE(pair.contains(QUrl()));
}

TEST(BackendPairOriginString, fallsBackToTheAbsoluteText)
{
    const BackendPair pair{QUrl(QStringLiteral("HTTPS://CRM.Example.com:443/")),
                           QUrl(QStringLiteral("http://old.example.com/x"))};
    EXPECT_EQ(pair.originString(BackendKind::newBackend), QStringLiteral("https://crm.example.com"));
    EXPECT_EQ(pair.originString(BackendKind::legacy), QStringLiteral("http://old.example.com/x"));
    // A side that does not normalise is never matched, not even by its own text.
    EXPECT_EQ(pair.kind(QStringLiteral("http://old.example.com/x")), std::nullopt);
    EXPECT_EQ(pair.kind(QStringLiteral("https://crm.example.com/deals")), BackendKind::newBackend);
}

} // namespace
} // namespace talvo::routing
