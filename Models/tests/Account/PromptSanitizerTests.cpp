/*
 * Pins how free text is cleaned before it goes into a prompt. PromptSanitizer::sanitize removes
 * double quotation marks and title brackets, folds whitespace into single spaces, cuts to a length
 * and trims, while identifier keeps a small ASCII set and drops the rest. The two read a length of
 * zero differently: sanitize takes it as no limit, identifier returns an empty text.
 */
#include "Models/Account/PromptSanitizer.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(PromptSanitizerRules, CleansTextForAPrompt)
{
    const struct {
        const char* text;
        int maxLength;
        const char* expected;
    } rows[] = {
        {"«Offerta “Premium”»", 80, "Offerta Premium"},
        {"prima\n\t   seconda", 80, "prima seconda"},
        {"\" „ ″ ` \"", 80, ""},
        {"l'offerta ‘speciale’", 80, "l'offerta ‘speciale’"},
        {"a\"\u0301b", 80, "ab"},             // the accent on a removed quote goes with it
        {"caffe\u0301", 80, "caffe\u0301"},   // on a letter it stays
        {"\u0301inizio", 80, "\u0301inizio"}, // and at the start
        {"uno\u200Ddue", 80, "uno due"},
        {"\uFEFF  testo  \r\n", 80, "testo"},
        {"《标题》「引用」", 80, "标题引用"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PromptSanitizer::sanitize(QString::fromUtf8(row.text), row.maxLength),
                  QString::fromUtf8(row.expected))
            << row.text;
}

TEST(PromptSanitizerRules, CutsByUserPerceivedCharacters)
{
    // The cut at 80 keeps 79 letters and the space, and the trim after it takes the space, so 79
    // characters come back.
    const QString hundred = QString(79, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b'));
    EXPECT_EQ(PromptSanitizer::sanitize(hundred, 80), QString(79, QLatin1Char('a'))) << "cut, then trimmed";
    // Zero and negative limits switch the cut off; leaving the argument out means 80.
    EXPECT_EQ(PromptSanitizer::sanitize(hundred, 0), hundred);
    EXPECT_EQ(PromptSanitizer::sanitize(hundred, -5), hundred);
    EXPECT_EQ(PromptSanitizer::sanitize(hundred), PromptSanitizer::sanitize(hundred, 80));
    // An accented letter written with a combining mark and a flag count as one each.
    const QString clusters = QString::fromUtf8("e\u0301\U0001F1EE\U0001F1F9xyz");
    // The text has nine UTF-16 units but five visible characters, so a limit of 2 keeps the first
    // six units and a limit of 5 cuts nothing.
    EXPECT_EQ(PromptSanitizer::sanitize(clusters, 2), QString::fromUtf8("e\u0301\U0001F1EE\U0001F1F9"));
    EXPECT_EQ(PromptSanitizer::sanitize(clusters, 5), clusters);
}

TEST(PromptSanitizerRules, IdentifiersKeepAsciiLettersDigitsUnderscoreAndHyphen)
{
    // é is dropped rather than turned into e, and the non-ASCII digit ٣ goes too, so a test for
    // letters and digits across Unicode would break these rows.
    const struct {
        const char* text;
        int maxLength;
        const char* expected;
    } rows[] = {
        {"Café-Bar_2024!", 80, "Caf-Bar_2024"},
        {"Café-Bar_2024!", 3, "Caf"},
        {"Café-Bar_2024!", 0, ""},
        {"", 10, ""},
        {"àèì ½ ٣", 10, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PromptSanitizer::identifier(QString::fromUtf8(row.text), row.maxLength), row.expected) << row.text;
}
