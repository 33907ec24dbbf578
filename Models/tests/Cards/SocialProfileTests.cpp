/*
 * Checks how a social profile is read, turned from a typed handle or address into a web address,
 * listed, merged and displayed. normalizedURL is the base of the cleaning tests: input it refuses
 * gives no address, and the list functions then drop the entry. Decoding is looser, since it keeps
 * any text as the url, so linkURL checks the address again before it is opened. The expected hosts
 * come from CardServiceDomains, which keeps the rows in step with the code.
 */
#include "Models/Cards/ServiceDomains.h"
#include "Models/Contacts/SocialProfile.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <optional>
#include <vector>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

QString on(const char* domain, const QString& path) { return QStringLiteral("https://") + domain + path; }

} // namespace

TEST(SocialProfiles, NormalisedAddressesOfHandlesAndAddresses)
{
    using N = SocialNetwork;
    struct Row {
        N network;
        QString input;
        std::optional<QString> address;
    };
    // An at sign marks a handle, so "@mario.rossi" goes under the service, while "mario.rossi"
    // with its dot is read as a host. The network other has no place for handles. A handle may
    // have 100 characters and an address 500: the prefix takes 20, so 480 more pass and 481 do
    // not. The scheme is put in lower case or added when missing. Ports, logins, other schemes and
    // hosts without a dot are refused. Accents are refused in a handle but encoded in a host.
    const std::vector<Row> rows{
        {N::instagram, "@mario.rossi", on(CardServiceDomains::instagram, "/mario.rossi")},
        {N::tiktok, "mario", on(CardServiceDomains::tiktok, "/@mario")},
        {N::youtube, "@canale", on(CardServiceDomains::youtube, "/@canale")},
        {N::github, " octo-cat ", on(CardServiceDomains::github, "/octo-cat")},
        {N::x, "mario.rossi", QString("https://mario.rossi")},
        {N::other, "@mario", std::nullopt},
        {N::instagram, "mario rossi", std::nullopt},
        {N::instagram, "", std::nullopt},
        {N::instagram, " \n ", std::nullopt},
        {N::other, "https://example.com/" + QString(481, u'a'), std::nullopt},
        {N::other, "https://example.com/" + QString(480, u'a'), "https://example.com/" + QString(480, u'a')},
        {N::facebook, "ftp://facebook.com/mario", std::nullopt},
        {N::facebook, "javascript:alert(1)", std::nullopt},
        {N::facebook, "HTTPS://facebook.com/mario", QString("https://facebook.com/mario")},
        {N::other, "//example.com/mario", QString("https://example.com/mario")},
        {N::other, "example.com:8080/mario", std::nullopt},
        {N::other, "https://user:pw@example.com/mario", std::nullopt},
        {N::other, "https://localhost/mario", std::nullopt},
        {N::instagram, QString(101, u'a'), std::nullopt},
        {N::instagram, QString(100, u'a'), on(CardServiceDomains::instagram, "/" + QString(100, u'a'))},
        {N::instagram, QString::fromUtf8("màrio"), std::nullopt},
        {N::instagram, QString::fromUtf8("màrio.it"), QString("https://xn--mrio-0na.it")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SocialProfileRules::normalizedURL(row.network, row.input), row.address) << row.input.toStdString();

    EXPECT_EQ(profileURL(SocialNetwork::other, "mario"), std::nullopt);
    EXPECT_EQ(SocialProfileRules::safeURL(" https://example.com/a "), QUrl("https://example.com/a"));
    EXPECT_EQ(SocialProfileRules::safeURL("https://example/a"), std::nullopt);
}

TEST(SocialProfiles, NetworksFallBackToOther)
{
    // Unknown text becomes other, but a network that is not text at all is an error, as is a
    // missing url.
    EXPECT_EQ(decode<SocialProfile>(R"({"network":"myspace","url":"u"})").network, SocialNetwork::other);
    EXPECT_EQ(decode<SocialProfile>(R"({"network":"github","url":"u","label":null})"),
              (SocialProfile{SocialNetwork::github, "u", std::nullopt}));
    decodeFailure<SocialProfile>(R"({"network":3,"url":"u"})");
    decodeFailure<SocialProfile>(R"({"network":"x"})");
    EXPECT_EQ(caseFromWire<SocialNetwork>("GitHub"), std::nullopt);
    EXPECT_EQ(allCases<SocialNetwork>().size(), 7);
    // Encoding does not clean: an empty label is written and differs from no label. Turning blank
    // labels into none is the work of normalized.
    const SocialProfile labelled{SocialNetwork::x, "https://x.com/m", QString("")};
    EXPECT_EQ(encodeJson(labelled), R"({"network":"x","url":"https://x.com/m","label":""})");
    EXPECT_NE(labelled, (SocialProfile{SocialNetwork::x, "https://x.com/m", std::nullopt}));
}

TEST(SocialProfiles, CleanAndMergeLists)
{
    using N = SocialNetwork;
    // The second entry names the same profile as the first, with another network, capitals in the
    // host and a final slash; the first one wins. The third has a blank in its handle and is
    // dropped, which leaves two.
    const QList<SocialProfile> typed{
        {N::instagram, "@mario", QString("  personale ")},
        {N::other, "https://INSTAGRAM.com/mario/", std::nullopt},
        {N::x, "bad handle", std::nullopt},
        {N::github, "mario", QString("   ")},
    };
    const QList<SocialProfile> cleaned = SocialProfileRules::normalized(typed);
    ASSERT_EQ(cleaned.size(), 2);
    EXPECT_EQ(cleaned[0],
              (SocialProfile{N::instagram, on(CardServiceDomains::instagram, "/mario"), QString("personale")}));
    EXPECT_EQ(cleaned[1].label, std::nullopt);

    QList<SocialProfile> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append({N::other, QString("https://example.com/p%1").arg(i), std::nullopt});
    EXPECT_EQ(SocialProfileRules::normalized(eleven).size(), 10);

    // A new profile replaces the one of the same network in its place, so instagram stays at index
    // 1, and a new network is added at the end.
    const QList<SocialProfile> existing{{N::x, "m", std::nullopt}, {N::instagram, "old", std::nullopt}};
    const auto merged = SocialProfileRules::merged(
        existing, {{N::instagram, "new", std::nullopt}, {N::other, "https://example.com/m", std::nullopt}});
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[1].url, on(CardServiceDomains::instagram, "/new"));
    EXPECT_EQ(merged[2].network, N::other);
    EXPECT_EQ(SocialProfileRules::merged(std::nullopt, {{N::other, "https://example.com/m", std::nullopt}}).size(), 1);
}

TEST(SocialProfiles, DisplayTextAndLink)
{
    struct Row {
        SocialProfile profile;
        QString shown;
    };
    const std::vector<Row> rows{
        {{SocialNetwork::x, "https://x.com/mario", QString(" Mario ")}, " Mario "},
        {{SocialNetwork::x, "https://x.com/mario", QString("   ")}, "@mario"},
        {{SocialNetwork::tiktok, "https://tiktok.com/@mario/", std::nullopt}, "@mario"},
        {{SocialNetwork::other, "https://www.example.com", std::nullopt}, "example.com"},
        {{SocialNetwork::other, "not a url", std::nullopt}, "not a url"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.profile.displayText(), row.shown) << row.profile.url.toStdString();
    EXPECT_EQ((SocialProfile{SocialNetwork::x, "javascript:alert(1)", std::nullopt}).linkURL(), std::nullopt);
    EXPECT_EQ((SocialProfile{SocialNetwork::x, "https://x.com/m", std::nullopt}).linkURL(), QUrl("https://x.com/m"));
}
