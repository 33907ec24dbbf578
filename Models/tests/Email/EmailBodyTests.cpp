/*
 * Fixes how e-mail text is classified, cleaned and shortened: HTML detection, removal of
 * disclaimers, splitting off quoted replies, decoding entities, previews and plain-text
 * signatures. The functions under test are called without an object, and nearly every test is a
 * table of inputs and expected results that prints the input when a row fails. Previews build on
 * the other steps, so a change to quote or disclaimer rules can also move the preview results.
 */
#include "Models/Email/EmailBody.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(EmailBody, DetectionAndBasicFormatting)
{
    struct Case {
        const char* text;
        bool html;
        bool simple;
    };
    // The two answers are independent. "< b>" is no tag because of the space, so the text is not
    // HTML yet still simple. "<h7>", "<brx>" and even "<5" are not HTML but are not simple either,
    // and the words "class =" are enough in plain text. An attribute or a table makes real HTML
    // non-simple; a comment does not.
    const std::vector<Case> cases = {
        {"", false, true},
        {"Ciao Giulia, a presto", false, true},
        {"<B>Ciao</B>", true, true},
        {"< b>Ciao</ b>", false, true},
        {"<h7>Titolo</h7>", false, false},
        {"<h1>Titolo</h1>", true, false},
        {"riga<brx>altra", false, false},
        {"<p>Ciao <strong>Giulia</strong><br/></p>", true, true},
        {"<p style=\"color:red\">Ciao</p>", true, false},
        {"<TABLE><tr><td>x</td></tr></TABLE>", true, false},
        {"Prezzo <5 giorni", false, false},
        {"una class = frase", false, false},
        {"<!-- nota --><p>Ciao</p>", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmailContent::isHTML(QString::fromUtf8(c.text)), c.html) << c.text;
        EXPECT_EQ(EmailContent::isSimpleHTML(QString::fromUtf8(c.text)), c.simple) << c.text;
    }
}

TEST(EmailBody, DisclaimersAreCut)
{
    struct Case {
        const char* text;
        bool html;
        const char* expected;
    };
    // In plain text a marker counts at the very start of a line: the indented "Privacy" and the
    // one in mid-sentence stay. A separator such as "---" or "<hr/>" goes together with the notice
    // below it. Trailing whitespace is removed even when nothing is cut.
    const std::vector<Case> cases = {
        {"Thanks\n\nPrivacy: this message is private", false, "Thanks"},
        {"Thanks\n---\nDisclaimer: legal text", false, "Thanks"},
        {"Thanks, and about Privacy we agree\n", false, "Thanks, and about Privacy we agree"},
        {"Grazie\nnb. allegati riservati", false, "Grazie"},
        {"Grazie\n  Privacy indentata", false, "Grazie\n  Privacy indentata"},
        {"Privacy all'inizio", false, ""},
        {"Grazie\n___\n\nQuesto messaggio è riservato", false, "Grazie"},
        {"<p>Ciao</p><hr/><p>Questo messaggio è riservato</p>", true, "<p>Ciao</p>"},
        {"<p>Ciao</p><br>-----<br><p>Disclaimer</p>", true, "<p>Ciao</p>"},
        // A marker word inside a sentence cuts there: the companions cut alike.
        {"<p>Parliamo della privacy dei dati</p>", true, "<p>Parliamo della"},
        {"Nessun avviso  \n\n", false, "Nessun avviso"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailContent::stripDisclaimer(QString::fromUtf8(c.text), c.html), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(EmailBody, QuotedRepliesSplit)
{
    // The gap between "On" and "wrote:" is limited to 200 characters. Including the two spaces it
    // is 198 here and 203 in the next string, so the first splits and the second stays whole.
    const QString within200 = QStringLiteral("Ok\n\nOn ") + QString(196, u'x') + QStringLiteral(" wrote:\nciao");
    const QString beyond200 = QStringLiteral("Ok\n\nOn ") + QString(201, u'x') + QStringLiteral(" wrote:\nciao");
    struct Case {
        QString text;
        bool html;
        EmailContent::QuotedReply expected;
    };
    // A split needs text in front of the quote: when "> citato" comes first, the body is returned
    // untouched, trailing spaces included. Whitespace between body and quote is dropped. In HTML
    // mode a line starting with ">" is not a quote; the gmail_quote block and the cite blockquote
    // are.
    const std::vector<Case> cases = {
        {"Perfetto, grazie.\n\nOn Mon, 6 Oct 2025 Giulia Neri wrote:\n> Ci vediamo?",
         false,
         {"Perfetto, grazie.", QStringLiteral("On Mon, 6 Oct 2025 Giulia Neri wrote:\n> Ci vediamo?")}},
        {"Va bene\n\nIl giorno lun 6 ott 2025 Giulia ha scritto:\nciao",
         false,
         {"Va bene", QStringLiteral("Il giorno lun 6 ott 2025 Giulia ha scritto:\nciao")}},
        {"Sì\nDa: Giulia\nInviato: lunedì\nA: Marco\nOggetto: Offerta\ntesto",
         false,
         {"Sì", QStringLiteral("Da: Giulia\nInviato: lunedì\nA: Marco\nOggetto: Offerta\ntesto")}},
        {"Inoltro\n----- Messaggio originale -----\nx",
         false,
         {"Inoltro", QStringLiteral("----- Messaggio originale -----\nx")}},
        {within200, false, {"Ok", within200.mid(4)}},
        {beyond200, false, {beyond200, std::nullopt}},
        {"Ok\n> citato", false, {"Ok", QStringLiteral("> citato")}},
        {"Ok\n \t> citato\naltro", false, {"Ok", QStringLiteral("> citato\naltro")}},
        {"> citato\nOk  ", false, {"> citato\nOk  ", std::nullopt}},
        {"<p>Sì</p>\n<div class=\"gmail_quote\">Il 6 ott</div>",
         true,
         {"<p>Sì</p>", QStringLiteral("<div class=\"gmail_quote\">Il 6 ott</div>")}},
        {"<p>Sì</p><blockquote type=cite>x</blockquote>",
         true,
         {"<p>Sì</p>", QStringLiteral("<blockquote type=cite>x</blockquote>")}},
        {"<p>Sì</p>\n> citato  ", true, {"<p>Sì</p>\n> citato  ", std::nullopt}},
    };
    for (const Case& c : cases) {
        const auto split = EmailContent::splitQuotedReply(c.text, c.html);
        EXPECT_EQ(split.body, c.expected.body) << c.text.toStdString();
        EXPECT_EQ(split.quoted, c.expected.quoted) << c.text.toStdString();
    }
}

TEST(EmailBody, EntitiesDecode)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Entities that cannot be decoded stay as written: the surrogate D800, numbers beyond the last
    // code point (0x10FFFF, which is 1114111) and names such as &eacute; that are not supported.
    // Names match in any case here, and &nbsp; becomes an ordinary space.
    const std::vector<Case> cases = {
        {"a &amp; b &lt;c&gt;", "a & b <c>"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#xD800; &#12345678901; &eacute; &AMP; &nbsp;x", "&#xD800; &#12345678901; &eacute; & \u0020x"},
        {"&#x110000;&#1114111;&#39;&QUOT;", "&#x110000;\U0010FFFF'\""},
        {"&h2o; & ;", "&h2o; & ;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailContent::decodeEntities(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(EmailBody, Previews)
{
    struct Case {
        const char* text;
        int max;
        const char* expected;
    };
    // The limit applies after whitespace is collapsed and does not count the ellipsis: "Hello
    // world" cut at 6 is "Hello ", which loses its space before the ellipsis. An accent written as
    // a separate code point counts with its letter, so "caffé" fits in 5. Entities are decoded for
    // HTML and left alone in plain text.
    const std::vector<Case> cases = {
        {"<style>p{color:red}</style><p>Hi</p><p>there</p>", 100, "Hi there"},
        {"Hello   world", 6, "Hello\u2026"},
        {"Hello", 0, "\u2026"},
        {"Hello", 5, "Hello"},
        {" \n\t ", 10, ""},
        {"Tom &amp; Jerry", 50, "Tom &amp; Jerry"},
        {"<p>Tom &amp; Jerry<br>e amici</p><script>x()</script>", 50, "Tom & Jerry e amici"},
        {"Grazie!\n\nOn Mon Giulia wrote:\n> Ciao\n\nPrivacy: riservato", 50, "Grazie!"},
        {"caffe\u0301 al bar", 5, "caffe\u0301\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailContent::previewText(QString::fromUtf8(c.text), c.max), QString::fromUtf8(c.expected)) << c.text;
}

TEST(EmailBody, LargeHtmlBodyPreviews)
{
    // A body of two megabytes: the lazy patterns must not exhaust the matcher.
    QString body = QStringLiteral("<html><body><div>");
    while (body.size() < 2 * 1024 * 1024)
        body += QStringLiteral("<p>Riga del preventivo con <b>prezzo</b> &amp; condizioni</p>\n");
    body += QStringLiteral("</div></body></html>");
    const QString preview = EmailContent::previewText(body, 40);
    // The text before the ellipsis is exactly 40 characters, counted after tags are removed and
    // &amp; has become one character.
    EXPECT_EQ(preview, QStringLiteral("Riga del preventivo con prezzo & condizi\u2026"));
}

TEST(EmailBody, SignaturePlainText)
{
    struct Case {
        const char* html;
        const char* expected;
    };
    // Closing blocks and line breaks become newlines, with at most one blank line in a row, and
    // each line is trimmed. Unlike decodeEntities, upper-case &AMP; is left alone. Decoding
    // happens once, so "&amp;lt;" ends as "&lt;" and not as "<".
    const std::vector<Case> cases = {
        {"<p>Marco Rossi</p><p>Account manager</p>", "Marco Rossi\nAccount manager"},
        {"Marco<BR/>+39 02 1234", "Marco\n+39 02 1234"},
        {"Marco<br><br><br>Talvo", "Marco\n\nTalvo"},
        {"<span style=\"x\"><b>Marco</b></span>", "Marco"},
        {"A &AMP; B &LT; C", "A &AMP; B &LT; C"},
        {"&nbsp;Marco&nbsp;<br>&amp;lt;", "Marco\n&lt;"},
        {"", ""},
        {"<div><span></span></div>", ""},
        {"  Marco \t\n\tTalvo  <br class=\"x\">", "Marco\nTalvo"},
        {"<ul><li>Uno</li><LI>Due</LI></ul>", "Uno\nDue"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmailSignatureText::plainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}
