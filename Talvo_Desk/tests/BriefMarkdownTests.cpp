/*
 * Checks the brief's markdown reader in two stages: parse() splits a text into classified lines,
 * and inlineText() turns one line's markup into styled runs. The expected values are tables of
 * small inputs, so a change in the rules shows up as one failing case, named by its trace.
 */
#include "Talvo_Desk/DealSheet/BriefMarkdown.h"

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

// Joins kind and text of the lines into one string, so a single comparison covers their number,
// order, kind and content. No lines give an empty string.
QString briefLinesText(const QList<BriefMarkdown::Line>& lines)
{
    QStringList parts;
    for (const BriefMarkdown::Line& line : lines)
        parts.append(line.identity());
    return parts.join(QLatin1Char('|'));
}

TEST(BriefMarkdownLines, SplitAndClassify)
{
    struct Case {
        QString markdown;
        const char* expected;
    };
    // A marker needs its space to make a bullet: "-budget" stays a paragraph. A heading does not,
    // and "###" alone is a heading with empty text.
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral("  \n\t\n "), ""},
        {QStringLiteral("## Obiettivo\n#Obiettivo\n###"), "h:Obiettivo|h:Obiettivo|h:"},
        {QStringLiteral("  - budget  \n-budget\n\u2022 firma\n* rischio"), "b:budget|p:-budget|b:firma|b:rischio"},
        {QStringLiteral("1. prima"), "p:1. prima"},
        {QStringLiteral("*parola* iniziale"), "p:*parola* iniziale"},
        {QStringLiteral("uno\r\ndue\r\n\r\n\r\n\r\ntre"), "p:uno|p:due|p:tre"},
        {QStringLiteral("uno\u2028due\u2029tre\u0085quattro\vcinque\fsei\rsette"),
         "p:uno|p:due|p:tre|p:quattro|p:cinque|p:sei|p:sette"},
        {QStringLiteral("- a\n- a"), "b:a|b:a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markdown.toStdString());
        EXPECT_EQ(briefLinesText(BriefMarkdown::parse(c.markdown)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(BriefMarkdown::parse(QStringLiteral("a\r\nb")), BriefMarkdown::parse(QStringLiteral("a\nb")));
}

TEST(BriefMarkdownInline, KeepsEmphasisAndReducesTheRestToText)
{
    struct Case {
        const char* markdown;
        QList<models::StyledRun> runs;
    };
    // The two flags are bold, then italic. Link and code text merges with the plain text around it
    // into one run.
    const Case cases[] = {
        {"*parola* dopo", {{"parola", false, true}, {" dopo", false, false}}},
        {"**parola**", {{"parola", true, false}}},
        {"vedi [il sito](https://x.example)", {{"vedi il sito", false, false}}},
        {"<b>x</b>", {{"<b>x</b>", false, false}}},
        {"usa `codice`", {{"usa codice", false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markdown);
        EXPECT_EQ(BriefMarkdown::inlineText(QString::fromUtf8(c.markdown)).runs(), c.runs);
    }
    // What QML shows is built from escaped runs: markup in the brief stays text.
    EXPECT_EQ(BriefMarkdown::inlineText(QStringLiteral("<b>x</b>")).toEscapedRichText(),
              QStringLiteral("&lt;b&gt;x&lt;/b&gt;"));
}

} // namespace
} // namespace talvo::desk
