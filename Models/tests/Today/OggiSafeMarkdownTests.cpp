/*
 * Checks a small Markdown reader that turns text into blocks, inline runs or one compact text,
 * keeping bold and italic as the sole styles. Results are compared as short strings: blocks are
 * written out with their kind, and runs as escaped rich text. Escaping matters, because markup
 * typed by the writer must come back as visible characters. The inline and block tests also look
 * for link and image targets in the plain text, where they must not appear.
 */
#include "Models/Today/OggiSafeMarkdown.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace talvo::models;
using BlockKind = OggiSafeMarkdown::Block::Kind;

namespace {

// One block as a line of text: its kind, level and marker, then its text with
// bold and italic shown as <b> and <i>.
QString describeSafeMarkdownBlock(const OggiSafeMarkdown::Block& block)
{
    // The kind's integer value is the index, so the names must stay in the order of Block::Kind,
    // and a kind added there needs an entry here to avoid reading past the end.
    static const char* const names[] = {"heading", "paragraph", "bullet", "numbered", "quote", "rule"};
    QString result = QString::fromLatin1(names[int(block.kind)]);
    // The level is printed for list items alone, so the tables below do not tell heading depths
    // apart.
    if (block.kind == BlockKind::bullet || block.kind == BlockKind::numbered)
        result += QLatin1Char(' ') + QString::number(block.level);
    if (block.kind == BlockKind::numbered)
        result += QLatin1Char(' ') + block.marker;
    if (block.kind != BlockKind::rule)
        result += QLatin1String(": ") + block.text.toEscapedRichText();
    return result;
}

QStringList describeSafeMarkdown(const QString& text)
{
    QStringList result;
    for (const auto& block : OggiSafeMarkdown::parse(text))
        result.append(describeSafeMarkdownBlock(block));
    return result;
}

} // namespace

// Lines join according to the block they follow. Paragraph and quote lines are joined by a line
// break. An indented line continues a bullet with a space, while an unindented one starts a
// paragraph. A blank line splits two quotes, but an empty quote line stays as an empty first line.
// Blank input yields no blocks.
TEST(OggiSafeMarkdownBlocks, FollowsTheLineRules)
{
    // A heading needs a space after its marks, and "===" below a line is ordinary text. A rule
    // needs at least three equal marks, so "--" and "-*-" are paragraphs. List numbers are kept as
    // typed, without renumbering, and "1)" is shown as "1."; a four-digit number makes no list.
    // Two spaces give level 1 and a tab level 2, and eight spaces also stay at level 2.
    const struct {
        const char* text;
        QStringList blocks;
    } rows[] = {
        {"", {}},
        {"\n  \n\t\n", {}},
        {"####### Titolo", {"heading: Titolo"}},
        {"#######Titolo", {"paragraph: #######Titolo"}},
        {"#   Spazi   ", {"heading: Spazi"}},
        {"Titolo\n===", {"paragraph: Titolo<br/>==="}},
        {"--", {"paragraph: --"}},
        {"-*-", {"paragraph: -*-"}},
        {"- -a", {"bullet 0: -a"}},
        {"_ _ _", {"rule"}},
        {"------", {"rule"}},
        {"* * *", {"rule"}},
        {"1) primo", {"numbered 0 1.: primo"}},
        {"12. dodici", {"numbered 0 12.: dodici"}},
        {"1234. troppe cifre", {"paragraph: 1234. troppe cifre"}},
        {"3.senza spazio", {"paragraph: 3.senza spazio"}},
        {"7 solo spazio", {"paragraph: 7 solo spazio"}},
        {"\u0663. cifra araba", {"numbered 0 \u0663.: cifra araba"}},
        {"\u2022 punto", {"bullet 0: punto"}},
        {"- voce\n  seguito", {"bullet 0: voce seguito"}},
        {"- voce\nseguito", {"bullet 0: voce", "paragraph: seguito"}},
        {"  - due spazi", {"bullet 1: due spazi"}},
        {"\t- tab", {"bullet 2: tab"}},
        {"        - otto spazi", {"bullet 2: otto spazi"}},
        {" - uno spazio", {"bullet 0: uno spazio"}},
        {"> uno\n> due", {"quote: uno<br/>due"}},
        {"> uno\n\n> due", {"quote: uno", "quote: due"}},
        {">\n> dopo vuota", {"quote: <br/>dopo vuota"}},
        {"- voce\n> citazione", {"bullet 0: voce", "quote: citazione"}},
        {"> citazione\n- voce", {"quote: citazione", "bullet 0: voce"}},
        {"riga uno\nriga due", {"paragraph: riga uno<br/>riga due"}},
        {"testo\n# Titolo\naltro", {"paragraph: testo", "heading: Titolo", "paragraph: altro"}},
        {"> citazione\ntesto", {"quote: citazione", "paragraph: testo"}},
        {"5. cinque\n1. uno", {"numbered 0 5.: cinque", "numbered 0 1.: uno"}},
        {"- **grassetto** e *corsivo*", {"bullet 0: <b>grassetto</b> e <i>corsivo</i>"}},
        {"finale\n", {"paragraph: finale"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(describeSafeMarkdown(QString::fromUtf8(row.text)), row.blocks) << row.text;
}

// Inline text knows no blocks, so "# " and "- " remain as typed and line breaks are kept.
TEST(OggiSafeMarkdownInline, KeepsOnlyBoldAndItalicAndNeverATarget)
{
    // A link leaves its label and an image its alternative text, even when nested. An address
    // typed as visible text, as in an autolink or a reference definition, stays readable. HTML
    // tags are shown as characters. "&amp;" and "&#233;" are decoded, and the ampersand is escaped
    // again in the expected text; "&copy;" is not decoded, so it appears as "&amp;copy;". Bold
    // around italic is written as three runs, the middle one carrying both styles.
    const struct {
        const char* text;
        const char* rich;   // the runs, escaped, bold as <b> and italic as <i>
        const char* absent; // a target or source that must not be in the text
    } rows[] = {
        {"[sito](https://evil.example/x)", "sito", "evil.example"},
        {"[sito](https://evil.example/x \"titolo\")", "sito", "evil.example"},
        {"[sito][rif]\n[rif]: https://evil.example/ref", "[sito][rif]<br/>[rif]: https://evil.example/ref", ""},
        {"<https://evil.example/auto>", "https://evil.example/auto", ""},
        {"vai su www.evil.example oggi", "vai su www.evil.example oggi", ""},
        {"<a href=\"https://evil.example\">qui</a>", "&lt;a href=&quot;https://evil.example&quot;&gt;qui&lt;/a&gt;",
         ""},
        {"![logo](https://evil.example/img.png)", "logo", "evil.example"},
        {"[![logo](https://evil.example/i.png)](https://evil.example/l)", "logo", "evil.example"},
        {"[un *bel* sito](https://evil.example)", "un <i>bel</i> sito", "evil.example"},
        {"\\[non link\\](https://evil.example)", "[non link](https://evil.example)", ""},
        {"usa `codice *non* stile`", "usa codice *non* stile", ""},
        {"***entrambi***", "<b><i>entrambi</i></b>", ""},
        {"**grassetto _e corsivo_ dentro**", "<b>grassetto </b><b><i>e corsivo</i></b><b> dentro</b>", ""},
        {"__sottolineato__ e _corsivo_", "<b>sottolineato</b> e <i>corsivo</i>", ""},
        {"~~barrato~~", "barrato", ""},
        {"# non titolo", "# non titolo", ""},
        {"- non voce\n> non citazione", "- non voce<br/>&gt; non citazione", ""},
        {"    non codice", "    non codice", ""},
        {"a &amp; b &#233; &copy;", "a &amp; b é &amp;copy;", ""},
        {"*a\n* b", "*a<br/>* b", ""},
        {"**due\nrighe**", "<b>due<br/>righe</b>", ""},
        {"2 * 3 * 4", "2 * 3 * 4", ""},
    };
    for (const auto& row : rows) {
        const StyledText text = OggiSafeMarkdown::inlineText(QString::fromUtf8(row.text));
        EXPECT_EQ(text.toEscapedRichText(), QString::fromUtf8(row.rich)) << row.text;
        // Rows with nothing to look for skip the check, since QString::contains finds an empty
        // string in any text.
        if (*row.absent) {
            EXPECT_FALSE(text.toPlainText().contains(QString::fromUtf8(row.absent))) << row.text;
        }
    }
}

TEST(OggiSafeMarkdownInline, BlocksCarryNoTargetInAnyKind)
{
    // Covers a heading, a bullet, a quote and a paragraph, because each kind of block has to pass
    // its text through the inline rules.
    const auto blocks = OggiSafeMarkdown::parse(QStringLiteral("# [t](https://a.example)\n"
                                                               "- [v](https://b.example)\n"
                                                               "> ![c](https://c.example/i.png)\n\n"
                                                               "[p](https://d.example)"));
    // Without the size check an empty result would let the loop pass with nothing examined.
    ASSERT_EQ(blocks.size(), 4);
    for (const auto& block : blocks)
        EXPECT_FALSE(block.text.toPlainText().contains(QLatin1String(".example")))
            << describeSafeMarkdownBlock(block).toStdString();
}

TEST(OggiSafeMarkdownCompact, RewritesMarkersAndHeadings)
{
    // Compact text has looser line rules than the blocks: "###Titolo" becomes bold without a space
    // after the marks, and "###" with no words is left alone. Bullets become a dot, and eight
    // spaces of indent shrink to six. A quote mark is removed when a space follows, otherwise it
    // stays. Numbers and rules are left as typed.
    const struct {
        const char* text;
        const char* rich;
    } rows[] = {
        {"- uno\n* due\n+ tre", "• uno<br/>• due<br/>• tre"},
        {"        - rientro", "      • rientro"},
        {"## Titolo", "<b>Titolo</b>"},
        {"  ###Titolo", "<b>Titolo</b>"},
        {"#######Parola", "<b>Parola</b>"},
        {"###", "###"},
        {"> citato", "citato"},
        {">citato", "&gt;citato"},
        {"1. numero\n---", "1. numero<br/>---"},
        {"testo *corsivo* e [link](https://evil.example)", "testo <i>corsivo</i> e link"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiSafeMarkdown::compactText(QString::fromUtf8(row.text)).toEscapedRichText(),
                  QString::fromUtf8(row.rich))
            << row.text;
}

TEST(OggiSafeMarkdownText, MergesRunsSoEqualTextsCompareEqual)
{
    StyledText pieces;
    // The empty plain piece between two bold ones must not break the run: "ab", "" and "c" merge
    // into a bold "abc", which with "d" makes two runs.
    pieces.append(QStringLiteral("ab"), true);
    pieces.append(QString());
    pieces.append(QStringLiteral("c"), true);
    pieces.append(QStringLiteral("d"));
    StyledText whole;
    whole.append(QStringLiteral("abc"), true);
    whole.append(QStringLiteral("d"));
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(pieces.runs().size(), 2);
    // The characters are the same, so the inequality comes from the bold style.
    EXPECT_NE(pieces, StyledText::plain(QStringLiteral("abcd")));
}
