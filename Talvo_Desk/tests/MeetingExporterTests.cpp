// The exports of a meeting: a real A4 PDF read back with poppler's tools,
// the Markdown file, the save dialog's proposal and the two clipboard copies
// on the offscreen platform's clipboard.

#include "MeetingDocumentTestSupport.h"

#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace talvo::desk::document_tests {
namespace {

using Style = MeetingExporter::ParagraphStyle;

// Keeps two failures apart: ran is false only when the tool is not installed, and the tests then
// skip. A tool that ran and failed gives ran with an empty output, on which the expectations fail.
struct PopplerRun {
    bool ran = false;
    QString output;
};

// Runs a tool to its end and returns what it printed. The arguments go to the process as a list
// without a shell, so blanks in a path need no quoting.
PopplerRun runPoppler(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot start or is still busy after a minute ends up here just like one that
    // reports an error. The order matters, because the exit code means something only once the
    // process has finished.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {true, QString()};
    return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

// A meeting whose transcript fills several pages.
library::StoredMeetingPtr longMeeting()
{
    // Keeps the title, summary, sections and notes of the full meeting and swaps just the
    // transcript, so the page order can be checked from title to last turn.
    auto meeting = fullMeeting();
    QList<meeting::TranscriptSegment> segments;
    // Turns start 20 seconds apart and last 15. Even ones are the user's and odd ones Giulia's, so
    // turn 0 prints as "Tu" and the last, 159, as "Giulia Neri".
    for (int i = 0; i < 160; ++i)
        segments.append({i * 20.0, i * 20.0 + 15, i % 2 ? QStringLiteral("Giulia Neri") : QStringLiteral("Io"),
                         QStringLiteral("Intervento numero %1 sul piano del terzo trimestre.").arg(i)});
    meeting->setSegments(segments);
    return meeting;
}

// For the tests that need files of their own; those that only look at paragraphs, styles or the
// clipboard are plain tests and name the production pair themselves.
class MeetingExporterTest : public ::talvo::testing::TempFolderTest {
protected:
    const routing::BackendPair& pair() const { return routing::BackendPair::production(); }
};

// Reads the finished file back with outside tools, so page size, page count and reading order are
// those a PDF viewer would meet.
TEST_F(MeetingExporterTest, ALongMeetingFlowsOntoFurtherA4Pages)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*longMeeting(), std::nullopt, pair());
    const QString file = path(QStringLiteral("riunione.pdf"));
    MeetingExporter::writePDF(document, file);

    const PopplerRun info = runPoppler(QStringLiteral("pdfinfo"), {file});
    // The check comes after the write, so a machine without poppler still runs the export itself
    // before it skips.
    if (!info.ran)
        GTEST_SKIP() << "pdfinfo mancante: installare poppler-utils";
    // A4 is 210 by 297 mm, which at 72 points to the inch rounds to 595 by 842.
    EXPECT_TRUE(info.output.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts"))))
        << info.output.toStdString();
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
    // Without a match the captured text would be empty and read as 0 pages, which would hide what
    // pdfinfo really printed.
    ASSERT_TRUE(pages.hasMatch()) << info.output.toStdString();
    EXPECT_GT(pages.captured(1).toInt(), 1);

    const PopplerRun text = runPoppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // These are pieces that must turn up in this order, not the full text. The first and the last
    // turn are both among them, so a transcript cut off at a page's end would be noticed.
    QStringList expectedOrder{QStringLiteral("Q3: review/plan"),
                              QStringLiteral("martedì 4 marzo 2025 alle ore 14:05 · durata 1:02:05"),
                              productionLinkText(),
                              QStringLiteral("Riepilogo"),
                              QStringLiteral("Bisogni"),
                              QStringLiteral("\u2022 Licenze per 20 persone"),
                              QStringLiteral("Rischi"),
                              QStringLiteral("Non discusso"),
                              QStringLiteral("Prossimi passi"),
                              QStringLiteral("Lavoro interno"),
                              QStringLiteral("I tuoi appunti"),
                              QStringLiteral("00:05 Chiedere del budget"),
                              QStringLiteral("Trascrizione"),
                              QStringLiteral("Tu: Intervento numero 0 sul piano del terzo trimestre."),
                              QStringLiteral("Giulia Neri: Intervento numero 159 sul piano del terzo trimestre.")};
    // pdftotext folds runs of spaces: compare with single spaces.
    const QString flat = text.output.simplified();
    qsizetype at = 0;
    // Each search starts behind the start of the last find, so a text that stands only before its
    // predecessor counts as missing.
    for (const QString& expected : expectedOrder) {
        const qsizetype found = flat.indexOf(expected.simplified(), at);
        EXPECT_GE(found, 0) << "assente o fuori ordine: " << expected.toStdString();
        // After a miss the position stays where it was, so one absent text does not make the ones
        // after it fail too.
        if (found >= 0)
            at = found + 1;
    }
}

// The PDF has no blank paragraphs to stand for the blank lines of a raw transcript. The test
// measures this by the distance between the printed lines, as the extracted text would not show a
// gap reliably.
TEST_F(MeetingExporterTest, BlankLinesOfATextTranscriptLeaveNoGapInThePdf)
{
    const DocumentLocale locale(QLocale::Italian);
    auto meeting = bareMeeting(QStringLiteral("Solo testo"));
    // Two blank lines part the first pair and one the second. If blank lines took room, the two
    // distances would differ.
    meeting->setRawText(QStringLiteral("Prima riga.\n\n \t \nSeconda riga.\n\nTerza riga.\n"));
    const MeetingDocument document(*meeting, std::nullopt, pair());
    const QString file = path(QStringLiteral("testo.pdf"));
    MeetingExporter::writePDF(document, file);

    // With -bbox the tool writes the box of each word in points instead of the bare text.
    const PopplerRun boxes =
        runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!boxes.ran)
        GTEST_SKIP() << "pdftotext mancante: installare poppler-utils";
    // The top of the first word of each transcript line.
    QList<double> tops;
    // Captures yMin, the word's upper edge. The three words open the three transcript lines and
    // occur nowhere else in this meeting.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\"[^>]*>(Prima|Seconda|Terza)</word>"));
    for (auto it = word.globalMatch(boxes.output); it.hasNext();)
        tops.append(it.next().captured(1).toDouble());
    // Three finds are needed before the list is indexed below; a word that is missing or printed
    // twice ends the test here.
    ASSERT_EQ(tops.size(), 3) << boxes.output.toStdString();
    EXPECT_NEAR(tops[1] - tops[0], tops[2] - tops[1], 0.5) << "a blank line took room";
    // Equal distances alone would also pass if the same gap stood between both pairs. A body line
    // is 11 points with 6 below it, so one line stays under 25.
    EXPECT_LT(tops[1] - tops[0], 25) << "one body line and its spacing";
}

// pdfContent() is called here on the test's own thread and its result is what the background
// writer receives. The outcome must match the file that writePDF() makes directly.
TEST_F(MeetingExporterTest, ThePdfWrittenOnTheWorkerIsLaidOutAsTheOneWrittenInPlace)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*longMeeting(), std::nullopt, pair());
    const QString inPlace = path(QStringLiteral("qui.pdf"));
    const QString onWorker = path(QStringLiteral("worker.pdf"));
    MeetingExporter::writePDF(document, inPlace);
    ::talvo::testing::runToCompletion(
        MeetingExporter::writePDFInBackground(MeetingExporter::pdfContent(document), onWorker));

    const PopplerRun here =
        runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), inPlace, QStringLiteral("-")});
    if (!here.ran)
        GTEST_SKIP() << "pdftotext mancante: installare poppler-utils";
    const PopplerRun there =
        runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), onWorker, QStringLiteral("-")});
    // Every word at the same place on the same page; the title is in the file's own information.
    // The two files may be made in different seconds: their creation dates are left out of the comparison.
    static const QRegularExpression created(QStringLiteral("<meta name=\"CreationDate\"[^>]*>"));
    // The output may name the file it was read from, so one path is put in place of the other
    // before comparing.
    QString expected = here.output;
    expected.replace(inPlace, onWorker).remove(created);
    // If the tool failed on both files, two empty outputs would be equal; this keeps that from
    // passing.
    EXPECT_FALSE(there.output.isEmpty());
    EXPECT_EQ(QString(there.output).remove(created), expected);
    const PopplerRun info = runPoppler(QStringLiteral("pdfinfo"), {onWorker});
    EXPECT_TRUE(info.output.contains(QRegularExpression(QStringLiteral("Title:\\s+Q3: review/plan"))))
        << info.output.toStdString();

    // A place it cannot write is the same failure, thrown where it is awaited.
    try {
        ::talvo::testing::runToCompletion(MeetingExporter::writePDFInBackground(
            MeetingExporter::pdfContent(document), path(QStringLiteral("missing/out.pdf"))));
        // Reached only if the coroutine ended without throwing.
        ADD_FAILURE() << "no error";
    } catch (const MeetingExporter::ExportError& error) {
        EXPECT_EQ(error.kind(), MeetingExporter::ExportError::Kind::pdfWriteFailed);
    }
}

// Tries both writers on places where no file can be made. The PDF error has one fixed text, while
// the Markdown error adds the reason given by the system.
TEST_F(MeetingExporterTest, AnUnwritablePlaceIsAWriteFailure)
{
    const DocumentLocale locale(QLocale::English);
    writeFile(QStringLiteral("plain-file"), "x");
    QDir().mkpath(path(QStringLiteral("locked")));
    // Read and execute without write lets the owner enter the folder but not create a file in it.
    QFile::setPermissions(path(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Case {
        const char* name;
        QString target;
    };
    // None of these depends on permission bits: a regular file has no children, a missing folder
    // is not created on the way, and /proc takes no new entries. They therefore hold for a
    // superuser as well.
    QList<Case> cases{
        {"inside a regular file", path(QStringLiteral("plain-file/out.pdf"))},
        {"a missing folder", path(QStringLiteral("missing/out.pdf"))},
        {"the kernel's file system", QStringLiteral("/proc/talvo-export/out.pdf")},
    };
    // A superuser writes into a read-only folder all the same.
    if (!QFileInfo(path(QStringLiteral("locked"))).isWritable())
        cases.append({"a read-only folder", path(QStringLiteral("locked/out.pdf"))});
    const MeetingDocument document(*fullMeeting(), std::nullopt, pair());
    for (const Case& c : cases) {
        try {
            MeetingExporter::writePDF(document, c.target);
            ADD_FAILURE() << "nessun errore: " << c.name;
        } catch (const MeetingExporter::ExportError& error) {
            EXPECT_EQ(error.kind(), MeetingExporter::ExportError::Kind::pdfWriteFailed) << c.name;
            // The sentence is compared in English, which is why the test sets that language first.
            EXPECT_EQ(error.description(), QStringLiteral("The PDF could not be written to the chosen folder."));
        }
        try {
            // Works on a copy, since the case is const, and changes the extension to match the
            // format.
            MeetingExporter::writeMarkdown(document,
                                           QString(c.target).replace(QStringLiteral(".pdf"), QStringLiteral(".md")));
            ADD_FAILURE() << "nessun errore: " << c.name;
        } catch (const MeetingExporter::MarkdownWriteError& error) {
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("The Markdown file could not be saved: ")))
                << c.name;
            // The fixed sentence with its colon and space is 38 characters long, so more than 40
            // means that at least three characters of a reason follow it.
            EXPECT_GT(error.description().size(), 40) << "the system's reason follows: " << c.name;
        }
    }
    // Removing entries from a folder needs write permission on it, so it is given back before the
    // temporary folder is cleared away.
    QFile::setPermissions(path(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// An export is the user's document, made to be kept or passed on: both files
// get what the user's umask gives any new file of theirs, a new file or one
// written over an older one alike.
TEST_F(MeetingExporterTest, BothFilesGetTheModeTheUsersUmaskGives)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*fullMeeting(), std::nullopt, pair());
    // The same two paths serve all three rounds: the first round creates the files and the later
    // ones write over them.
    const QString markdown = path(QStringLiteral("riunione.md"));
    const QString pdf = path(QStringLiteral("riunione.pdf"));
    // The mask can only be read by setting it, so this call does both and keeps the earlier value.
    const mode_t before = ::umask(022);
    // The mask belongs to the whole process. The guard puts it back however the test ends, so
    // later tests create files as before.
    const auto restore = qScopeGuard([before] { ::umask(before); });
    // Returns the permission bits with the special ones included, so a stray setuid or sticky bit
    // would show. A file that cannot be read gives 0, which none of the expected modes equals.
    const auto modeOf = [](const QString& file) {
        struct stat status {};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    // The masks ask for 0644, then 0600, then 0640. As the mode changes from round to round, a
    // writer that kept the mode of the older file would fail in the second.
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(027)}) {
        SCOPED_TRACE(mask);
        ::umask(mask);
        MeetingExporter::writeMarkdown(document, markdown);
        MeetingExporter::writePDF(document, pdf);
        EXPECT_EQ(modeOf(markdown), 0666 & ~mask);
        EXPECT_EQ(modeOf(pdf), 0666 & ~mask);
    }
    EXPECT_TRUE(readFile(QStringLiteral("riunione.pdf")).startsWith("%PDF-"));
    // Hidden entries are listed too, because a temporary file may have a name that starts with a
    // dot.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("riunione.md"), QStringLiteral("riunione.pdf")}))
        << "no temporary left";
}

// Checks the list of styled paragraphs from which the pages are made, without going through a PDF.
// Unlike the Markdown, these texts carry no marks: a bullet is the character itself and an
// undiscussed section is told by its style.
TEST(MeetingExporterParagraphs, OrderStylesAndLeftOutBlocks)
{
    const DocumentLocale locale(QLocale::Italian);
    using P = MeetingExporter::Paragraph;
    {
        SCOPED_TRACE("nothing but a title");
        const MeetingDocument document(*bareMeeting(), std::nullopt, routing::BackendPair::production());
        // The complete list, so a heading over an empty block would fail here.
        EXPECT_EQ(MeetingExporter::paragraphs(document),
                  (QList<P>{{QStringLiteral("Solo titolo"), Style::title},
                            {QStringLiteral("martedì 4 marzo 2025 alle ore 14:05 · durata 00:00"), Style::meta}}));
    }
    {
        SCOPED_TRACE("link and translated-note lines, then the blocks");
        // An English translation under an Italian interface: the text is translated, while the
        // headings and the name of the language stay Italian.
        const MeetingDocument document(*fullMeeting(), englishTranslation(), routing::BackendPair::production());
        const QList<P> paragraphs = MeetingExporter::paragraphs(document);
        // Makes sure the fixed positions read below exist before they are used.
        ASSERT_GE(paragraphs.size(), 8);
        EXPECT_EQ(paragraphs[0], (P{QStringLiteral("Q3 review"), Style::title}));
        // Position 1 is the date line. The link comes third and the note on the translation
        // fourth, which puts the first heading at 4.
        EXPECT_EQ(paragraphs[2], (P{productionLinkText(), Style::meta}));
        EXPECT_EQ(paragraphs[3], (P{QStringLiteral("Note tradotte in Inglese dal CRM"), Style::meta}));
        EXPECT_EQ(paragraphs[4], (P{QStringLiteral("Riepilogo"), Style::heading}));
        EXPECT_EQ(paragraphs[5], (P{QStringLiteral("The client wants the offer by Friday."), Style::body}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("\u2022  Licenze per 20 persone"), Style::body}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("Non discusso"), Style::meta}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("\u2022  Send the offer"), Style::body}));
        EXPECT_TRUE(paragraphs.contains(
            P{QStringLiteral("\u2022  Sviluppo \u2014 Esportazione CSV (entro 2025-03-10)"), Style::body}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("\u2022  Decision \u2014 Tema (entro )"), Style::body}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("1:01:05  Ricontattare"), Style::body}));
        EXPECT_EQ(paragraphs.back(), (P{QStringLiteral("Tu: Certo."), Style::body}));
        EXPECT_TRUE(paragraphs.contains(P{QStringLiteral("\u2014: Salve."), Style::body}));
    }
    {
        SCOPED_TRACE("a text transcript: its notes section is printed, blank lines are not");
        auto meeting = bareMeeting();
        meeting->setRawText(QStringLiteral("Io: Salve.\n \t\n\n--- Appunti presi durante la riunione ---\n- budget"));
        const QList<P> paragraphs =
            MeetingExporter::paragraphs(MeetingDocument(*meeting, std::nullopt, routing::BackendPair::production()));
        // Skips the title and the date line, leaving the transcript block alone: a heading and one
        // paragraph for each line that is not blank.
        EXPECT_EQ(paragraphs.mid(2),
                  (QList<P>{{QStringLiteral("Trascrizione"), Style::heading},
                            {QStringLiteral("Io: Salve."), Style::body},
                            {QStringLiteral("--- Appunti presi durante la riunione ---"), Style::body},
                            {QStringLiteral("- budget"), Style::body}}));
        meeting->setRawText(QStringLiteral("\n \n\t"));
        EXPECT_EQ(
            MeetingExporter::paragraphs(MeetingDocument(*meeting, std::nullopt, routing::BackendPair::production()))
                .size(),
            2)
            << "no heading over blank lines";
    }
}

// Walks the laid-out document and the paragraph list side by side, so a missing, added or
// reordered block shows up as well as a wrong font.
TEST(MeetingExporterStyles, FourParagraphStylesWithFixedColours)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*fullMeeting(), std::nullopt, routing::BackendPair::production());
    const auto styled = MeetingExporter::styledDocument(document);
    const QList<MeetingExporter::Paragraph> paragraphs = MeetingExporter::paragraphs(document);
    // The look a block must have; the margin below is the same for all four styles and is checked
    // apart.
    struct Look {
        double points;
        int weight;
        QColor colour;
        double spaceBefore;
    };
    // Written out here instead of read from the exporter, so a changed size or colour there has to
    // be repeated in this table. The meta lines are grey and the rest is black, whatever the theme
    // of the desktop.
    const auto lookOf = [](Style style) -> Look {
        switch (style) {
        case Style::title:
            return {20, QFont::DemiBold, Qt::black, 0};
        case Style::heading:
            return {14, QFont::DemiBold, Qt::black, 14};
        case Style::body:
            return {11, QFont::Normal, Qt::black, 0};
        case Style::meta:
            return {10, QFont::Normal, QColor(0x55, 0x55, 0x55), 0};
        }
        return {};
    };
    // A line break inside a paragraph's text starts a block of the same style.
    QTextBlock block = styled->firstBlock();
    for (const MeetingExporter::Paragraph& paragraph : paragraphs) {
        const Look look = lookOf(paragraph.style);
        const QStringList lines = paragraph.text.split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // The document ran out of blocks before the paragraphs did; going on would read from
            // an invalid block.
            ASSERT_TRUE(block.isValid()) << paragraph.text.toStdString();
            EXPECT_EQ(block.text(), line);
            // Looks at the first run of characters in the block, which is enough while a line has
            // a single format.
            const QTextCharFormat characters = block.begin().fragment().charFormat();
            EXPECT_DOUBLE_EQ(characters.font().pointSizeF(), look.points) << line.toStdString();
            EXPECT_EQ(characters.font().weight(), look.weight) << line.toStdString();
            EXPECT_EQ(characters.foreground().color(), look.colour) << line.toStdString();
            // The margin is expected on each block, including those that a line break inside the
            // paragraph started.
            EXPECT_DOUBLE_EQ(block.blockFormat().topMargin(), look.spaceBefore) << line.toStdString();
            EXPECT_DOUBLE_EQ(block.blockFormat().bottomMargin(), 6);
            block = block.next();
        }
    }
    EXPECT_FALSE(block.isValid()) << "no block after the last paragraph";
}

// Goes the whole way from the question to the file, with a scripted panel in place of the dialog.
// The panel notes what it was asked and replies with its answer.
TEST_F(MeetingExporterTest, TheSaveDialogProposesTheNameAndTheFileIsWritten)
{
    const DocumentLocale locale(QLocale::Italian);
    const MeetingDocument document(*fullMeeting(), std::nullopt, pair());
    ScriptedSavePanel panel;

    // The panel has no answer yet, which stands for a cancelled dialog: the export returns
    // nothing.
    EXPECT_FALSE(MeetingExporter::exportDocument(document, ExportFormat::pdf, panel)) << "cancelled";
    ASSERT_EQ(panel.asked.size(), 1);
    EXPECT_EQ(panel.asked[0].proposedName, QStringLiteral("2025-03-04 Q3- review-plan.pdf"));
    EXPECT_EQ(panel.asked[0].format, ExportFormat::pdf);
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()) << "nothing written on cancel";

    // The chosen name differs from the proposed one, so the test shows that the file goes where
    // the user said.
    panel.answer = path(QStringLiteral("scelto.md"));
    EXPECT_EQ(MeetingExporter::exportDocument(document, ExportFormat::markdown, panel), panel.answer);
    EXPECT_EQ(panel.asked[1].proposedName, QStringLiteral("2025-03-04 Q3- review-plan.md"));
    // The bytes on disk, read as UTF-8, must be exactly what markdown() returns, with nothing
    // added at either end.
    EXPECT_EQ(QString::fromUtf8(readFile(QStringLiteral("scelto.md"))), document.markdown());

    panel.answer = path(QStringLiteral("scelto.pdf"));
    EXPECT_EQ(MeetingExporter::exportDocument(document, ExportFormat::pdf, panel), panel.answer);
    EXPECT_TRUE(readFile(QStringLiteral("scelto.pdf")).startsWith("%PDF-"));
}

TEST_F(MeetingExporterTest, TheSaveDialogOpensInTheSameExistingFolderWhateverTheWorkingFolder)
{
    // A profile of its own: the documents folder is $HOME/Documents, when there is one.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString working = QDir::currentPath();
    qputenv("HOME", folder().toUtf8());
    // Qt looks up the documents folder in the user-dirs file of the configuration folder. Pointing
    // this at an empty place keeps the settings of the person running the tests from naming
    // another folder.
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    // Environment and working folder belong to the process, so they are put back even if an
    // expectation ends the test early.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QDir::setCurrent(working);
    });
    QDir().mkpath(path(QStringLiteral("elsewhere")));
    const QString documents = path(QStringLiteral("Documents"));

    // A new profile has no documents folder: the home folder, at every opening, wherever the app started.
    for (const QString& current : {folder(), path(QStringLiteral("elsewhere"))}) {
        // A start folder taken from the working folder would change between the two rounds; the
        // expected one does not.
        QDir::setCurrent(current);
        EXPECT_EQ(FileDialogSavePanel::startFolder(), folder()) << current.toStdString();
    }
    // A file by that name is no folder either.
    writeFile(QStringLiteral("Documents"), "x");
    EXPECT_EQ(FileDialogSavePanel::startFolder(), folder());
    // The file has to go first, as a folder cannot be made under a name already taken.
    QFile::remove(documents);
    QDir().mkpath(documents);
    EXPECT_EQ(FileDialogSavePanel::startFolder(), documents);
}

// The clipboard holds two forms of the same document: rich text for editors that take it and the
// Markdown source for the rest.
TEST(MeetingExporterClipboard, TheDocumentCopyCarriesRichTextAndTheMarkdown)
{
    const DocumentLocale locale(QLocale::Italian);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const MeetingDocument document(*fullMeeting(), std::nullopt, routing::BackendPair::production());
    MeetingExporter::copyDocumentToClipboard(document, clipboard);
    // The clipboard owns this object, so it is not deleted here, and it is good only until the
    // contents change.
    const QMimeData* pasted = clipboard.mimeData();
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(pasted->hasFormat(QStringLiteral("text/html")));
    EXPECT_TRUE(pasted->html().contains(QStringLiteral("Q3: review/plan")));
    // 20 points is the size of the title style, so the styles came along and not just the words.
    EXPECT_TRUE(pasted->html().contains(QStringLiteral("font-size:20pt")));
    EXPECT_EQ(pasted->text(), document.markdown());
}

TEST(MeetingExporterClipboard, TheTranscriptCopyIsPlainTextAndNeedsSegments)
{
    const DocumentLocale locale(QLocale::English);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // Something to lose: if the refused copy emptied the clipboard, the next check would see it.
    clipboard.setText(QStringLiteral("già negli appunti"));
    // With no segments there is nothing to copy. The call says so by its result and leaves what
    // the user had copied.
    EXPECT_FALSE(MeetingExporter::copyTranscriptToClipboard({}, clipboard));
    EXPECT_EQ(clipboard.text(), QStringLiteral("già negli appunti")) << "left untouched";

    const QList<meeting::TranscriptSegment> segments{{61, 62, QStringLiteral("Io"), QStringLiteral("Salve.")}};
    EXPECT_TRUE(MeetingExporter::copyTranscriptToClipboard(segments, clipboard));
    // A start of 61 seconds gives 01:01, and the user's own turns are labelled in the current
    // language, here "You".
    EXPECT_EQ(clipboard.text(), QStringLiteral("[01:01] You: Salve."));
    // Without a rich form, pasting into an editor takes on the style of the text around it.
    EXPECT_FALSE(clipboard.mimeData()->hasHtml());
}

} // namespace
} // namespace talvo::desk::document_tests
