// The export form of a meeting: Markdown goldens in both languages, the
// export read back by a Markdown reader (md4c, the app's own), the
// fallbacks of a shown translation, file names, clock texts and the plain
// transcript.

#include "MeetingDocumentTestSupport.h"

#include "BackendRouting/BackendPair.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"

#include <limits>

#include <gtest/gtest.h>
#include <md4c.h>

namespace talvo::desk::document_tests {
namespace {

// The documents under test and the links they are compared with draw their origins from this one
// pair, so the expected texts carry no host of their own.
const routing::BackendPair& pair() { return routing::BackendPair::production(); }

// Builds the link by hand from the origin and the path instead of asking the document for it, so
// the goldens check the link too. It matches only while fullMeeting() is a meeting delivered to
// the new backend under the identifier t-42.
QString productionLink()
{
    return pair().originString(routing::BackendKind::newBackend) + QStringLiteral("/transcripts/t-42");
}

// Compares the whole Markdown text, so a changed blank line, trailing space or heading fails here.
// The second case also fixes how far a translation reaches: title, summary and next steps change,
// while the sections, the internal work and the notes keep their Italian text under English
// headings.
TEST(MeetingDocumentMarkdown, GoldenInItalianAndEnglish)
{
    struct Case {
        const char* name;
        QLocale::Language language;
        // With nullopt the meeting is shown in its own words; otherwise the translation is laid
        // over it.
        std::optional<meeting::StoredTranslation> translation;
        // The full text with the link already filled in for %1, the one placeholder in it.
        QString expected;
    };
    const QString link = productionLink();
    // Two spaces before a line end are Markdown's hard line break, so they belong to the expected
    // text and must survive an editor that trims trailing blanks. The time in the English case has
    // the narrow no-break space U+202F before PM, which looks like a plain space in a failure
    // message. Its next steps shrink from two to one, because a translated list replaces the
    // meeting's own list as a whole and is not merged with it.
    const Case cases[] = {
        {"italiano, senza traduzione", QLocale::Italian, std::nullopt,
         QStringLiteral("# Q3: review/plan\n"
                        "\n"
                        "martedì 4 marzo 2025 alle ore 14:05 · durata 1:02:05\n"
                        "[Apri nel CRM](%1)\n"
                        "\n"
                        "## Riepilogo\n"
                        "\n"
                        "Il cliente vuole l'offerta entro venerdì.\n"
                        "\n"
                        "## Bisogni\n"
                        "\n"
                        "Budget approvato.  \nSecondo trimestre.\n"
                        "- Licenze per 20 persone\n"
                        "- Formazione\n"
                        "\n"
                        "## Rischi\n"
                        "\n"
                        "_Non discusso_\n"
                        "\n"
                        "## Concorrenza\n"
                        "\n"
                        "_Non discusso_\n"
                        "\n"
                        "## Prossimi passi\n"
                        "\n"
                        "- Inviare l'offerta\n"
                        "- Fissare la demo\n"
                        "\n"
                        "## Lavoro interno\n"
                        "\n"
                        "- **Sviluppo** \u2014 Esportazione CSV (entro 2025-03-10)\n"
                        "- **Decisione** \u2014 Prezzo bloccato\n"
                        "- **Decision** \u2014 Tema (entro )\n"
                        "\n"
                        "## I tuoi appunti\n"
                        "\n"
                        "- `00:05` Chiedere del budget\n"
                        "- `1:01:05` Ricontattare\n"
                        "\n"
                        "## Trascrizione\n"
                        "\n"
                        "**Tu**: Buongiorno a tutti.  \n"
                        "**\u2014**: Salve.  \n"
                        "**Giulia Neri**: Passiamo ai numeri.  \n"
                        "**Tu**: Certo.  \n")
             .arg(link)},
        {"English, with the shown translation", QLocale::English, englishTranslation(),
         QStringLiteral("# Q3 review\n"
                        "\n"
                        "Tuesday, March 4, 2025 at 2:05\u202fPM · duration 1:02:05\n"
                        "[Apri nel CRM](%1)\n"
                        "_Notes translated into English by the CRM_\n"
                        "\n"
                        "## Summary\n"
                        "\n"
                        "The client wants the offer by Friday.\n"
                        "\n"
                        "## Bisogni\n"
                        "\n"
                        "Budget approvato.  \nSecondo trimestre.\n"
                        "- Licenze per 20 persone\n"
                        "- Formazione\n"
                        "\n"
                        "## Rischi\n"
                        "\n"
                        "_Not discussed_\n"
                        "\n"
                        "## Concorrenza\n"
                        "\n"
                        "_Not discussed_\n"
                        "\n"
                        "## Next steps\n"
                        "\n"
                        "- Send the offer\n"
                        "\n"
                        "## Internal work\n"
                        "\n"
                        "- **Development** \u2014 Esportazione CSV (due 2025-03-10)\n"
                        "- **Decision** \u2014 Prezzo bloccato\n"
                        "- **Decision** \u2014 Tema (due )\n"
                        "\n"
                        "## Your notes\n"
                        "\n"
                        "- `00:05` Chiedere del budget\n"
                        "- `1:01:05` Ricontattare\n"
                        "\n"
                        "## Transcript\n"
                        "\n"
                        "**You**: Buongiorno a tutti.  \n"
                        "**\u2014**: Salve.  \n"
                        "**Giulia Neri**: Passiamo ai numeri.  \n"
                        "**You**: Certo.  \n")
             .arg(link)},
    };
    for (const Case& c : cases) {
        // Declared before the document and alive to the end of the iteration, so building the
        // document and rendering it both happen under the language of the case.
        const DocumentLocale locale(c.language);
        const MeetingDocument document(*fullMeeting(), c.translation, pair());
        EXPECT_EQ(document.markdown(), c.expected) << c.name;
    }
}

// Gives a span kind the name that readerDrawnLines() puts between its brackets, so strong text
// comes out as ⟦strong⟧Tu⟦/strong⟧. A kind without a case of its own still gets a mark, "span",
// and so cannot slip into a drawn line unnoticed.
const char* readerSpanName(MD_SPANTYPE type)
{
    switch (type) {
    case MD_SPAN_EM:
        return "em";
    case MD_SPAN_STRONG:
        return "strong";
    case MD_SPAN_A:
        return "a";
    case MD_SPAN_IMG:
        return "img";
    case MD_SPAN_CODE:
        return "code";
    case MD_SPAN_DEL:
        return "del";
    default:
        return "span";
    }
}

// What a Markdown reader draws of a text, line by line: a heading as
// "h1: ", a list item as "li: ", a hard line break ends a line, a soft one is
// a space, the marks it drew as ⟦em⟧…⟦/em⟧, raw HTML (which it hides) as
// ⟦html⟧ and a character reference as ⟦entity⟧. GitHub's dialect: tables,
// strikethrough, task lists and bare links too.
QStringList readerDrawnLines(const QString& markdown)
{
    // The state the parser callbacks share: the finished lines, the line being put together and
    // the prefix of the block it stands in. The callbacks are plain C function pointers that can
    // capture nothing, so they reach it through md4c's user data pointer.
    struct Drawing {
        QStringList lines;
        QString line;
        QString prefix;
        // Finishes the current line under the current prefix. The prefix stays, so the text after
        // a hard break inside a list item is again drawn with "li: ".
        void end()
        {
            // Blocks nest and both their start and their end call this, often with no text
            // between; without the check those calls would add empty lines.
            if (!line.isEmpty())
                lines.append(prefix + line);
            line.clear();
        }
    } drawing;
    // Value initialisation leaves the callbacks that are not set below null, which md4c accepts
    // for its optional ones.
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB;
    // The block kinds without a branch here, such as a paragraph or the list around its items,
    // leave the prefix as it is. A paragraph inside a list item is therefore still drawn as part
    // of that item.
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* data) -> int {
        auto& d = *static_cast<Drawing*>(data);
        // Has to come before the prefix changes, or text collected for the outer block would be
        // filed under the prefix of the inner one.
        d.end();
        // The detail pointer has a different type for each block kind, so the cast to the
        // heading's detail holds in this branch alone. A level 2 heading gives the prefix "h2: ".
        if (type == MD_BLOCK_H)
            d.prefix = QStringLiteral("h%1: ").arg(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
        else if (type == MD_BLOCK_LI)
            d.prefix = QStringLiteral("li: ");
        else if (type == MD_BLOCK_QUOTE)
            d.prefix = QStringLiteral("quote: ");
        else if (type == MD_BLOCK_CODE)
            d.prefix = QStringLiteral("code: ");
        else if (type == MD_BLOCK_TABLE)
            d.prefix = QStringLiteral("table: ");
        else if (type == MD_BLOCK_HR)
            d.lines.append(QStringLiteral("hr"));
        // A value other than 0 from a callback stops md4c and becomes the result of md_parse(),
        // which is expected to be 0 below.
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* data) -> int {
        auto& d = *static_cast<Drawing*>(data);
        // Flushes while the prefix of the block being left is still in place.
        d.end();
        // A paragraph's end keeps the prefix, because a list item may hold several paragraphs and
        // the later ones still belong to it. The end of any other block clears it, so the text
        // after a heading is not drawn as a heading.
        if (type != MD_BLOCK_P)
            d.prefix.clear();
        return 0;
    };
    // Marks go into the line itself, so emphasis that came from unescaped user text shows up as a
    // difference from the expected line. The span's detail is ignored: a link is drawn with its
    // text but not its target.
    parser.enter_span = [](MD_SPANTYPE type, void*, void* data) -> int {
        static_cast<Drawing*>(data)->line += QStringLiteral("⟦%1⟧").arg(QLatin1String(readerSpanName(type)));
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* data) -> int {
        static_cast<Drawing*>(data)->line += QStringLiteral("⟦/%1⟧").arg(QLatin1String(readerSpanName(type)));
        return 0;
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) -> int {
        auto& d = *static_cast<Drawing*>(data);
        // md4c hands over a pointer into its buffers with no terminating zero, so the size must be
        // passed along.
        const QString written = QString::fromUtf8(text, qsizetype(size));
        switch (type) {
        // This is what gives each transcript turn an entry of its own: the turns share a paragraph
        // and are parted by hard breaks alone.
        case MD_TEXT_BR:
            d.end();
            break;
        // A turn that lost its two trailing spaces would end in a soft break, run into the next
        // turn on one drawn line and fail the comparison.
        case MD_TEXT_SOFTBR:
            d.line += QLatin1Char(' ');
            break;
        // Text such as <Rossi> arrives here if the export leaves it unescaped. A browser would
        // hide it, so it is marked instead of being drawn like ordinary text.
        case MD_TEXT_HTML:
            d.line += QStringLiteral("⟦html⟧") + written;
            break;
        // md4c passes a reference on as written, without decoding it. An unescaped &amp; in a
        // title would thus be drawn as ⟦entity⟧&amp; and differ from the typed text.
        case MD_TEXT_ENTITY:
            d.line += QStringLiteral("⟦entity⟧") + written;
            break;
        // CommonMark has a reader show U+FFFD in place of a zero character.
        case MD_TEXT_NULLCHAR:
            d.line += QChar(0xFFFD);
            break;
        // Ordinary text and the text inside code spans and code blocks are both drawn as they
        // come.
        default:
            d.line += written;
            break;
        }
        return 0;
    };
    // md4c counts bytes, not QChars: "è" is one QChar but two bytes in UTF-8. Pointer and size
    // must therefore both come from the encoded array.
    const QByteArray utf8 = markdown.toUtf8();
    EXPECT_EQ(md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &drawing), 0);
    // The end of the document block has already flushed after a full parse; this call keeps the
    // last piece of text for the failure message if the parse stopped early.
    drawing.end();
    return drawing.lines;
}

// Every turn on a line of its own, the title and every text of the user's or
// the CRM's drawn as typed, in a reader of the Markdown's own and its
// common extensions.
TEST(MeetingDocumentMarkdown, AReaderDrawsEachTurnOnItsLineAndEveryTextAsTyped)
{
    const DocumentLocale locale(QLocale::Italian);
    // Packs the marks a heading can trip over into one line: a tag, emphasis, a table bar, a link,
    // code, strikethrough and a reference. The end matters as well: a reader drops a closing " #"
    // from a heading, and the backslash before it must not be taken for an escape.
    const QString title = QStringLiteral("<Rossi> *1|2* & Figli #3 [bozza](x) _ok_ `a` ~b~ &amp; fine\\ #");
    auto meeting = bareMeeting(title);
    // Without escaping, "- seconda riga" would break off the first paragraph and start a list, and
    // "1. terzo paragrafo" would start a numbered one after the blank line.
    meeting->setAiSummary(QStringLiteral("Prima riga\n- seconda riga\n\n1. terzo paragrafo"));
    // Four leading spaces would make the section text a code block, and a line of === would turn
    // the line above it into a heading. The second item has a line break inside it, so one item
    // must yield two drawn lines, the second beginning with a literal asterisk.
    meeting->setTemplateSections({{QStringLiteral("needs"),
                                   QStringLiteral("Bisogni <urgenti>"),
                                   {QStringLiteral("# Licenze"), QStringLiteral("> 20 persone\n* ognuna")},
                                   QStringLiteral("    Budget *approvato*\n==="),
                                   false}});
    // In GitHub's dialect a list item that begins with "[ ]" is a task with a checkbox, and the
    // brackets would vanish from the text.
    meeting->setAiActionItems({QStringLiteral("[ ] Inviare l'offerta")});
    // The note sits at 65 seconds, which the reader has to show as 01:05 in a code span.
    meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Costo 3*4 | IVA"), 65}});
    // The speaker "Io" is the user and is drawn as "Tu", and a segment without a speaker gets a
    // dash. The texts begin with list, quote and rule marks or hold emphasis, a bare link and
    // strikethrough, and one of them spans two lines.
    meeting->setSegments({
        {0, 3, QStringLiteral("Io"), QStringLiteral("Buongiorno *a tutti*.")},
        {3, 5, QStringLiteral("Giulia <Neri>"), QStringLiteral("1. Prima cosa")},
        {5, 8, std::nullopt, QStringLiteral("- Salve | ciao")},
        {8, 9, QStringLiteral("Io"), QStringLiteral("> Certo, www.talvo.example ~~no~~")},
        {9, 12, QStringLiteral("Io"), QStringLiteral("Una riga\ne la seguente")},
        {12, 14, QStringLiteral("Io"), QStringLiteral("---")},
    });
    const MeetingDocument document(*meeting, std::nullopt, pair());
    const QStringList drawn = readerDrawnLines(document.markdown());
    // Finds the first drawn line equal to the given one, prefix and marks included, or gives -1.
    const auto at = [&](const QString& line) { return drawn.indexOf(line); };

    // value() gives an empty string for an empty list, so a parse that drew nothing fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(drawn.value(0), QStringLiteral("h1: ") + title) << drawn.join(u'\n').toStdString();
    // Seven lines for six segments, because the line break inside the fifth text is kept as a
    // break. The bare link is the one place where a mark is expected: the dialect links it by
    // itself, and its text still reads as typed.
    const QStringList turns{
        QStringLiteral("⟦strong⟧Tu⟦/strong⟧: Buongiorno *a tutti*."),
        QStringLiteral("⟦strong⟧Giulia <Neri>⟦/strong⟧: 1. Prima cosa"),
        QStringLiteral("⟦strong⟧—⟦/strong⟧: - Salve | ciao"),
        QStringLiteral("⟦strong⟧Tu⟦/strong⟧: > Certo, ⟦a⟧www.talvo.example⟦/a⟧ ~~no~~"),
        QStringLiteral("⟦strong⟧Tu⟦/strong⟧: Una riga"),
        QStringLiteral("e la seguente"),
        QStringLiteral("⟦strong⟧Tu⟦/strong⟧: ---"),
    };
    const qsizetype first = at(turns.front());
    // Greater than 0 and not just found, because the line before the first turn is read below. A
    // missing turn gives -1 and stops here too.
    ASSERT_GT(first, 0) << drawn.join(u'\n').toStdString();
    // Comparing one unbroken slice proves the order of the turns and also that nothing is drawn
    // between them.
    EXPECT_EQ(drawn.mid(first, turns.size()), turns) << drawn.join(u'\n').toStdString();
    EXPECT_EQ(drawn.value(first - 1), QStringLiteral("h2: Trascrizione"));

    // Each list is a heading and the lines that must follow it at once. "li: > 20 persone" and
    // "li: * ognuna" come from a single item, since the prefix outlives the hard break between
    // them.
    for (const QStringList& block : {
             QStringList{QStringLiteral("h2: Riepilogo"), QStringLiteral("Prima riga"),
                         QStringLiteral("- seconda riga"), QStringLiteral("1. terzo paragrafo")},
             QStringList{QStringLiteral("h2: Bisogni <urgenti>"), QStringLiteral("Budget *approvato*"),
                         QStringLiteral("==="), QStringLiteral("li: # Licenze"), QStringLiteral("li: > 20 persone"),
                         QStringLiteral("li: * ognuna")},
             QStringList{QStringLiteral("h2: Prossimi passi"), QStringLiteral("li: [ ] Inviare l'offerta")},
             QStringList{QStringLiteral("h2: I tuoi appunti"),
                         QStringLiteral("li: ⟦code⟧01:05⟦/code⟧ Costo 3*4 | IVA")},
         }) {
        const qsizetype heading = at(block.front());
        ASSERT_GE(heading, 0) << block.front().toStdString() << "\n" << drawn.join(u'\n').toStdString();
        // mid() returns fewer lines when the text ends early, so a block that is cut short fails
        // as well.
        EXPECT_EQ(drawn.mid(heading, block.size()), block) << drawn.join(u'\n').toStdString();
    }
}

// A meeting with nothing but a title gets no empty headings and no link line, only the title and
// the line with date and duration.
TEST(MeetingDocumentMarkdown, ATitleAloneGivesFourLines)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*bareMeeting(), std::nullopt, pair());
    EXPECT_FALSE(document.crmURL);
    const QString markdown = document.markdown();
    EXPECT_EQ(markdown, QStringLiteral("# Solo titolo\n\nmartedì 4 marzo 2025 alle ore 14:05 · durata 00:00\n"));
    // The text ends in a line break, so the fourth piece of the split is the empty string after
    // it: title, blank line, date line, nothing.
    EXPECT_EQ(markdown.split(QLatin1Char('\n')).size(), 4);
}

// Title, summary and next steps each fall back to the meeting's own text when the translation has
// nothing for them. The note naming the language appears even when all three fell back.
TEST(MeetingDocumentMarkdown, AShownTranslationFallsBackWhereItIsEmpty)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        const char* name;
        meeting::StoredTranslation translation;
        QString heading;
        QString summaryLine;
        QString firstStep;
        QString note;
    };
    // The translations need a date; none of the expected texts shows it.
    const Date at = Date::fromSecondsSince1970(documentStartSeconds);
    // A title of nothing but white space counts as missing, and an empty summary is treated like
    // an absent one. A language without a name in the app is shown by its code in capitals, so nl
    // becomes NL.
    const Case cases[] = {
        {"blank title, empty summary, no next steps",
         {QStringLiteral("es"), QStringLiteral(" \n\t "), QString(), {}, at, std::nullopt},
         QStringLiteral("# Q3: review/plan"),
         QStringLiteral("Il cliente vuole l'offerta entro venerdì."),
         QStringLiteral("- Inviare l'offerta"),
         QStringLiteral("_Note tradotte in Spagnolo dal CRM_")},
        {"no title and no summary at all, a language the app does not list",
         {QStringLiteral("nl"), std::nullopt, std::nullopt, {}, at, std::nullopt},
         QStringLiteral("# Q3: review/plan"),
         QStringLiteral("Il cliente vuole l'offerta entro venerdì."),
         QStringLiteral("- Inviare l'offerta"),
         QStringLiteral("_Note tradotte in NL dal CRM_")},
        {"everything translated",
         {QStringLiteral("fr"),
          QStringLiteral("Revue"),
          QStringLiteral("Résumé."),
          {QStringLiteral("Envoyer")},
          at,
          std::nullopt},
         QStringLiteral("# Revue"),
         QStringLiteral("Résumé."),
         QStringLiteral("- Envoyer"),
         QStringLiteral("_Note tradotte in Francese dal CRM_")},
    };
    for (const Case& c : cases) {
        const MeetingDocument document(*fullMeeting(), c.translation, pair());
        const QStringList lines = document.markdown().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), c.heading) << c.name;
        // Compares with whole lines, so a summary with anything added before or after it does not
        // count.
        EXPECT_TRUE(lines.contains(c.summaryLine)) << c.name;
        EXPECT_TRUE(lines.contains(c.firstStep)) << c.name;
        // The note is at index 4, after the title, a blank line, the date and the link. It would
        // move up by one for a meeting without a CRM link.
        EXPECT_EQ(lines.value(4), c.note) << c.name;
        // The translation never reaches the sections, notes or transcript.
        EXPECT_TRUE(lines.contains(QStringLiteral("## Bisogni"))) << c.name;
        // The two trailing spaces are the turn's hard line break and part of the line that is
        // looked up.
        EXPECT_TRUE(lines.contains(QStringLiteral("**Tu**: Certo.  "))) << c.name;
    }
}

// A meeting without segments falls back on its raw text. In Markdown that text is cut at the line
// that opens the notes taken during the meeting; the PDF prints the section, as the paragraph
// tests of the exporter show.
TEST(MeetingDocumentMarkdown, ATranscriptKeptAsTextLosesItsNotesSection)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        const char* name;
        QString rawText;
        QStringList lines;
    };
    // The first case also trims the outer blanks and gives every line its hard break, with the
    // whole text as a single entry of the list. When nothing is left after the cut, the list is
    // empty and not a list of one empty text.
    const Case cases[] = {
        {"text before the notes",
         QStringLiteral("  Io: Salve.\nGiulia: Buongiorno.\n\n--- Appunti presi durante la "
                        "riunione ---\n- budget\n"),
         {QStringLiteral("Io: Salve.  \nGiulia: Buongiorno.  ")}},
        {"only the notes section", QStringLiteral("--- Appunti presi durante la riunione ---\n- budget"), {}},
        {"blank", QStringLiteral(" \n \n"), {}},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting();
        meeting->setRawText(c.rawText);
        const MeetingDocument document(*meeting, std::nullopt, pair());
        EXPECT_EQ(document.markdownTranscriptLines(), c.lines) << c.name;
        // Ties the heading to the lines: it must be there when there are lines and be missing when
        // there are none.
        EXPECT_EQ(document.markdown().contains(QStringLiteral("## Trascrizione")), !c.lines.isEmpty()) << c.name;
    }
}

// The name is the local date, a space and the title as shown, meaning the translated one where
// there is one. The extension is not part of it.
TEST(MeetingDocumentFileName, DateAndCleanedDisplayTitle)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        QString title;
        std::optional<QString> translatedTitle;
        double startSeconds;
        QString expected;
    };
    // Forbidden characters are replaced one for one and not merged, so "/:" becomes "--" and ">?"
    // becomes "--". Line breaks and tabs turn into spaces, and blanks at the ends go. Of 255
    // bytes, ".pdf" takes 4 and the date with its space 11, which leaves 240: 120 times the
    // two-byte "à", or 239 letters and no room for a four-byte emoji.
    const Case cases[] = {
        {QStringLiteral("Q3: review/plan"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Q3- review-plan")},
        {QStringLiteral("  \n"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Riunione senza titolo")},
        {QStringLiteral("/:"), std::nullopt, documentStartSeconds, QStringLiteral("2025-03-04 --")},
        {QStringLiteral("Revisione"), QStringLiteral(" Review a/b "), documentStartSeconds,
         QStringLiteral("2025-03-04 Review a-b")},
        // 23:30 UTC is already the next day in Rome.
        {QStringLiteral("Tarda"), std::nullopt, 1741131000, QStringLiteral("2025-03-05 Tarda")},
        // What a USB stick or a Windows share refuses.
        {QStringLiteral("Offerta <Rossi>? \"Fase 2\" | a*b\\c"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Offerta -Rossi-- -Fase 2- - a-b-c")},
        {QStringLiteral("Riga uno\nRiga due\tfine\r"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 Riga uno Riga due fine")},
        // 255 bytes with ".pdf": the title keeps 240, and never half a character.
        {QString(200, u'à'), std::nullopt, documentStartSeconds, QStringLiteral("2025-03-04 ") + QString(120, u'à')},
        {QString(239, u'a') + QStringLiteral("\U0001F44D\U0001F3FD fine"), std::nullopt, documentStartSeconds,
         QStringLiteral("2025-03-04 ") + QString(239, u'a')},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting(c.title);
        meeting->setStartedAt(Date::fromSecondsSince1970(c.startSeconds));
        std::optional<meeting::StoredTranslation> translation;
        if (c.translatedTitle)
            translation = meeting::StoredTranslation{QStringLiteral("en"), c.translatedTitle, std::nullopt, {}, {}, {}};
        const QString name = MeetingDocument(*meeting, translation, pair()).suggestedFileName();
        EXPECT_EQ(name, c.expected) << c.title.toStdString();
        // File systems limit a name in bytes, so the UTF-8 form is measured and not the number of
        // QChars. ".pdf" is the longer of the two extensions, so the Markdown name fits as well.
        EXPECT_LE((name + QStringLiteral(".pdf")).toUtf8().size(), 255) << c.title.toStdString();
    }
}

// Hours appear from 3600 seconds on and carry no leading zero: 3725 is 1 hour, 2 minutes and 5
// seconds, so 1:02:05.
TEST(MeetingDocumentClock, MinutesUnderAnHourThenHours)
{
    struct Case {
        double seconds;
        const char* expected;
    };
    // Fractions are cut and not rounded, or 3599.9 would read as an hour. Negative times and NaN
    // must be caught before the conversion to whole seconds, since converting NaN to an integer is
    // undefined in C++; both give 00:00.
    const Case cases[] = {
        {0, "00:00"},      {75, "01:15"},       {3599.9, "59:59"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {36000, "10:00:00"}, {-5, "00:00"},     {std::numeric_limits<double>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeetingDocument::clock(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}

// The times in brackets follow the same rules as clock(): 3599.5 is cut to 59:59 and a start
// before zero reads 00:00. The lines are joined by line breaks with none after the last.
TEST(MeetingDocumentPlainTranscript, OneBracketedLinePerSegment)
{
    const DocumentLocale locale(QLocale::Italian);
    const QList<meeting::TranscriptSegment> segments{
        {3599.5, 3600, QStringLiteral("Io"), QStringLiteral("Quasi un'ora.")},
        {3600, 3601, QStringLiteral("Giulia"), QStringLiteral("Un'ora.")},
        {-3, 1, std::nullopt, QStringLiteral("Prima dell'inizio.")},
    };
    EXPECT_EQ(
        MeetingDocument::plainTranscript(segments),
        QStringLiteral("[59:59] Tu: Quasi un'ora.\n[1:00:00] Giulia: Un'ora.\n[00:00] \u2014: Prima dell'inizio."));
    EXPECT_EQ(MeetingDocument::plainTranscript({}), QString());
}

// A link needs a remote identifier that is not empty and an origin belonging to the pair. An
// origin that was never stored stands for the legacy backend, while an unknown one gives no link
// at all.
TEST(MeetingDocumentLink, OnlyForAMeetingOnABackendOfThePair)
{
    struct Case {
        const char* name;
        std::optional<QString> remoteID;
        std::optional<QString> origin;
        std::optional<QString> expected;
    };
    const QString legacy = pair().originString(routing::BackendKind::legacy);
    const QString newer = pair().originString(routing::BackendKind::newBackend);
    // A slash inside an identifier must be written as %2F; left bare, a/b would become two path
    // segments and name a different address.
    const Case cases[] = {
        {"never delivered", std::nullopt, std::nullopt, std::nullopt},
        {"empty identifier", QString(), newer, std::nullopt},
        {"on the new backend", QStringLiteral("t-1"), newer, newer + QStringLiteral("/transcripts/t-1")},
        {"delivered before origins were kept", QStringLiteral("t-1"), std::nullopt,
         legacy + QStringLiteral("/transcripts/t-1")},
        {"an origin of no backend of the pair", QStringLiteral("t-1"), QStringLiteral("https://crm.example.com"),
         std::nullopt},
        {"an identifier with a slash stays one segment", QStringLiteral("a/b"), newer,
         newer + QStringLiteral("/transcripts/a%2Fb")},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting();
        meeting->setRemoteTranscriptID(c.remoteID);
        meeting->setRemoteOrigin(c.origin);
        // Taken by value, since the document it comes from is a temporary that ends with this
        // statement.
        const std::optional<QUrl> link = MeetingDocument(*meeting, std::nullopt, pair()).crmURL;
        if (c.expected) {
            // Stops the test before the empty optional would be dereferenced on the next line.
            ASSERT_TRUE(link) << c.name;
            // The fully encoded form keeps escapes such as %2F visible, so the comparison sees
            // whether the slash was escaped.
            EXPECT_EQ(link->toString(QUrl::FullyEncoded), *c.expected) << c.name;
        } else {
            EXPECT_FALSE(link) << c.name;
        }
    }
}

} // namespace
} // namespace talvo::desk::document_tests
