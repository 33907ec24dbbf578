/*
 * Pins down which links OggiSafeURL accepts, in what rebuilt form, and with which reason it
 * refuses the rest. Three tests flatten the Decision from decide to one text, so a table row can
 * hold either a URL or a reason code. A refused link yields a single reason, so the expected codes
 * also fix the order of the checks. The other tests cover the shorter entry points, safeURL,
 * isAllowed and url(), and the building of record links by deepLink.
 */
#include "Models/Chat/OggiSafeURL.h"

#include <gtest/gtest.h>

using namespace talvo::models;

namespace {

// A decision as one text: "view <url>", "dial <url>" or the reason code.
QString describeSafeUrlDecision(const OggiSafeURL::Decision& decision)
{
    switch (decision.kind) {
    case OggiSafeURL::Decision::Kind::view:
        // FullyEncoded keeps percent escapes such as %3A in the text, so the rows can compare
        // them.
        return QLatin1String("view ") + decision.target.toString(QUrl::FullyEncoded);
    case OggiSafeURL::Decision::Kind::dial:
        return QLatin1String("dial ") + decision.target.toString(QUrl::FullyEncoded);
    // A refused decision is described by its reason alone, returned below the switch.
    case OggiSafeURL::Decision::Kind::rejected:
        break;
    }
    return decision.reason;
}

// The domain comes from the code under test, so the own-domain rows need no fixed host.
QString ownSafeUrlHost() { return OggiSafeURL::ownHosts().front(); }

} // namespace

// The first check to fail names the reason. The path is checked before the host list: a double
// slash on example.com gives bad_path, while a plain path there gives host_not_allowed. The host
// must be in lower case and free of escapes, port and user, whereas the scheme is folded, so HTTPS
// before zoom.us passes and ZOOM.us is bad_authority. A fragment or a bare ? is malformed even on
// a permitted meeting link.
TEST(OggiSafeURLDecide, JudgesEveryKindOfLink)
{
    // Escapes are judged by host. %41 on example.com is bad_path, but %20 in a Zoom path gets past
    // that check and fails as meeting_path_not_allowed; Teams join links need escapes such as %3a.
    // An escaped slash, backslash or pair of dots is bad_path on Zoom too. Teams meet numbers take
    // 6 to 20 digits. zoom.us accepts a subdomain and meet.google.com doesn't. %zz under the
    // permitted key context passes the query check and fails only when the URL is built.
    const struct {
        // UTF-8 bytes, so C3 A8 is the single character è. Outer blanks are trimmed, but a tab
        // inside the link is non_ascii. In tel links the blanks, brackets, dots, hyphens and
        // slashes are dropped, then five digits are enough, four are too few and 21 are too many.
        // A plus may stand only in front.
        const char* text;
        const char* decision;
    } rows[] = {
        // input shape
        {"", "empty"},
        {"   \n\t ", "empty"},
        {"https://zoom.us/j/123\x01", "non_ascii"},
        {"https://zoom.us/j/caff\xC3\xA8", "non_ascii"},
        {"https://zoom.us/j/1\t2", "non_ascii"},
        {"https://zoom.us/j/1\x7F", "non_ascii"},
        {"https://zoom.us\\j/1", "backslash"},
        {"zoom.us/j/1", "no_scheme"},
        {":zoom", "no_scheme"},
        {"http://zoom.us/j/123456789", "scheme_not_allowed"},
        {"mailto:a@b.it", "scheme_not_allowed"},
        {"ftp://zoom.us/x", "scheme_not_allowed"},
        {"javascript:alert(1)", "scheme_not_allowed"},
        // phone numbers
        {"tel:+39 02 1234 5678", "dial tel:+390212345678"},
        {"tel:(02) 123-45.67/8", "dial tel:0212345678"},
        {"  TEL:12345  ", "dial tel:12345"},
        {"tel:1234", "bad_phone"},
        {"tel:1+2345678", "bad_phone"},
        {"tel:", "bad_phone"},
        {"tel:   ", "bad_phone"},
        {"tel:02 ABC 1234", "bad_phone"},
        {"tel:123456789012345678901", "bad_phone"},
        // link parts and host
        {"https:zoom.us/j/123456789", "malformed"},
        {"https://zoom.us/j/123456789#frag", "malformed"},
        {"https://zoom.us/j/123456789?", "malformed"},
        {"https://zoom.us:443/j/123456789", "bad_authority"},
        {"https://user@zoom.us/j/123456789", "bad_authority"},
        {"https://ZOOM.us/j/123456789", "bad_authority"},
        {"https://localhost/x", "bad_authority"},
        {"https://zoom.us./j/1", "bad_authority"},
        {"https://zo%6Fm.us/j/1", "bad_authority"},
        {"https:///j/1", "bad_authority"},
        {"https://-zoom.us/j/1", "bad_authority"},
        // paths on any host
        {"https://zoom.us/j/../x", "bad_path"},
        {"https://example.com/a//b", "bad_path"},
        {"https://example.com/%41", "bad_path"},
        {"https://zoom.us/j/%2e%2E", "bad_path"},
        {"https://zoom.us/j/a%2Fb", "bad_path"},
        {"https://zoom.us/j/a%5cb", "bad_path"},
        {"https://example.com/a", "host_not_allowed"},
        // meeting services
        {"https://meet.google.com/abc-defg-hij", "view https://meet.google.com/abc-defg-hij"},
        {"https://meet.google.com/abcd-efgh-ijk/", "view https://meet.google.com/abcd-efgh-ijk/"},
        {"https://meet.google.com/abc-defg-hij?authuser=0", "bad_query"},
        {"https://meet.google.com/abc", "meeting_path_not_allowed"},
        {"https://meet.google.com", "meeting_path_not_allowed"},
        {"https://x.meet.google.com/abc-defg-hij", "host_not_allowed"},
        {"HTTPS://zoom.us/j/123456789?pwd=abcDEF", "view https://zoom.us/j/123456789?pwd=abcDEF"},
        {"https://us02web.zoom.us/j/123456789", "view https://us02web.zoom.us/j/123456789"},
        {"https://zoom.us/j/123456789?pwd=abc&uname=x", "bad_query"},
        {"https://zoom.us/s/123456789", "meeting_path_not_allowed"},
        {"https://zoom.us/j/12%2034", "meeting_path_not_allowed"},
        {"https://teams.microsoft.com/meet/123456", "view https://teams.microsoft.com/meet/123456"},
        {"https://teams.live.com/meet/12345678901234567890", "view https://teams.live.com/meet/12345678901234567890"},
        {"https://teams.microsoft.com/meet/12345", "meeting_path_not_allowed"},
        {"https://teams.microsoft.com/meet/123456789012345678901", "meeting_path_not_allowed"},
        {"https://teams.microsoft.com/l/meetup-join/19%3ameeting_x%40thread.v2/0?context=%7b%22Tid%22%7d",
         // the URL parser writes escapes in capitals; the link is the same
         "view https://teams.microsoft.com/l/meetup-join/19%3Ameeting_x%40thread.v2/0?context=%7B%22Tid%22%7D"},
        {"https://teams.microsoft.com/meet/123456?p=abc&anon=true",
         "view https://teams.microsoft.com/meet/123456?p=abc&anon=true"},
        {"https://teams.microsoft.com/meet/123456?tenant=abc", "bad_query"},
        {"https://teams.microsoft.com/meet/123456?context=%zz", "unbuildable"},
        // LinkedIn
        {"https://www.linkedin.com/in/mario-rossi/", "view https://www.linkedin.com/in/mario-rossi"},
        {"https://it.linkedin.com/in/Mario_Rossi/", "view https://www.linkedin.com/in/Mario_Rossi"},
        {"https://www.linkedin.com/in/mario//", "bad_path"},
        {"https://linkedin.com/in/mr", "view https://www.linkedin.com/in/mr"},
        {"https://www.linkedin.com/in/m", "linkedin_not_profile"},
        {"https://www.linkedin.com/in/mario?trk=x", "linkedin_not_profile"},
        {"https://www.linkedin.com/company/acme", "linkedin_not_profile"},
        {"https://www.linkedin.com/in/mario/detail", "linkedin_not_profile"},
        {"https://linkedin.com.evil.it/in/mario", "host_not_allowed"},
        // deep links
        {"quenta://deals/abc_123-X", "view quenta://deals/abc_123-X"},
        {"quenta://contacts/c1", "view quenta://contacts/c1"},
        {"Quenta://companies/c1", "view quenta://companies/c1"},
        {"quenta://Deals/abc", "bad_authority"},
        {"quenta://deals", "bad_id"},
        {"quenta://deals/", "bad_id"},
        {"quenta://deals/a/b", "bad_id"},
        {"quenta://deals/a.b", "bad_id"},
        {"quenta://briefing", "view quenta://briefing"},
        {"quenta://briefing/", "view quenta://briefing"},
        {"quenta://pipeline", "view quenta://pipeline"},
        {"quenta://briefing/abc", "bad_path"},
        {"quenta://settings", "deeplink_not_allowed"},
        {"quenta:deals/abc", "malformed"},
        {"quenta://deals/abc?x=1", "query_not_allowed"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(QString::fromUtf8(row.text))),
                  QString::fromUtf8(row.decision))
            << row.text;
}

TEST(OggiSafeURLDecide, OwnDomainOutsideReservedPaths)
{
    const QString host = ownSafeUrlHost();
    ASSERT_FALSE(host.isEmpty());
    // A host without a dot is bad_authority by itself, as localhost is in the table above, so the
    // rows on the bare host would then test nothing about paths.
    ASSERT_TRUE(host.contains(QLatin1Char('.')));
    // The first path segment is compared whole and without regard to case: /card, /card/ and
    // /LOGIN are reserved, while /cardx, /apis and /Cards aren't.
    const struct {
        const char* path;
        const char* decision; // "view" when the link comes back rebuilt as given
    } rows[] = {
        {"", "view"},
        {"/", "view"},
        {"/deals/42", "view"},
        {"/Cards", "view"},
        {"/cardx", "view"},
        {"/apis", "view"},
        {"/card", "own_path_not_allowed"},
        {"/card/", "own_path_not_allowed"},
        {"/login", "own_path_not_allowed"},
        {"/LOGIN", "own_path_not_allowed"},
        {"/api/v1/users", "own_path_not_allowed"},
        {"/Auth/x", "own_path_not_allowed"},
        {"/logout", "own_path_not_allowed"},
        {"/deals?id=4", "query_not_allowed"},
        {"/.env", "bad_path"},
        {"/./api", "bad_path"},
        {"/a%20b", "bad_path"},
    };
    // The bare domain and its app subdomain must be judged alike.
    for (const QString& prefix : {QLatin1String("https://") + host, QLatin1String("https://app.") + host}) {
        for (const auto& row : rows) {
            const QString link = prefix + QString::fromUtf8(row.path);
            // An accepted link must come back unchanged, so the empty path gains no slash.
            const QString expected =
                qstrcmp(row.decision, "view") == 0 ? QLatin1String("view ") + link : QString::fromUtf8(row.decision);
            EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(link)), expected) << link.toStdString();
        }
    }
}

TEST(OggiSafeURLDecide, LengthIsCheckedBeforeTheCharacters)
{
    const QString base = QStringLiteral("https://zoom.us/j/");
    // base has 18 characters, so 2030 digits bring the link to exactly 2048. It is then refused
    // for its path, which shows that the length check let it through.
    const QString exact = base + QString(2048 - base.size(), QLatin1Char('1'));
    EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(exact)), QStringLiteral("meeting_path_not_allowed"));
    EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(exact + QLatin1Char('1'))), QStringLiteral("too_long"));
    // Each è would be non_ascii, but the length is judged first.
    EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(QString(3000, QChar(0xE8)))), QStringLiteral("too_long"));
    EXPECT_EQ(describeSafeUrlDecision(OggiSafeURL::decide(std::nullopt)), QStringLiteral("empty"));
}

TEST(OggiSafeURLDecide, EntryPointsAgree)
{
    // The optional is spelled out to choose between the QString and QUrl overloads.
    EXPECT_EQ(OggiSafeURL::safeURL(std::optional<QString>(QStringLiteral("https://zoom.us/j/1?pwd=a"))),
              QUrl(QStringLiteral("https://zoom.us/j/1?pwd=a")));
    EXPECT_EQ(OggiSafeURL::safeURL(std::optional<QString>(QStringLiteral("http://zoom.us/j/1"))), std::nullopt);
    EXPECT_EQ(OggiSafeURL::safeURL(std::optional<QUrl>()), std::nullopt);
    EXPECT_EQ(OggiSafeURL::safeURL(std::optional<QUrl>(QUrl(QStringLiteral("TEL:+39 333 1234567")))),
              std::nullopt); // QUrl keeps the blanks encoded, and "%20" is no phone character
    EXPECT_TRUE(OggiSafeURL::isAllowed(QUrl(QStringLiteral("quenta://briefing"))));
    EXPECT_FALSE(OggiSafeURL::isAllowed(QUrl(QStringLiteral("https://evil.example/"))));
    // url() gives the target of an accepted decision, here with the blank already dropped, and
    // nothing for a refused one.
    EXPECT_EQ(OggiSafeURL::decide(QStringLiteral("tel:+39 333")).url(), QUrl(QStringLiteral("tel:+39333")));
    EXPECT_EQ(OggiSafeURL::decide(QStringLiteral("nope")).url(), std::nullopt);
}

TEST(OggiSafeURLDeepLink, BuildsOnlyRecordSectionsWithAValidId)
{
    const struct {
        // Matched by exact case, so Deals is refused. briefing is a valid link in decide, but it
        // isn't a record section and takes no id.
        const char* section;
        const char* id;   // nullptr for none
        const char* link; // nullptr for none
    } rows[] = {
        {"deals", "d_42", "quenta://deals/d_42"},
        {"contacts", "C-1", "quenta://contacts/C-1"},
        {"companies", "x", "quenta://companies/x"},
        {"deals", nullptr, nullptr},
        {"deals", "", nullptr},
        {"deals", "a/b", nullptr},
        {"deals", "../x", nullptr},
        {"Deals", "d1", nullptr},
        {"briefing", "d1", nullptr},
        {"settings", "d1", nullptr},
    };
    for (const auto& row : rows) {
        // nullptr means no id and "" an empty one; neither may yield a link.
        const auto id = row.id ? std::optional<QString>(QString::fromUtf8(row.id)) : std::nullopt;
        const auto expected = row.link ? std::optional<QUrl>(QUrl(QString::fromUtf8(row.link))) : std::nullopt;
        EXPECT_EQ(OggiSafeURL::deepLink(QString::fromUtf8(row.section), id), expected) << row.section;
    }
    // The limit is 80 characters, below the 128 of CrmEntityId.
    EXPECT_FALSE(OggiSafeURL::isValidIdentifier(QString(81, QLatin1Char('a'))));
    EXPECT_TRUE(OggiSafeURL::isValidIdentifier(QString(80, QLatin1Char('a'))));
}
