/*
 * Checks how a suggestion's source document is read from loosely shaped JSON and how its evidence
 * becomes a highlight range. Decoding fills the people, body and evidence fields; evidenceRange
 * then uses the stored offsets if they form a range, and otherwise searches the body for the
 * quote. characterRange clamps raw offsets and widens them to whole characters. Ranges count
 * UTF-16 units, with the end exclusive.
 */
#include "Models/Discovery/DiscoverySourceDetail.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

using SourceRange = DiscoverySourceDetail::TextRange;

TEST(DiscoverySourceDetail, ReadsAliasKeysFromTheSourceOrTheTop)
{
    // Blank values give way to the next alias: kind "  " yields to type, and the blank from label
    // to sender. Recipients and cc merge into one list, and "D", whose name equals its address, is
    // written once. The offset 1.9 is cut to 1.
    const auto top = decode<DiscoverySourceDetail>(
        R"({"kind": "  ", "type": "transcript", "title": " Call ", "sender": {"name": "Anna", "email": "a@x.it"},
            "from": {"label": "  "}, "recipients": ["b@x.it"], "cc": [" c@x.it ", {"name": "D", "address": "D"}],
            "date": 1760000000000, "text": " Ciao ", "highlight": {"from": 1.9, "to": 3, "text": "iao"}})");
    EXPECT_EQ(top.kind, QStringLiteral("transcript"));
    EXPECT_EQ(top.title, QStringLiteral("Call"));
    EXPECT_EQ(top.from, QStringLiteral("Anna <a@x.it>"));
    EXPECT_EQ(top.to, (QStringList{"b@x.it", "c@x.it", "D"}));
    EXPECT_EQ(top.occurredAt, Date::fromMilliseconds(1760000000000.0));
    EXPECT_EQ(top.body, QStringLiteral("Ciao"));
    EXPECT_EQ(top.evidenceStart, 1);
    EXPECT_EQ(top.evidenceEnd, 3);
    EXPECT_EQ(top.evidenceQuote, QStringLiteral("iao"));

    // With a source object present, the outer title is not used, but evidence outside it still is,
    // and its end of 1 beats the highlight's 2. An empty "to" still counts as given, so recipients
    // is not consulted.
    const auto nested = decode<DiscoverySourceDetail>(
        R"({"source": {"to": [], "recipients": ["x"], "cc": "e@x.it", "body": "Testo"}, "title": "ignorato",
            "highlight": {"start": 0, "end": 2}, "evidence": {"start": 0, "end": 1}})");
    EXPECT_EQ(nested.kind, QStringLiteral("email"));
    EXPECT_EQ(nested.title, std::nullopt);
    EXPECT_EQ(nested.to, QStringList{"e@x.it"});
    EXPECT_EQ(nested.evidenceEnd, 1);

    // The unreadable 3 ends the list, so "c" after it is not kept.
    const auto list = decode<DiscoverySourceDetail>(R"({"to": ["a", {"name": "B"}, 3, "c"], "from": "  x  "})");
    EXPECT_EQ(list.to, (QStringList{"a", "B"}));
    EXPECT_EQ(list.from, QStringLiteral("x"));
    EXPECT_EQ(decode<DiscoverySourceDetail>(R"({"to": "solo@x.it"})").to, QStringList{"solo@x.it"});
    EXPECT_EQ(decode<DiscoverySourceDetail>(R"({"highlight": {"start": 1e300}})").evidenceStart, std::nullopt);
    decodeFailure<DiscoverySourceDetail>("[]");
}

TEST(DiscoverySourceDetail, OffsetsBecomeWholeCharacters)
{
    // The wave and its skin tone take two units each, 5 to 8, and the accented e takes 10 and 11,
    // so a range ending inside either must grow to 9 or 12.
    const QString text = QStringLiteral("Ciao 👋🏽 e\u0301 fine");
    struct Row {
        qint64 start;
        qint64 end;
        std::optional<SourceRange> range;
    };
    const Row rows[] = {
        {0, 4, SourceRange{0, 4}},
        {5, 6, SourceRange{5, 9}},     // half an emoji with its skin tone
        {10, 11, SourceRange{10, 12}}, // a letter without its combining accent
        {5, 3, std::nullopt},          // reversed
        {-4, 2, SourceRange{0, 2}},    // clamped start
        {13, 400, SourceRange{13, text.size()}},
        {2, 0, std::nullopt},
        {400, 500, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DiscoverySourceDetail::characterRange(row.start, row.end, text), row.range)
            << row.start << ".." << row.end;
    EXPECT_EQ(DiscoverySourceDetail::characterRange(0, 3, QString()), std::nullopt);
}

TEST(DiscoverySourceDetail, QuotesAreSearchedFoldedAndCleaned)
{
    DiscoverySourceDetail detail;
    detail.body = QStringLiteral("Buongiorno, la PROPOSTA è già pronta per Mercoledì.");
    const qsizetype at = detail.body.indexOf(QStringLiteral("PROPOSTA"));
    // Each call replaces the quote on the shared detail, while offsets set further down stay in
    // force for later calls.
    const auto range = [&](std::optional<QString> quote, std::optional<QString> fallback = std::nullopt) {
        detail.evidenceQuote = quote;
        return detail.evidenceRange(fallback);
    };
    EXPECT_EQ(range(QStringLiteral("\u00abproposta e gia\u00bb")), (SourceRange{at, at + 14}));
    EXPECT_EQ(range(QStringLiteral("\u201cPer mercoledi\u2026\u201d")).has_value(), true);
    EXPECT_EQ(range(QStringLiteral("...pronta...")),
              (SourceRange{detail.body.indexOf(QStringLiteral("pronta")),
                           detail.body.indexOf(QStringLiteral("pronta")) + 6}));
    // "per" does occur in the body, but three letters are too short to search for, so the
    // fallback, if given, is tried instead.
    EXPECT_EQ(range(QStringLiteral("\"per\"")), std::nullopt);
    EXPECT_EQ(range(QStringLiteral("per"), QStringLiteral("Buongiorno")), (SourceRange{0, 10}));
    EXPECT_EQ(range(QStringLiteral("assente del tutto")), std::nullopt);
    // Reversed offsets count as no range and the quote decides; once the end is 10, the offsets
    // win over "pronta".
    detail.evidenceStart = 5;
    detail.evidenceEnd = 3;
    EXPECT_EQ(range(QStringLiteral("Buongiorno")), (SourceRange{0, 10}));
    detail.evidenceEnd = 10;
    EXPECT_EQ(range(QStringLiteral("pronta")), (SourceRange{5, 10}));
}
