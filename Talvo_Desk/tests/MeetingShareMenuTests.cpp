// The share menu of a stored meeting: which entries it offers, what its
// click does, what it reports, the remembered export format and the mail
// address of a shared link.

#include "MeetingDocumentTestSupport.h"

#include "Support/Settings.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace talvo::desk::document_tests {
namespace {

using PrimaryAction = MeetingShareMenuModel::PrimaryAction;
using talvo::testing::waitUntil;

// Each test builds menu models over a scripted save panel, a recording mail opener and a recording
// feedback list, triggers an entry and reads those records back. Copies go to the real clipboard,
// and the remembered format goes through the fixture's settings. Copies and Markdown exports can
// be checked right after the trigger, while a PDF is reported later and needs waitUntil.
class MeetingShareMenuTest : public SettingsFolderTest {
protected:
    // The callbacks hold the fixture's pointer and the panel is lent, so a model must go before
    // the fixture does. All menus of one test add to the same opened and feedback lists: counts
    // run on from one menu to the next unless a test clears them.
    std::unique_ptr<MeetingShareMenuModel> menu(library::StoredMeetingPtr meeting, PrimaryAction action)
    {
        MeetingShareMenuModel::Dependencies deps;
        deps.settings = appSettings.get();
        deps.savePanel = &panel;
        deps.clipboard = QGuiApplication::clipboard();
        deps.backendPair = routing::BackendPair::production();
        // The answer is read from the fixture at each call, so a test can change it after the
        // model is built.
        deps.openUrl = [this](const QUrl& address) {
            opened.append(address);
            return mailClientAnswers;
        };
        deps.onFeedback = [this](const MeetingFeedback& message) { feedback.append(message); };
        return std::make_unique<MeetingShareMenuModel>(std::move(meeting), action, false, std::move(deps));
    }

    // Flattens the entries to their ids with "|" for a divider, so that one comparison checks
    // presence, order and grouping.
    static QStringList entryIds(const MeetingShareMenuModel& model)
    {
        QStringList ids;
        for (const QVariant& entry : model.entries()) {
            const QVariantMap map = entry.toMap();
            ids.append(map.value(QStringLiteral("divider")).toBool() ? QStringLiteral("|")
                                                                     : map.value(QStringLiteral("id")).toString());
        }
        return ids;
    }

    // With no answer set the panel acts as a cancelled dialog; with a path set it gives that path
    // to each export until the test changes it.
    ScriptedSavePanel panel;
    QList<QUrl> opened;
    bool mailClientAnswers = true;
    QList<MeetingFeedback> feedback;
};

// The link entries go when the meeting has no known origin, and copyTranscript goes when there are
// neither segments nor text. A divider leaves with its group: without a link the list starts at
// copyDocument, not at "|".
TEST_F(MeetingShareMenuTest, EntriesFollowTheLinkAndTheTranscript)
{
    const DocumentLocale locale(QLocale::Italian);
    struct Case {
        const char* name;
        // Changes a fresh full meeting on each pass, so no case inherits the changes of another.
        std::function<void(library::StoredMeeting&)> arrange;
        QStringList ids;
    };
    const QString newer = routing::BackendPair::production().originString(routing::BackendKind::newBackend);
    const Case cases[] = {
        {"delivered, with segments",
         [](library::StoredMeeting&) {},
         {"copyLink", "shareLink", "|", "copyDocument", "copyTranscript", "|", "exportMarkdown", "exportPdf"}},
        {"never delivered, no transcript",
         [](library::StoredMeeting& m) {
             m.setRemoteTranscriptID(std::nullopt);
             m.setRemoteOrigin(std::nullopt);
             m.setSegments({});
             // Without a stored text the record makes one from its notes.
             m.setNotes({});
             m.setRawText(QString());
         },
         {"copyDocument", "|", "exportMarkdown", "exportPdf"}},
        {"an origin of no known backend: no link even with an identifier",
         [](library::StoredMeeting& m) { m.setRemoteOrigin(QStringLiteral("https://crm.example.com")); },
         {"copyDocument", "copyTranscript", "|", "exportMarkdown", "exportPdf"}},
        {"a transcript kept only as text",
         [](library::StoredMeeting& m) {
             m.setSegments({});
             // A single space is enough for copyTranscript to be offered: the entry depends on a
             // text being there, not on visible words in it.
             m.setRawText(QStringLiteral(" "));
         },
         {"copyLink", "shareLink", "|", "copyDocument", "copyTranscript", "|", "exportMarkdown", "exportPdf"}},
    };
    for (const Case& c : cases) {
        auto meeting = fullMeeting();
        c.arrange(*meeting);
        EXPECT_EQ(entryIds(*menu(meeting, PrimaryAction::share)), c.ids) << c.name;
    }
}

// With the share action the text depends on whether the meeting has a link; with repeatExport it
// depends on the stored format alone, which is why the local meeting serves for all the format
// cases.
TEST_F(MeetingShareMenuTest, HelpTextNamesWhatTheClickDoes)
{
    const DocumentLocale locale(QLocale::English);
    auto delivered = fullMeeting();
    auto local = bareMeeting();
    EXPECT_EQ(menu(delivered, PrimaryAction::share)->helpText(), QStringLiteral("Copy the meeting's link in the CRM"));
    EXPECT_EQ(menu(local, PrimaryAction::share)->helpText(), QStringLiteral("Copy the meeting document"));
    struct Case {
        // Empty means that the key is removed, which is a different case from a stored empty
        // string.
        std::optional<QString> stored;
        const char* expected;
    };
    // Only the exact value "pdf" gives PDF. The uppercase "PDF" and the empty string give
    // Markdown, just as a missing key does.
    const Case cases[] = {
        {std::nullopt, "Export Markdown (Ctrl+E)"},
        {QStringLiteral("pdf"), "Export PDF (Ctrl+E)"},
        {QStringLiteral("markdown"), "Export Markdown (Ctrl+E)"},
        {QStringLiteral(""), "Export Markdown (Ctrl+E)"},
        {QStringLiteral("PDF"), "Export Markdown (Ctrl+E)"},
    };
    for (const Case& c : cases) {
        // Written by key rather than through setLastExportFormat, as a foreign writer would do it,
        // with values that name no format.
        if (c.stored)
            settings->set(QStringLiteral("mac.export.lastFormat"), *c.stored);
        else
            settings->remove(QStringLiteral("mac.export.lastFormat"));
        EXPECT_EQ(menu(local, PrimaryAction::repeatExport)->helpText(), QString::fromLatin1(c.expected))
            << c.stored.value_or(QStringLiteral("(none)")).toStdString();
    }

    // A menu on screen follows the setting, whoever changes it.
    settings->remove(QStringLiteral("mac.export.lastFormat"));
    // The key was removed just before, so this menu starts at Markdown and the write of "pdf"
    // below is a real change.
    auto shown = menu(local, PrimaryAction::repeatExport);
    int changes = 0;
    QObject::connect(shown.get(), &MeetingShareMenuModel::changed, [&changes] { ++changes; });
    settings->set(QStringLiteral("mac.export.lastFormat"), QStringLiteral("pdf"));
    // No event loop runs in between, so the signal has to arrive inside the call to set.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shown->helpText(), QStringLiteral("Export PDF (Ctrl+E)"));
    // The first write went by key and this one goes through the typed setter; the menu hears both.
    // Storing "pdf" over "pdf" keeps the count at 1, and going to "markdown" makes it 2.
    appSettings->setLastExportFormat(QStringLiteral("pdf"));
    EXPECT_EQ(changes, 1) << "the same format again";
    appSettings->setLastExportFormat(QStringLiteral("markdown"));
    EXPECT_EQ(changes, 2);
}

// An export stores its format, then asks the panel, then writes. Cancelling stops it after the
// second step, so the format stays changed although no file was made.
TEST_F(MeetingShareMenuTest, TheFormatIsRememberedBeforeTheDialogAndKeptOnCancel)
{
    const DocumentLocale locale(QLocale::Italian);
    auto model = menu(fullMeeting(), PrimaryAction::repeatExport);
    // Lets the panel note the stored format at the moment it is asked; formatWhenAsked would show
    // "markdown" if the order were turned round.
    panel.settings = appSettings.get();
    // Nothing is stored yet, and that reads as Markdown.
    EXPECT_EQ(model->lastExportFormatRaw(), QStringLiteral("markdown"));

    model->trigger(QStringLiteral("exportPdf")); // cancelled
    // An ASSERT, because the next line indexes the list and would run past its end if the panel
    // had not been asked.
    ASSERT_EQ(panel.asked.size(), 1);
    EXPECT_EQ(panel.formatWhenAsked[0], QStringLiteral("pdf")) << "stored before the dialog opened";
    EXPECT_TRUE(feedback.isEmpty()) << "a cancelled save reports nothing";
    EXPECT_EQ(settings->stringValue(QStringLiteral("mac.export.lastFormat")), QStringLiteral("pdf"));

    // The next click repeats the PDF export.
    panel.answer = path(QStringLiteral("uscita.pdf"));
    // The model was built before the format changed, so the click must read the setting now and
    // not a copy taken at construction.
    model->performPrimaryAction();
    ASSERT_EQ(panel.asked.size(), 2);
    EXPECT_EQ(panel.asked[1].format, ExportFormat::pdf);
    EXPECT_EQ(panel.asked[1].proposedName, QStringLiteral("2025-03-04 Q3- review-plan.pdf"));
    ASSERT_TRUE(waitUntil([&] { return !feedback.isEmpty(); })) << "the PDF is written on a worker";
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_EQ(feedback[0],
              (MeetingFeedback{QStringLiteral("Salvato come «uscita.pdf»."), designkit::CalloutTone::info}));

    // The panel still answers with the earlier path; what counts here is the format asked for and
    // the one stored.
    model->trigger(QStringLiteral("exportMarkdown"));
    EXPECT_EQ(panel.asked[2].format, ExportFormat::markdown);
    EXPECT_EQ(settings->stringValue(QStringLiteral("mac.export.lastFormat")), QStringLiteral("markdown"));
}

TEST_F(MeetingShareMenuTest, AnExportErrorIsReportedWithItsText)
{
    const DocumentLocale locale(QLocale::English);
    auto model = menu(fullMeeting(), PrimaryAction::repeatExport);
    struct Case {
        const char* entry;
        const char* start;
    };
    // Only the start is compared: the Markdown message goes on after its colon with a text the
    // table does not fix.
    const Case cases[] = {
        {"exportPdf", "The PDF could not be written to the chosen folder."},
        {"exportMarkdown", "The Markdown file could not be saved: "},
    };
    // The test creates no such folder, so opening the file fails for both formats.
    panel.answer = path(QStringLiteral("missing/folder/out"));
    for (const Case& c : cases) {
        // Without this the wait below would end at once on the message of the previous case.
        feedback.clear();
        model->trigger(QString::fromLatin1(c.entry));
        ASSERT_TRUE(waitUntil([&] { return !feedback.isEmpty(); })) << c.entry;
        ASSERT_EQ(feedback.size(), 1) << c.entry;
        EXPECT_TRUE(feedback[0].text.startsWith(QString::fromLatin1(c.start))) << feedback[0].text.toStdString();
        EXPECT_EQ(feedback[0].tone, designkit::CalloutTone::error);
    }
}

TEST_F(MeetingShareMenuTest, APdfIsWrittenOffTheCallAndReportedOnceComplete)
{
    const DocumentLocale locale(QLocale::Italian);
    panel.answer = path(QStringLiteral("lungo.pdf"));
    auto model = menu(fullMeeting(), PrimaryAction::repeatExport);
    model->trigger(QStringLiteral("exportPdf"));
    // No event loop runs between the trigger and this check, so a result queued for this thread
    // cannot arrive yet, however fast the worker is.
    EXPECT_TRUE(feedback.isEmpty()) << "the call returns before the file is laid out";
    ASSERT_TRUE(waitUntil([&] { return !feedback.isEmpty(); }));
    EXPECT_EQ(feedback[0].tone, designkit::CalloutTone::info);
    QFile written(*panel.answer);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "complete when reported";
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // A PDF closes with this marker, at most followed by a line end, which trimmed() drops.
    // Finding both the header and the marker shows that the file was not read half written.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

    // Two exports asked back to back to the same file: written one after the
    // other, each reported, the file whole.
    feedback.clear();
    model->trigger(QStringLiteral("exportPdf"));
    // The trigger above stored "pdf", so repeating the last export asks for the same format, and
    // the panel gives the same path.
    model->performPrimaryAction();
    ASSERT_TRUE(waitUntil([&] { return feedback.size() == 2; }));
    for (const MeetingFeedback& message : std::as_const(feedback))
        EXPECT_EQ(message.tone, designkit::CalloutTone::info) << message.text.toStdString();
    QFile again(*panel.answer);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const QByteArray rewritten = again.readAll();
    EXPECT_TRUE(rewritten.startsWith("%PDF-"));
    // Mixed or appended output of two writers would leave a second end marker.
    EXPECT_EQ(rewritten.count("%%EOF"), 1) << "no second writer's bytes in the file";
}

TEST_F(MeetingShareMenuTest, AMenuGoneBeforeThePdfIsDoneReportsNothingAndTheFileIsFinished)
{
    const DocumentLocale locale(QLocale::English);
    panel.answer = path(QStringLiteral("chiuso.pdf"));
    auto model = menu(fullMeeting(), PrimaryAction::repeatExport);
    model->trigger(QStringLiteral("exportPdf"));
    // No event loop has run since the trigger, so the report is still outstanding when its model
    // is destroyed.
    model.reset();
    // The next export to another file is written after it: once that one
    // is reported, the first is complete.
    const QString later = path(QStringLiteral("dopo.pdf"));
    // The first export took its path during its trigger, so a new answer does not redirect it.
    panel.answer = later;
    auto next = menu(fullMeeting(), PrimaryAction::repeatExport);
    next->trigger(QStringLiteral("exportPdf"));
    ASSERT_TRUE(waitUntil([&] { return !feedback.isEmpty(); }));
    // The first file is finished before the second, so a report about it would already be in the
    // list.
    ASSERT_EQ(feedback.size(), 1) << "only the menu still there reports";
    EXPECT_TRUE(feedback[0].text.contains(QStringLiteral("dopo.pdf"))) << feedback[0].text.toStdString();
    QFile first(path(QStringLiteral("chiuso.pdf")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll().trimmed().endsWith("%%EOF"));
}

TEST_F(MeetingShareMenuTest, ShareCopiesTheLinkOrFallsBackToTheDocument)
{
    const DocumentLocale locale(QLocale::Italian);
    // The clipboard is the application's own, shared by all tests in the process, so each check
    // has to follow a copy made in the same test.
    QClipboard& clipboard = *QGuiApplication::clipboard();

    menu(fullMeeting(), PrimaryAction::share)->performPrimaryAction();
    EXPECT_EQ(clipboard.text(), productionLinkText());
    // The link is copied as plain text and the document with an HTML form beside it, so this flag
    // tells the two results apart.
    EXPECT_FALSE(clipboard.mimeData()->hasHtml());
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_EQ(feedback[0],
              (MeetingFeedback{QStringLiteral("Link copiato negli appunti."), designkit::CalloutTone::info}));

    auto local = fullMeeting();
    // Without identifier and origin there is no link, while the content stays, so the same click
    // copies the document.
    local->setRemoteTranscriptID(std::nullopt);
    local->setRemoteOrigin(std::nullopt);
    auto model = menu(local, PrimaryAction::share);
    // The translation is given to the model and not stored in the meeting. The copied document
    // follows it, while the message stays in the interface's Italian.
    model->setTranslation(englishTranslation());
    model->performPrimaryAction();
    EXPECT_TRUE(clipboard.mimeData()->hasHtml());
    EXPECT_TRUE(clipboard.text().startsWith(QStringLiteral("# Q3 review\n"))) << "the shown translation's document";
    ASSERT_EQ(feedback.size(), 2);
    EXPECT_EQ(feedback[1].text, QStringLiteral("Documento copiato negli appunti."));
}

// Segments win over the raw text, and the raw text is cut where the notes begin.
TEST_F(MeetingShareMenuTest, TheTranscriptCopyPrefersSegmentsAndReportsEvenWhenEmpty)
{
    const DocumentLocale locale(QLocale::Italian);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    struct Case {
        const char* name;
        QList<meeting::TranscriptSegment> segments;
        QString rawText;
        QString copied;
    };
    // The segment starts at 61 seconds, 1 minute and 1 second, hence [01:01], and its speaker "Io"
    // is written "Tu". Raw text keeps its "Io:". Cutting at the notes heading also drops the blank
    // lines before it, and a text made only of notes leaves nothing.
    const Case cases[] = {
        {"segments, empty raw text",
         {{61, 62, QStringLiteral("Io"), QStringLiteral("Salve.")}},
         QString(),
         QStringLiteral("[01:01] Tu: Salve.")},
        {"raw text only, notes cut",
         {},
         QStringLiteral("Io: Salve.\n\n--- Appunti presi durante la riunione ---\n- budget"),
         QStringLiteral("Io: Salve.")},
        {"raw text of notes only",
         {},
         QStringLiteral("--- Appunti presi durante la riunione ---\n- budget"),
         QString()},
    };
    for (const Case& c : cases) {
        auto meeting = bareMeeting();
        meeting->setSegments(c.segments);
        meeting->setRawText(c.rawText);
        // A known text goes in first: in the last case an empty clipboard then proves that the
        // copy took place, rather than that nothing was there.
        clipboard.setText(QStringLiteral("prima"));
        feedback.clear();
        menu(meeting, PrimaryAction::share)->trigger(QStringLiteral("copyTranscript"));
        EXPECT_EQ(clipboard.text(), c.copied) << c.name;
        ASSERT_EQ(feedback.size(), 1) << c.name;
        EXPECT_EQ(feedback[0].text, QStringLiteral("Trascrizione copiata negli appunti.")) << c.name;
    }
}

TEST_F(MeetingShareMenuTest, TheLinkIsMailedWithTheTitleAsSubject)
{
    const DocumentLocale locale(QLocale::Italian);
    auto meeting = fullMeeting();
    // In a mailto address "&" would start a new field and "#" a fragment, so both must be encoded,
    // as must the "+". Letters outside ASCII go as UTF-8 bytes: "è" becomes %C3%A8.
    meeting->setTitle(QStringLiteral("Q&A #3: è già + fine"));
    meeting->setRemoteTranscriptID(QStringLiteral("t/42"));
    auto model = menu(meeting, PrimaryAction::share);
    model->trigger(QStringLiteral("shareLink"));
    ASSERT_EQ(opened.size(), 1);
    const QString origin = routing::BackendPair::production().originString(routing::BackendKind::newBackend);
    // The link is encoded twice. The slash in "t/42" becomes %2F so that it stays inside one path
    // segment, and then the whole link is encoded for the body, where that %2F turns into %252F.
    const QByteArray encodedLink = QUrl::toPercentEncoding(origin + QStringLiteral("/transcripts/t%2F42"));
    // Compared in encoded form, since a decoded text would hide which characters were escaped.
    // Nothing stands between "mailto:" and "?": the recipient is left for the user to fill in.
    EXPECT_EQ(opened[0].toEncoded(),
              "mailto:?subject=Q%26A%20%233%3A%20%C3%A8%20gi%C3%A0%20%2B%20fine&body=" + encodedLink);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(feedback.isEmpty()) << "the mail program shows the outcome";

    // The opener now refuses. Only then does the menu speak, because no mail program has shown
    // anything.
    mailClientAnswers = false;
    model->trigger(QStringLiteral("shareLink"));
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_EQ(feedback[0].tone, designkit::CalloutTone::error);
}

} // namespace
} // namespace talvo::desk::document_tests
