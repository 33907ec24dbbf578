#include "Models/Links/CrmDeepLink.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

using namespace talvo::models;

namespace {

// Strict parsing turns a malformed literal into an invalid URL, where Qt's tolerant mode would
// repair it and the row would run on other input than it shows.
QUrl linkUrl(const char* text) { return QUrl(QString::fromUtf8(text), QUrl::StrictMode); }
// Returns an optional so that a table row can hold a value in one column and std::nullopt in the
// next.
std::optional<QString> someText(const char* text) { return QString::fromUtf8(text); }

} // namespace

// One trailing slash does not count: /deals/ opens the pipeline like /deals, and /deals/abc/ opens
// record abc. A second slash or a further segment gives no link. /companies is a record prefix
// without a screen of its own, so it yields a link only with an id behind it. Matching respects
// letter case, as /Deals shows.
TEST(CrmDeepLink, WebPathsMapThroughTheExactTableThenTheRecordPrefixes)
{
    struct Case {
        const char* path;
        // std::nullopt means that the path has no screen in the app.
        std::optional<QString> link;
    };
    // Query and fragment are cut off, so /report?week=2025-03-03 loses its week. An empty path
    // means home, yet ?x, which is empty only after that cut, gives nothing. A valid escape is
    // copied with its letter case, while a percent sign without two hex digits is data: 100%
    // becomes 100%25 and a%zz becomes a%25zz. One or two dots are refused even when escaped,
    // because URL resolution reads them as path steps; three dots are an ordinary id.
    const Case cases[] = {
        {"", QStringLiteral("quenta://home")},
        {"/", QStringLiteral("quenta://home")},
        {"/deals", QStringLiteral("quenta://pipeline")},
        {"/deals/", QStringLiteral("quenta://pipeline")},
        {"/deals/abc", QStringLiteral("quenta://deals/abc")},
        {"/deals/abc/", QStringLiteral("quenta://deals/abc")},
        {"/deals/abc/notes", std::nullopt},
        {"/deals//", std::nullopt},
        {"/contacts/42?tab=notes#top", QStringLiteral("quenta://contacts/42")},
        {"/contacts/42#top", QStringLiteral("quenta://contacts/42")},
        {"?x", std::nullopt},
        {"???", std::nullopt},
        {"#", std::nullopt},
        {"/companies", std::nullopt},
        {"/companies/c-1", QStringLiteral("quenta://companies/c-1")},
        {"/Deals", std::nullopt},
        {"/settings/invio", QStringLiteral("quenta://settings_sending")},
        {"/da-approvare", QStringLiteral("quenta://discovery")},
        {"/report?week=2025-03-03", QStringLiteral("quenta://weekly_report")},
        {"/comunicazioni", QStringLiteral("quenta://communications")},
        {"/onboarding/setup/", QStringLiteral("quenta://onboarding")},
        {"/interactions/i:7.b_c-d", QStringLiteral("quenta://interactions/i:7.b_c-d")},
        {"/conversations/x", QStringLiteral("quenta://conversations/x")},
        {"/unknown/x", std::nullopt},
        // The id comes from outside: it stays one path segment.
        {"/deals/.", std::nullopt},
        {"/deals/..", std::nullopt},
        {"/deals/%2E%2e", std::nullopt},
        {"/deals/%2E", std::nullopt},
        {"/deals/...", QStringLiteral("quenta://deals/...")},
        {"/deals/a b", QStringLiteral("quenta://deals/a%20b")},
        {"/contacts/Ünï", QStringLiteral("quenta://contacts/%C3%9Cn%C3%AF")},
        // The web path is already encoded: its escapes stay as they are.
        {"/contacts/a%20b", QStringLiteral("quenta://contacts/a%20b")},
        {"/deals/a%2Fb", QStringLiteral("quenta://deals/a%2Fb")},
        {"/deals/%C3%9Cn%c3%af", QStringLiteral("quenta://deals/%C3%9Cn%c3%af")},
        {"/deals/100%", QStringLiteral("quenta://deals/100%25")},
        {"/deals/a%zz", QStringLiteral("quenta://deals/a%25zz")},
        {"/deals/a[1]\\<b>", QStringLiteral("quenta://deals/a%5B1%5D%5C%3Cb%3E")},
    };
    // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, and the streamed path
    // names the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(CrmDeepLink::deepLink(QString::fromUtf8(c.path)), c.link) << c.path;
}

TEST(CrmDeepLink, AnEscapedRecordIdReadsBackAsTheOneSegmentItWas)
{
    const auto url = CrmDeepLink::url(QStringLiteral("/deals/a b?c"));
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), QStringLiteral("deals"));
    // QUrl::path() decodes fully by default, so the %20 of the link comes back as a blank.
    EXPECT_EQ(url->path(), QStringLiteral("/a b"));
    EXPECT_FALSE(url->hasQuery()) << "the query of the web path is never carried into the link";

    // An id escaped in the web path reads back as the id, not as its escape.
    const auto escaped = CrmDeepLink::url(QStringLiteral("/contacts/a%20b"));
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->path(QUrl::FullyDecoded), QStringLiteral("/a b"));
    const auto slash = CrmDeepLink::url(QStringLiteral("/deals/a%2Fb"));
    ASSERT_TRUE(slash);
    // Compared in encoded form because full decoding would give /a/b, which cannot be told from
    // two segments.
    EXPECT_EQ(slash->path(QUrl::FullyEncoded), QStringLiteral("/a%2Fb")) << "an encoded slash stays data";
}

TEST(CrmDeepLink, LinkTextsBecomeUrlsOnlyFromTheSchemeOrAWebPath)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral(" \n\t"), std::nullopt},
        {QStringLiteral("  /report \n"), QStringLiteral("quenta://weekly_report")},
        {QStringLiteral("QUENTA://contacts/Ab"), QStringLiteral("quenta://contacts/Ab")},
        {QStringLiteral("quenta://deals/x?y=1"), QStringLiteral("quenta://deals/x?y=1")},
        {QStringLiteral("https://quenta.it/deals"), std::nullopt},
        {QStringLiteral("deals"), std::nullopt},
        {QStringLiteral("/Deals"), std::nullopt},
        {QStringLiteral("quenta://deals/a b"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = CrmDeepLink::url(c.text);
        // Converting to an optional string keeps a missing URL apart from one with empty text.
        EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, c.url)
            << c.text.value_or("(none)").toStdString();
    }
    // QUrl lower-cases the scheme and the host but not the path, and the id sits in the path.
    const auto capitals = CrmDeepLink::url(QStringLiteral("QUENTA://contacts/Ab"));
    ASSERT_TRUE(capitals);
    EXPECT_EQ(capitals->path(), QStringLiteral("/Ab")) << "the record id keeps its letter case";
}

TEST(CrmDeepLink, SafeIdentifiersAndDateKeysMatchTheWholeText)
{
    // One letter plus 127 makes 128 characters, the longest identifier accepted; one more
    // character fails.
    const QString longest = QStringLiteral("a") + QString(127, QLatin1Char('b'));
    // The first character must be a letter or digit, and the marks : . _ - may only follow it. The
    // trailing newline catches a pattern whose end anchor also matches before a final line break;
    // the Arabic-Indic digit catches a digit class that covers more than ASCII.
    const std::pair<QString, bool> identifiers[] = {
        {longest, true},
        {longest + QLatin1Char('b'), false},
        {QStringLiteral("a"), true},
        {QStringLiteral("7:x.y_z-w"), true},
        {QString(), false},
        {QStringLiteral("-a"), false},
        {QStringLiteral("_a"), false},
        {QStringLiteral(".a"), false},
        {QStringLiteral(":a"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral(" a"), false},
        {QStringLiteral("a\n"), false},
        {QStringLiteral("è"), false},
        {QStringLiteral("a٣"), false},
    };
    for (const auto& [text, safe] : identifiers)
        EXPECT_EQ(CrmDeepLink::isSafeIdentifier(text), safe) << text.toStdString();

    // Only the shape of four, two and two ASCII digits counts, not the calendar: 2025-99-99 passes
    // and 2025-3-3 fails. Blanks are not trimmed here, unlike in the payload function tested next.
    const std::pair<QString, bool> dates[] = {
        {QStringLiteral("2025-03-03"), true},    {QStringLiteral("2025-99-99"), true},
        {QStringLiteral("2025-3-3"), false},     {QStringLiteral(" 2025-03-03"), false},
        {QStringLiteral("2025-03-03\n"), false}, {QStringLiteral("٢٠٢٥-٠٣-٠٣"), false},
        {QStringLiteral("next week"), false},
    };
    for (const auto& [text, valid] : dates)
        EXPECT_EQ(CrmDeepLink::isDateKey(text), valid) << text.toStdString();
}

TEST(CrmDeepLink, NotificationPayloadAddsTheWeekOrTheApprovalOnlyWhenItsValuePasses)
{
    struct Case {
        const char* url;
        std::optional<QString> category;
        std::optional<QString> week;
        std::optional<QString> actionItemId;
        const char* expected;
    };
    // Values are trimmed before the check, and one that fails leaves the link unchanged. A new
    // week replaces all earlier ones and goes to the end: week, x, week becomes
    // x=1&week=2025-03-03. The scheme must be quenta and the screen must be the host; in
    // quenta:weekly_report the name is a path, so nothing is added.
    const Case cases[] = {
        {"quenta://weekly_report", std::nullopt, someText(" 2025-03-03 "), std::nullopt,
         "quenta://weekly_report?week=2025-03-03"},
        {"quenta://weekly_report", someText("weekly_report"), someText("2025-03-03"), std::nullopt,
         "quenta://weekly_report?week=2025-03-03"},
        {"quenta://weekly_report", someText("other"), someText("2025-03-03"), std::nullopt, "quenta://weekly_report"},
        {"quenta://weekly_report", std::nullopt, someText("2025-3-3"), std::nullopt, "quenta://weekly_report"},
        {"quenta://weekly_report", std::nullopt, someText("next week"), std::nullopt, "quenta://weekly_report"},
        {"quenta://weekly_report?week=2024-01-01&x=1&week=2024-02-02", std::nullopt, someText("2025-03-03"),
         std::nullopt, "quenta://weekly_report?x=1&week=2025-03-03"},
        {"QUENTA://Weekly_Report", std::nullopt, someText("2025-03-03"), std::nullopt,
         "quenta://weekly_report?week=2025-03-03"},
        {"quenta://tasks", someText("send_approval"), std::nullopt, someText(" ai-7 "), "quenta://tasks?approve=ai-7"},
        {"quenta://tasks", someText("send_approval"), std::nullopt, someText("a b"), "quenta://tasks"},
        {"quenta://tasks", std::nullopt, std::nullopt, someText("ai-7"), "quenta://tasks"},
        {"quenta://tasks?approve=old", someText("send_approval"), std::nullopt, someText("ai-7"),
         "quenta://tasks?approve=ai-7"},
        {"https://weekly_report", std::nullopt, someText("2025-03-03"), std::nullopt, "https://weekly_report"},
        {"quenta:weekly_report", std::nullopt, someText("2025-03-03"), std::nullopt, "quenta:weekly_report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CrmDeepLink::applyingNotificationPayload(linkUrl(c.url), c.category, c.week, c.actionItemId).toString(),
            QString::fromUtf8(c.expected))
            << c.url;
}

// The proposal link replaces a base that is missing or whose host is home or communications, and
// such a base loses its own path and query. A base to another screen, such as deals/d1, wins over
// the proposal.
TEST(CrmDeepLink, ProposalLinksRespectALinkToAnotherScreen)
{
    const auto communications = std::optional<QUrl>(linkUrl("quenta://communications?proposal=p-1"));
    struct Case {
        std::optional<QUrl> base;
        std::optional<QString> kind;
        std::optional<QString> proposalId;
        std::optional<QString> expected;
    };
    const auto kind = someText("communication_proposal");
    // The base is judged by its host, so the https row is replaced too. The kind must match in
    // letter case. With a wrong kind or an unusable id the base comes back as it was, which for a
    // missing base means no URL.
    const Case cases[] = {
        {linkUrl("quenta://deals/d1"), kind, someText("p-1"), QStringLiteral("quenta://deals/d1")},
        {linkUrl("quenta://home?x=1"), kind, someText(" p-1 "), communications->toString()},
        {linkUrl("https://COMMUNICATIONS/z"), kind, someText("p-1"), communications->toString()},
        {std::nullopt, kind, someText("p-1"), communications->toString()},
        {linkUrl("quenta://home"), std::nullopt, someText("p-1"), QStringLiteral("quenta://home")},
        {std::nullopt, std::nullopt, someText("p-1"), std::nullopt},
        {std::nullopt, someText("Communication_proposal"), someText("p-1"), std::nullopt},
        {std::nullopt, kind, someText("p 1"), std::nullopt},
        {std::nullopt, kind, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = CrmDeepLink::proposalURL(c.base, c.kind, c.proposalId);
        EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, c.expected);
    }
}

// Old ws and uid parameters are removed before the new ones are appended in that order, so a link
// without new values loses its old context instead of keeping it.
TEST(CrmDeepLink, ChatContextReplacesWorkspaceAndUserDownToNoQuery)
{
    struct Case {
        const char* url;
        std::optional<QString> kind;
        std::optional<QString> ws;
        std::optional<QString> uid;
        const char* expected;
    };
    // Each value is checked alone: w 1 is left out while u1 still goes in. When nothing remains,
    // the question mark goes too. A kind other than chat_ready, another screen or another scheme
    // leaves the link untouched, old ws included.
    const Case cases[] = {
        {"quenta://chat?ws=old&uid=old&x=1", std::nullopt, std::nullopt, std::nullopt, "quenta://chat?x=1"},
        {"quenta://chat?ws=old&uid=old", std::nullopt, std::nullopt, std::nullopt, "quenta://chat"},
        {"quenta://chat?uid=old&x=1", someText("chat_ready"), someText(" w1 "), someText("u1"),
         "quenta://chat?x=1&ws=w1&uid=u1"},
        {"quenta://chat", std::nullopt, someText("w 1"), someText("u1"), "quenta://chat?uid=u1"},
        {"quenta://chat?ws=old", someText("other"), someText("w1"), std::nullopt, "quenta://chat?ws=old"},
        {"quenta://deals?ws=old", std::nullopt, someText("w1"), std::nullopt, "quenta://deals?ws=old"},
        {"other://chat?ws=old", std::nullopt, someText("w1"), std::nullopt, "other://chat?ws=old"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrmDeepLink::applyingChatContext(linkUrl(c.url), c.kind, c.ws, c.uid).toString(),
                  QString::fromUtf8(c.expected))
            << c.url;
}
