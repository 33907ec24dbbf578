#include "Models/Transcripts/TranscriptQuoteLocator.h"

#include <gtest/gtest.h>

using namespace talvo::models;
namespace Locator = talvo::models::TranscriptQuoteLocator;

namespace {

QList<TranscriptSegment> segments(std::initializer_list<const char*> texts)
{
    QList<TranscriptSegment> list;
    double start = 0;
    for (const char* text : texts) {
        list.append(TranscriptSegment{start, start + 1, std::nullopt, QString::fromUtf8(text), std::nullopt});
        start += 1;
    }
    return list;
}

// Words "w1 w2 ... wN" joined by spaces.
QString numberedWords(int from, int to)
{
    QStringList words;
    for (int i = from; i <= to; ++i)
        words.append(QStringLiteral("parola%1").arg(i));
    return words.join(u' ');
}

} // namespace

TEST(TranscriptQuoteLocator, Normalizes)
{
    struct Case {
        const char* text;
        const char* normalized;
    };
    const Case cases[] = {
        {"È PERFETTO, grazie!", "e perfetto grazie"},
        {"è perfetto... grazie", "e perfetto grazie"},
        {"  Über\tdas\n  Café ", "uber das cafe"},
        {"l'offerta è \"ok\" — 100€", "l offerta e ok 100"},
        {"... ... ...", ""},
        {"", ""},
        {"🙂 ciao 👍🏽", "ciao"},
        {"Ⅻ ² 3", "ⅻ ² 3"}, // numbers of every Unicode kind stay
        {"naïve coöperation", "naive cooperation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locator::normalize(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalized)) << c.text;
}

TEST(TranscriptQuoteLocator, ExtractsAcceptedPassages)
{
    struct Case {
        const char* text;
        QStringList quotes;
    };
    const Case cases[] = {
        {"Nessuna citazione qui.", {}},
        {"Ha detto “casa” e basta", {}},                                // one word of 4 letters
        {"Ha detto “si va là” ieri", {"si va là"}},                     // three short words
        {"Ha detto “eccezionale” ieri", {}},                            // one word of 11 letters
        {"Ha detto “precisamente” ieri", {"precisamente"}},             // one word of 12 letters
        {"Ha detto “bene grazie” ieri", {}},                            // two words, 11 characters
        {"Disse “  con calma, domani  ” e poi", {"con calma, domani"}}, // trimmed
        {"“... ... ...” niente", {}},                                   // 3 words, empty normalized form
        {"Aperta “senza chiusura e basta", {}},
        {"” chiusa prima “poi una frase intera” fine", {"poi una frase intera"}},
        {"“uno “due tre” quattro” cinque", {"uno “due tre"}},        // inner opening mark kept, later close skipped
        {"«va bene così» e “va bene così”", {"va bene così"}},       // typographic first, duplicate dropped
        {"\"Va bene, così!\" poi «va bene così»", {"va bene così"}}, // «» is scanned before straight quotes
        {"\"uno due tre\" e \"quattro cinque sei\" e \"sette", {"uno due tre", "quattro cinque sei"}},
        {"“disse \"prezzo troppo alto\" davvero”", {"disse \"prezzo troppo alto\" davvero", "prezzo troppo alto"}},
        {"«”» “”", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locator::quotes(QString::fromUtf8(c.text)), c.quotes) << c.text;
}

TEST(TranscriptQuoteLocator, LocatesAQuoteInTheSegments)
{
    const auto segs = segments({"buongiorno a tutti", "è perfetto... grazie", "super tutti noi", "altro"});
    struct Case {
        const char* quote;
        std::optional<qsizetype> index;
    };
    const Case cases[] = {
        {"È PERFETTO, grazie!", 1},
        {"per tutti noi", 2},                            // substring of a longer word
        {"e perfetto grazie mille davvero", 1},          // trailing words dropped
        {"perfetto grazie mille davvero", std::nullopt}, // never shorter than three words
        {"davvero perfetto grazie", std::nullopt},       // the first word must be there
        {"buongiorno", 0},                               // one word of 10 characters: tried
        {"tutti noi", 2},                                // two words, 9 characters: tried
        {"altro", std::nullopt},                         // one word of 5 characters: never tried
        {"a tutti", std::nullopt},                       // two words, 7 characters: never tried
        {"...", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Locator::segmentIndex(QString::fromUtf8(c.quote), segs), c.index) << c.quote;
    EXPECT_FALSE(Locator::segmentIndex(QStringLiteral("buongiorno a tutti"), {}));
}

TEST(TranscriptQuoteLocator, PrefersTheLongestPhraseThenTheEarliestSegment)
{
    // Only the first 3 words in segment 2, the whole quote in segment 9.
    QList<TranscriptSegment> segs =
        segments({"", "", "il prezzo è", "", "", "", "", "", "", "il prezzo è troppo alto"});
    EXPECT_EQ(Locator::segmentIndex(QStringLiteral("Il prezzo è troppo alto"), segs), 9);

    // The same phrase twice: the lower index.
    segs = segments({"niente", "il prezzo è troppo alto", "il prezzo è troppo alto"});
    EXPECT_EQ(Locator::segmentIndex(QStringLiteral("il prezzo è troppo alto"), segs), 1);

    // A 30-word quote whose first 24 words are in segment 3: the last 6 never matter.
    segs = segments({"a", "b", "c", qPrintable(numberedWords(1, 24) + QStringLiteral(" fine"))});
    EXPECT_EQ(Locator::segmentIndex(numberedWords(1, 24) + QStringLiteral(" x y z w v u"), segs), 3);
    // Only 24 words are searched: a 25-word match in a later segment does not win.
    segs = segments({qPrintable(numberedWords(1, 24) + QStringLiteral(" fine")), qPrintable(numberedWords(1, 25))});
    EXPECT_EQ(Locator::segmentIndex(numberedWords(1, 30), segs), 0);
    // Shortening stops at three words.
    segs = segments({"parola1 parola2"});
    EXPECT_FALSE(Locator::segmentIndex(numberedWords(1, 5), segs));
}

TEST(TranscriptQuoteLocator, FirstLocatedQuote)
{
    const auto segs = segments({"salve", "ci serve una soluzione entro giugno", "e perfetto grazie"});
    const QString text = QString::fromUtf8(
        "Il cliente ha detto “una frase mai pronunciata davvero” e poi «ci serve una soluzione entro giugno!» "
        "e infine \"È perfetto, grazie\".");
    const auto located = Locator::firstLocatedQuote(text, segs);
    ASSERT_TRUE(located);
    EXPECT_EQ(located->quote, QString::fromUtf8("ci serve una soluzione entro giugno!"));
    EXPECT_EQ(located->segmentIndex, 1);

    EXPECT_FALSE(Locator::firstLocatedQuote(text, {}));
    EXPECT_FALSE(Locator::firstLocatedQuote(QStringLiteral("nessuna citazione"), segs));
    EXPECT_FALSE(Locator::firstLocatedQuote(QString::fromUtf8("“una frase mai pronunciata”"), segs));
}
