/*
 * Follows a public card from a person's name to a link and back. Names become suggested handles, a
 * handle with an optional event code becomes a URL, and a URL is taken apart into handle and event
 * code again. Building and reading are checked against each other, so a change to the escaping or
 * trimming on one side must be matched on the other. Expected links start from the production
 * origin, whatever host the build sets.
 */
#include "SharedKit/ApiEnvironment.h"
#include "SharedKit/PublicCard.h"

#include <gtest/gtest.h>

namespace talvo::sharedkit {
namespace {

// The tests append "/card/..." to this text, which gives a correct link only while the origin has
// no trailing slash.
QString origin() { return ApiEnvironment::production().toString(); }

TEST(CardHandleSuggestionTest, SuggestsFromNames)
{
    // Accented letters lose their mark, while characters with no plain base letter, such as ß and
    // Œ, count as separators. A run of separators becomes one dash and dashes at the ends go: in
    // "Weiß Œuvre" the run "ß Œ" gives the single dash of "wei-uvre". Results under three
    // characters and reserved words give nothing. Longer ones are cut to 30 characters, so 40
    // letters come back as 30, and a dash left at the cut is dropped, leaving 29.
    const struct {
        const char* name;
        std::optional<QString> expected;
    } cases[] = {
        {"José Müller", QStringLiteral("jose-muller")},
        {"  Ana \n", QStringLiteral("ana")},
        {"3M Italia S.p.A.", QStringLiteral("3m-italia-s-p-a")},
        {"Al", std::nullopt},
        {"Support", std::nullopt},
        {"Me", std::nullopt},
        {"QUENTA", std::nullopt},
        {"王小明", std::nullopt},
        {"Weiß Œuvre", QStringLiteral("wei-uvre")},
        {"ß Œ", std::nullopt},
        {"Ana--Maria__Rossi", QStringLiteral("ana-maria-rossi")},
        {"Zoë Saldaña-Nuñez", QStringLiteral("zoe-saldana-nunez")},
        {"Abcdefghijabcdefghijabcdefghijabcdefghij", QStringLiteral("abcdefghijabcdefghijabcdefghij")},
        // The 30th character would be the dash between the two words.
        {"Abcdefghijabcdefghijabcdefghi Rossi", QStringLiteral("abcdefghijabcdefghijabcdefghi")},
        {"", std::nullopt},
        {"---", std::nullopt},
        {"Ana 😀 Bo", QStringLiteral("ana-bo")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardHandleSuggestion::suggest(QString::fromUtf8(c.name)), c.expected);
    }
}

TEST(CardHandleSuggestionTest, ReservedHandlesAreLowerCaseWords)
{
    // The exact size is fixed here, so adding or removing a reserved handle means changing this
    // number as well.
    EXPECT_EQ(CardHandleSuggestion::reserved().size(), 49);
    for (const QString& handle : CardHandleSuggestion::reserved()) {
        // Suggestions come out in lower case, so an entry with a capital letter would never equal
        // one and would reserve nothing.
        EXPECT_EQ(handle, handle.toLower());
        EXPECT_EQ(CardHandleSuggestion::suggest(handle), std::nullopt) << handle.toStdString();
        // One more letter must lift the refusal, which shows that whole handles are compared and
        // not prefixes. The length test covers the minimum of three: a two-letter entry plus "x"
        // has three characters and is accepted, a one-letter entry would still be too short.
        EXPECT_EQ(CardHandleSuggestion::suggest(handle + QStringLiteral("x")).has_value(), handle.size() + 1 >= 3)
            << "no neighbour of a reserved handle is refused: " << handle.toStdString();
    }
}

TEST(PublicCardHostTest, BuildsCardLinks)
{
    // The handle is trimmed first, and a blank one gives no URL even with an event code. Reserved
    // characters are escaped, so "a/b?c#d" stays one path segment instead of starting a query or
    // fragment. An empty event code differs from none: it still writes "?e=".
    const struct {
        const char* handle;
        std::optional<const char*> eventCode;
        std::optional<QString> expected; // after the origin
    } cases[] = {
        {" \n mario-rossi \t", std::nullopt, QStringLiteral("/card/mario-rossi")},
        {"   ", std::nullopt, std::nullopt},
        {"", "expo", std::nullopt},
        {"a/b?c#d", std::nullopt, QStringLiteral("/card/a%2Fb%3Fc%23d")},
        {"mario-rossi", "expo24", QStringLiteral("/card/mario-rossi?e=expo24")},
        {"mario-rossi", "a&b=c d", QStringLiteral("/card/mario-rossi?e=a%26b%3Dc%20d")},
        {"mario-rossi", "", QStringLiteral("/card/mario-rossi?e=")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        const QString handle = QString::fromUtf8(c.handle);
        // Without a code the one-argument call is used, so that form is covered too.
        const std::optional<QUrl> url = c.eventCode ? PublicCardHost::cardURL(handle, QString::fromUtf8(*c.eventCode))
                                                    : PublicCardHost::cardURL(handle);
        ASSERT_EQ(url.has_value(), c.expected.has_value());
        if (!url)
            continue;
        // The fully encoded form is compared because QUrl's default text shows some escapes
        // decoded, such as %20 as a space, and would not match the expected link.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), origin() + *c.expected);
        EXPECT_TRUE(PublicCardHost::isCardURL(*url));
        EXPECT_EQ(PublicCardHost::handle(*url), handle.trimmed()) << "the handle reads back";
        // An empty code is written as "?e=" but reads back as nothing, so it is left out of the
        // round trip. The first star opens the optional, the second reads the first character of
        // the text.
        if (c.eventCode && **c.eventCode != '\0') {
            EXPECT_EQ(PublicCardHost::eventCode(*url), QString::fromUtf8(*c.eventCode));
        }
    }
}

TEST(PublicCardHostTest, RecognisesCardLinks)
{
    const QString host = PublicCardHost::host();
    // A card link needs https, the whole host in any letter case, and "card" as the first path
    // segment with something after it. A host that merely begins with the right name is refused,
    // as is "/cards/". Later segments and the fragment are ignored. The two answers can differ:
    // "/card/%20" is a card link, but its handle is blank after trimming and so absent.
    const struct {
        QString url;
        bool isCard;
        std::optional<QString> handle;
        // The first "e" parameter wins, is trimmed, and counts as absent when blank or without a
        // value. The name is case-sensitive, so "E=abc" is ignored, and a URL that is no card link
        // yields no code even with "?e=abc".
        std::optional<QString> eventCode;
    } cases[] = {
        {QStringLiteral("https://%1/card/mario-rossi").arg(host), true, QStringLiteral("mario-rossi"), std::nullopt},
        {QStringLiteral("https://%1/card/mario-rossi").arg(host.toUpper()), true, QStringLiteral("mario-rossi"),
         std::nullopt},
        {QStringLiteral("https://%1/card/mario-rossi/extra/parts#top").arg(host), true, QStringLiteral("mario-rossi"),
         std::nullopt},
        {QStringLiteral("http://%1/card/mario-rossi").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1/").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1/card/").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1/cards/mario-rossi").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://evil.example/card/mario-rossi"), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1.evil.example/card/mario-rossi").arg(host), false, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1/card/%20").arg(host), true, std::nullopt, std::nullopt},
        {QStringLiteral("https://%1/card/mario%20rossi").arg(host), true, QStringLiteral("mario rossi"), std::nullopt},
        {QStringLiteral("https://%1/card/mario-rossi?e=%20abc%20").arg(host), true, QStringLiteral("mario-rossi"),
         QStringLiteral("abc")},
        {QStringLiteral("https://%1/card/mario-rossi?x=1&e=").arg(host), true, QStringLiteral("mario-rossi"),
         std::nullopt},
        {QStringLiteral("https://%1/card/mario-rossi?e=first&e=second").arg(host), true, QStringLiteral("mario-rossi"),
         QStringLiteral("first")},
        {QStringLiteral("https://%1/card/mario-rossi?e").arg(host), true, QStringLiteral("mario-rossi"), std::nullopt},
        {QStringLiteral("https://%1/card/mario-rossi?E=abc").arg(host), true, QStringLiteral("mario-rossi"),
         std::nullopt},
        {QStringLiteral("https://%1/other/mario-rossi?e=abc").arg(host), false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const QUrl url(c.url);
        EXPECT_EQ(PublicCardHost::isCardURL(url), c.isCard);
        EXPECT_EQ(PublicCardHost::handle(url), c.handle);
        EXPECT_EQ(PublicCardHost::eventCode(url), c.eventCode);
    }
}

TEST(PublicCardHostTest, CardsLiveOnTheProductionOrigin)
{
    EXPECT_EQ(PublicCardHost::origin(), ApiEnvironment::production());
    // The host is expected in lower case, the form in which QUrl reports a parsed host, so that
    // the link with an upper-case host above is still recognised.
    EXPECT_EQ(PublicCardHost::host(), ApiEnvironment::production().host().toLower());
}

} // namespace
} // namespace talvo::sharedkit
