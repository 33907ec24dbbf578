// The meeting views loaded offscreen as the app shows them, in Italian and
// English, light and dark (saved as screenshots for a person to look at),
// and probed where a fault would show: rows and their texts, bar widths,
// menus opened and used, help texts under the pointer, the waveform's pixels.

#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Support/Settings.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/ViewHarness.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QFont>
#include <QGuiApplication>
#include <QQuickItem>

#include <cmath>

#include <gtest/gtest.h>

namespace talvo::desk::document_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;

// A page of the window colour in the chosen appearance around one view; the
// page's own required properties hand the view its model.
QByteArray deskPage(const char* properties, const char* body, QSize size = QSize(520, 400))
{
    // Both fragments are spliced in as raw QML, so each must be complete on its own: the
    // properties come before the geometry, the body last inside the Rectangle. A required property
    // without an initial value makes the load fail, so a caller has to supply each one it declares
    // here, while show() adds dark. The size should match the one given to the ViewHarness, since
    // the pixel probes count from the page's corner.
    return QByteArray("import QtQuick\nimport DesignKit\nimport TalvoDesk\n"
                      "Rectangle {\n"
                      "    id: page\n"
                      "    required property bool dark\n")
        + properties + QByteArray("\n    width: ") + QByteArray::number(size.width())
        + "\n    height: " + QByteArray::number(size.height())
        + "\n    color: ViewAppearance.palette.color(AppPalette.windowBackground)\n"
          "    ViewAppearance.scheme: page.dark ? Appearance.Dark : Appearance.Light\n"
        + body + "\n}\n";
}

using Variant = ViewVariant;
// A reference, not a copy. NoteLinesAndARawTranscript picks entries 0 and 1 by index, so the order
// of the shared list decides what that test covers.
const auto& allVariants = viewVariants;

// Compares channel by channel with an inclusive tolerance and ignores alpha: with 3, a red of 0x4F
// (79) accepts 76 to 82. The negated form, usually with tolerance 10, means clearly another
// colour, because one channel further away than the tolerance is enough to make it false.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Holds the one Appearance that show() installs in the engine of each harness. The harnesses are
// locals of the test bodies, so they are gone before this member is destroyed; keep it that way,
// since the engines are handed a reference to it.
class MeetingViewsTest : public SettingsFolderTest {
protected:
    // Loads the page and returns whether that worked. Callers wrap it in ASSERT_TRUE, since the
    // item lookups after it mean nothing on a page that failed to load. The map is taken by value,
    // so adding to it leaves the caller's properties alone.
    bool show(tt::ViewHarness& view, const QByteArray& qml, QVariantMap properties, bool dark)
    {
        // The engine is prepared before loadData, because the page's imports and its
        // ViewAppearance bindings are resolved during the load.
        installDeskViews(view.engine(), appearance);
        // deskPage declares dark as a required property, so it must be among the initial
        // properties; insert() replaces a dark entry the caller may have passed.
        properties.insert(QStringLiteral("dark"), dark);
        return view.loadData(qml, properties);
    }

    // Constructing a QDBusConnection from a name only attaches to a connection of that name and
    // opens none, so the fixture starts no bus connection of its own.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

// Rows are reached by object names of the form turn.index.part, with the index counted from 0 in
// the order given to setTurns. The five turns are chosen so that each shows one rule: own speaker,
// a long text, a repeated speaker, no speaker with markup in the words, and a label differing only
// in case.
TEST_F(MeetingViewsTest, TranscriptTurnsShowEverySegmentAsItsOwnRow)
{
    // Declared outside the loop, so the one model outlives each view that holds a pointer to it.
    TranscriptTurnsModel turns;
    // The second argument is the label of the user's own turns; the weight checks below depend on
    // its exact spelling.
    turns.setTurns(
        {{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno, grazie per il tempo che ci dedicate oggi.")},
         {65, 70, QStringLiteral("Giulia Neri"),
          QStringLiteral("Grazie a voi. Vorremmo capire come il vostro strumento si integra con il CRM "
                         "che usiamo già e quali sono i tempi di attivazione per un team di venti persone.")},
         {66, 70, QStringLiteral("Giulia Neri"), QStringLiteral("E il prezzo.")},
         {3725, 3730, std::nullopt, QStringLiteral("<b>Voce</b> senza nome.")},
         {3800, 3805, QStringLiteral("io"), QStringLiteral("Un altro io.")}},
        QStringLiteral("Io"));
    // The list starts at x 24 and is 560 - 48 = 512 wide, so its right edge lies at 536, the limit
    // checked for the long turn.
    const QByteArray page =
        deskPage("    required property TranscriptTurnsModel turns",
                 "    TranscriptTurns { x: 24; y: 24; width: page.width - 48; turns: page.turns }", QSize(560, 460));
    for (const Variant& variant : allVariants) {
        SCOPED_TRACE(variant.name("turns").toStdString());
        // Constructed before the view and therefore destroyed after it, so the language is in
        // place for the view's whole life, from the first evaluation of its texts.
        const DocumentLocale locale(variant.language);
        tt::ViewHarness view(QSize(560, 460));
        // A failed ASSERT ends the whole test, not just this pass, so the remaining variants are
        // then not run.
        ASSERT_TRUE(show(view, page, {{QStringLiteral("turns"), QVariant::fromValue(&turns)}}, variant.dark));
        EXPECT_FALSE(view.saveScreenshot(variant.name("turns")).isEmpty());

        // 65 seconds are 1 minute and 5 seconds; both parts are padded to two digits.
        EXPECT_EQ(view.textOf(QStringLiteral("turn.1.time")), QStringLiteral("01:05"));
        // 3725 seconds are 62 * 60 + 5. The minutes run on past 59 instead of turning into an
        // hour, which would read 1:02:05.
        EXPECT_EQ(view.textOf(QStringLiteral("turn.3.time")), QStringLiteral("62:05")) << "minutes not wrapped";
        EXPECT_EQ(view.textOf(QStringLiteral("turn.3.speaker")), QStringLiteral("\u2014"));
        EXPECT_EQ(view.textOf(QStringLiteral("turn.3.text")), QStringLiteral("<b>Voce</b> senza nome."))
            << "plain text";
        // Turns 1 and 2 have the same speaker and even overlap in time (65 to 70 and 66 to 70), so
        // a model that merged neighbours would lose this row.
        EXPECT_TRUE(view.find(QStringLiteral("turn.2"))) << "two turns of one speaker stay two rows";
        // A missing item gives -1, which equals none of the expected weights: the comparison fails
        // with a message instead of following a null pointer.
        const auto weight = [&](const char* name) {
            QQuickItem* item = view.require(QString::fromLatin1(name));
            return item ? item->property("font").value<QFont>().weight() : -1;
        };
        EXPECT_EQ(weight("turn.0.speaker"), QFont::Bold);
        EXPECT_EQ(weight("turn.1.speaker"), QFont::DemiBold);
        // The own label is compared exactly: "io" is not "Io", so this row gets the weight of the
        // other side's speakers.
        EXPECT_EQ(weight("turn.4.speaker"), QFont::DemiBold) << "another case is another speaker";
        // The long turn wraps instead of being cut.
        QQuickItem* words = view.require(QStringLiteral("turn.1.text"));
        // Turn 0 serves as the measure of a single line, so its text has to stay short enough not
        // to wrap at this page width.
        QQuickItem* shortWords = view.require(QStringLiteral("turn.0.text"));
        ASSERT_TRUE(words && shortWords);
        // A second line roughly doubles the height; 1.8 instead of 2 leaves room for spacing that
        // does not grow with the number of lines.
        EXPECT_GT(words->height(), 1.8 * shortWords->height());
        // The page width less the right margin gives 536; the half pixel allows for rounding in
        // the layout.
        EXPECT_LE(words->x() + words->width(), 560 - 24 + 0.5);
        // QObject::property() gives an invalid value for an unknown name, which converts to false,
        // so this also fails if the text item has no such property.
        EXPECT_TRUE(words->property("selectByMouse").toBool());
    }
}

TEST_F(MeetingViewsTest, NoteLinesAndARawTranscript)
{
    MeetingNoteLinesModel notes;
    // The two times cover a fraction of a second and a note taken after more than an hour.
    notes.setNotes({{QUuid::createUuid(), QStringLiteral("Chiedere del budget per il secondo semestre"), 5.7},
                    {QUuid::createUuid(), QStringLiteral("Ricontattare Giulia dopo la demo"), 3665}});
    RawTranscriptModel raw;
    // The text carries what the model has to remove: blanks at the front, an empty line, and the
    // notes heading with the lines after it. Only the two spoken lines may remain.
    raw.setRawText(
        QStringLiteral("  Io: Buongiorno.\nGiulia: Salve.\n\n--- Appunti presi durante la riunione ---\n- budget"));
    const QByteArray page =
        deskPage("    required property MeetingNoteLinesModel notes\n    required property RawTranscriptModel raw",
                 "    Column {\n"
                 "        x: 24; y: 24; width: page.width - 48; spacing: 24\n"
                 "        MeetingNoteLines { width: parent.width; notes: page.notes }\n"
                 "        RawTranscriptText { objectName: 'raw'; width: parent.width; transcript: page.raw }\n"
                 "    }");
    // Takes the first two entries by position, so reordering the shared list changes which
    // languages and appearances are covered here.
    for (const Variant& variant : {allVariants[0], allVariants[1]}) {
        SCOPED_TRACE(variant.name("notes").toStdString());
        const DocumentLocale locale(variant.language);
        tt::ViewHarness view(QSize(520, 400));
        ASSERT_TRUE(show(view, page,
                         {{QStringLiteral("notes"), QVariant::fromValue(&notes)},
                          {QStringLiteral("raw"), QVariant::fromValue(&raw)}},
                         variant.dark));
        EXPECT_FALSE(view.saveScreenshot(variant.name("notes")).isEmpty());
        // 5.7 seconds are cut down to 5, not rounded to 6: a note is never shown later than it was
        // taken.
        EXPECT_EQ(view.textOf(QStringLiteral("note.0.time")), QStringLiteral("00:05"));
        // 3665 seconds are 61 * 60 + 5, with minutes running past 59 as in the transcript rows.
        EXPECT_EQ(view.textOf(QStringLiteral("note.1.time")), QStringLiteral("61:05"));
        EXPECT_EQ(view.textOf(QStringLiteral("note.1.text")), QStringLiteral("Ricontattare Giulia dopo la demo"));
        // The leading blanks, the blank line before the heading, the heading itself and the note
        // under it are all gone, while the line break between the two speakers stays.
        EXPECT_EQ(view.textOf(QStringLiteral("raw")), QStringLiteral("Io: Buongiorno.\nGiulia: Salve."));
    }
}

// The view is 300 wide and the two parts of its bar stand 2 apart, which leaves 298 to share out.
// At 30% the own part is 89.4 wide, and the other starts at 91.4 with 208.6.
TEST_F(MeetingViewsTest, SpeakingShareBarFollowsTheRoundedPercentage)
{
    // An aggregate whose last two members have defaults, so the row without a share can leave them
    // out. New members belong at the end, or the positional rows below shift.
    struct Case {
        const char* name;
        std::optional<capture::SpeakingShare> share;
        bool compact;
        const char* ownText;
        // Expected width in pixels, worked out from the rounded percentage and not from the raw
        // share.
        double ownWidth;
        // The other side by the transcript's label of it.
        QString counterpart = meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system);
        // Not compared when there is no share, since the loop leaves that case before reading the
        // texts.
        const char* otherText = "";
    };
    const QString several = meeting::counterpartsSpeakerLabel();
    // The second row fixes the rounding: 1 of 8 is 12.5%, shown as 13, and the other side gets 100
    // - 13 = 87 rather than 87.5 rounded up to 88, so the two add up to 100. The bar follows the
    // 13 as well, 38.74 pixels instead of 37.25. The third row is the edge where the other side
    // has nothing.
    const Case cases[] = {
        {"thirty-seventy", capture::SpeakingShare{30, 70}, false, "Tu 30%", 298 * 0.30,
         meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system), "Interlocutore 70%"},
        {"twelve and a half rounds to thirteen", capture::SpeakingShare{1, 7}, false, "Tu 13%", 298 * 0.13,
         meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system), "Interlocutore 87%"},
        {"all the talking", capture::SpeakingShare{42, 0}, false, "Tu 100%", 298,
         meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system), "Interlocutore 0%"},
        {"compact, several on the other side", capture::SpeakingShare{30, 70}, true, "Tu 30%", 298 * 0.30, several,
         "Interlocutori 70%"},
        // Where it is known who spoke there, by name.
        {"the other side by name", capture::SpeakingShare{30, 70}, false, "Tu 30%", 298 * 0.30,
         QStringLiteral("Mario Rossi"), "Mario Rossi 70%"},
        {"no share", std::nullopt, false, "", 0},
    };
    const QByteArray page = deskPage("    required property SpeakingShareModel share",
                                     "    SpeakingShareView { objectName: 'shareView'; x: 20; y: 20; width: 300; "
                                     "share: page.share }",
                                     QSize(340, 160));
    const DocumentLocale locale(QLocale::Italian);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakingShareModel model(c.compact);
        model.setCounterpart(c.counterpart);
        model.setShare(c.share);
        // Created after the model is filled, so the first load already sees the final state, and
        // destroyed before the model it points to.
        tt::ViewHarness view(QSize(340, 160));
        ASSERT_TRUE(show(view, page, {{QStringLiteral("share"), QVariant::fromValue(&model)}}, false));
        // These four parts exist in each of the cases, with or without a share; only their
        // visibility changes, so they are required before the cases part ways.
        QQuickItem* title = view.require(QStringLiteral("speakingShare.title"));
        QQuickItem* estimate = view.require(QStringLiteral("speakingShare.estimate"));
        QQuickItem* unavailable = view.require(QStringLiteral("speakingShare.unavailable"));
        QQuickItem* bar = view.require(QStringLiteral("speakingShare.bar"));
        ASSERT_TRUE(title && estimate && unavailable && bar);
        EXPECT_EQ(title->isVisible(), !c.compact);
        EXPECT_EQ(unavailable->isVisible(), !c.share);
        EXPECT_EQ(bar->isVisible(), c.share.has_value());
        EXPECT_EQ(estimate->isVisible(), !c.compact && c.share);
        // Without a share there are no percentages or bar parts to compare; the visibility checks
        // above are the whole test for that row.
        if (!c.share)
            continue;
        EXPECT_EQ(view.textOf(QStringLiteral("speakingShare.own")), QString::fromUtf8(c.ownText));
        EXPECT_EQ(view.textOf(QStringLiteral("speakingShare.other")), QString::fromUtf8(c.otherText));
        QQuickItem* own = view.require(QStringLiteral("speakingShare.bar.own"));
        QQuickItem* other = view.require(QStringLiteral("speakingShare.bar.other"));
        ASSERT_TRUE(own && other);
        // The narrow tolerance allows only floating-point error: the widths are fractions of 298
        // and are not snapped to whole pixels.
        EXPECT_NEAR(own->width(), c.ownWidth, 1e-6);
        EXPECT_NEAR(other->width(), 298 - c.ownWidth, 1e-6);
        // The gap of 2 is kept even when the other part has no width: at 100% it starts at 300,
        // the end of the view.
        EXPECT_NEAR(other->x(), c.ownWidth + 2, 1e-6);
        // The probe at x 10 has to fall well inside the own part; the narrowest one in the table
        // is 38.74 wide.
        if (c.ownWidth > 20) {
            EXPECT_TRUE(near(view.pixel(own, {10, 3}), QColor(0x4F, 0x6E, 0xF7))) << "the accent capsule";
        }
    }
}

// The other side of a stored transcript is named as the transcript names
// it: the one person who spoke there, several when there were more, and,
// where nobody but the user spoke, the roster's name for the other track.
TEST(SpeakingShareNames, TheOtherSideIsTheTranscriptsOwnName)
{
    using meeting::MeetingAttendee;
    using meeting::TranscriptSegment;
    // counterpartIn() tells the user's segments from the others by this label, so the user's
    // segment below must carry the same one.
    const QString own = meeting::defaultSpeakerLabel(meeting::SpeakerTrack::microphone);
    const TranscriptSegment mine{0, 3, own, QStringLiteral("Buongiorno.")};
    const TranscriptSegment mario{3, 9, QStringLiteral("Mario Rossi"), QStringLiteral("Ci serve un'offerta.")};
    const TranscriptSegment giulia{9, 12, QStringLiteral("Giulia Verdi"), QStringLiteral("E la demo.")};
    const meeting::SpeakerRoster withRossi({MeetingAttendee(QStringLiteral("Mario Rossi"), std::nullopt, false,
                                                            std::nullopt, MeetingAttendee::Source::calendar)});
    // An empty roster stands for nobody known. In the last row one segment has words but no
    // speaker, and another has a speaker but only a blank as text. If the second counted, two
    // people would have spoken on the other side and the result would be the label for several,
    // not the single name.
    const struct {
        const char* name;
        QList<TranscriptSegment> segments;
        meeting::SpeakerRoster roster;
        QString expected;
    } cases[] = {
        {"one person spoke there", {mine, mario, mario}, {}, QStringLiteral("Mario Rossi")},
        {"two people spoke there", {mine, mario, giulia}, {}, meeting::counterpartsSpeakerLabel()},
        {"the user alone, a known counterpart", {mine}, withRossi, QStringLiteral("Mario Rossi")},
        {"the user alone, nobody known", {mine}, {}, meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system)},
        {"a line without a speaker or words is nobody",
         {mine, TranscriptSegment{3, 4, std::nullopt, QStringLiteral("…")},
          TranscriptSegment{4, 5, QStringLiteral("Giulia Verdi"), QStringLiteral(" ")}, mario},
         {},
         QStringLiteral("Mario Rossi")},
    };
    // The roster only decides when no segment of the other side counts, as in the two rows with
    // the user alone. EXPECT keeps going after a mismatch, so one run reports each failing row by
    // its name.
    for (const auto& c : cases)
        EXPECT_EQ(SpeakingShareModel::counterpartIn(c.segments, own, c.roster), c.expected) << c.name;
}

TEST_F(MeetingViewsTest, SpeakingShareFormsAreSavedAndExplainTheEstimate)
{
    SpeakingShareModel full(false);
    full.setShare(capture::SpeakingShare{30, 70});
    // Never given a share, so it shows the form for a missing estimate.
    SpeakingShareModel missing(false);
    // The live share of a real feed: 3 s of the user against 7 s of the other side.
    capture::LiveTranscriptFeed feed;
    // The share comes from the segments' start and end: 0 to 3 gives the user 3 seconds, 3 to 10
    // gives the other side 7.
    feed.appendFinal({meeting::SpeakerTrack::microphone, 0, 3, QStringLiteral("Buongiorno a tutti.")});
    feed.appendFinal({meeting::SpeakerTrack::system, 3, 10, QStringLiteral("Salve, iniziamo pure.")});
    bool systemMissing = false;
    // The lambda reads the flag and the feed by reference, and both are declared before the model
    // so that they outlive it. Changing a plain bool notifies nobody: each assignment below has to
    // be followed by refresh().
    LiveSpeakingShareModel live([&] { return feed.speakingShare(systemMissing); });
    const QByteArray page =
        deskPage("    required property SpeakingShareModel full\n    required property SpeakingShareModel missing\n"
                 "    required property LiveSpeakingShareModel live",
                 "    Column {\n"
                 "        x: 20; y: 20; width: 320; spacing: 20\n"
                 "        SpeakingShareView { objectName: 'full'; width: parent.width; share: page.full }\n"
                 "        SpeakingShareView { width: parent.width; share: page.missing }\n"
                 "        LiveSpeakingShareView { objectName: 'live'; width: parent.width; live: page.live }\n"
                 "    }",
                 QSize(360, 300));
    for (const Variant& variant : allVariants) {
        SCOPED_TRACE(variant.name("speaking-share").toStdString());
        const DocumentLocale locale(variant.language);
        // The previous pass ended with the system track missing; without this reset the live view
        // would load hidden from the second variant on.
        systemMissing = false;
        live.refresh();
        tt::ViewHarness view(QSize(360, 300));
        ASSERT_TRUE(show(view, page,
                         {{QStringLiteral("full"), QVariant::fromValue(&full)},
                          {QStringLiteral("missing"), QVariant::fromValue(&missing)},
                          {QStringLiteral("live"), QVariant::fromValue(&live)}},
                         variant.dark));
        QQuickItem* liveView = view.require(QStringLiteral("live"));
        ASSERT_TRUE(liveView);
        EXPECT_TRUE(liveView->isVisible());
        EXPECT_EQ(view.textOf(QStringLiteral("liveSpeakingShare.content")).isEmpty(), true)
            << "a column has no text of its own";
        // The help text appears only once the pointer has rested for a while, so the clock is
        // moved on before the screenshot, which then includes it.
        view.hover(view.require(QStringLiteral("full")));
        view.advance(800ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("speaking-share")).isEmpty());
        // The help text lives in the window's overlay, apart from the view.
        QQuickItem* tip = view.find(QStringLiteral("speakingShare.toolTip.text"));
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        // Compared with the model's own text and not a literal, so the check holds in both
        // languages.
        EXPECT_EQ(tip->property("text").toString(), full.estimateText());

        // Without the system track the live share has nothing to show and takes no room.
        systemMissing = true;
        live.refresh();
        // One frame, so that the bindings and the layout, which Qt Quick brings up to date before
        // drawing, have caught up with the refresh.
        view.advance(16ms);
        EXPECT_FALSE(liveView->isVisible());
        // Hiding an item leaves its height unchanged in Qt Quick, so the height is a rule of its
        // own and is checked apart from visibility.
        EXPECT_EQ(liveView->height(), 0);
    }
}

// Each pass walks through the same sequence: open the menu, choose PDF and cancel the save panel,
// then click the main button and let the export succeed. The panel and the feedback list are
// shared by the passes, so their state has to be put back for each one.
TEST_F(MeetingViewsTest, ShareMenuOpensAndRunsItsEntries)
{
    ScriptedSavePanel panel;
    QList<MeetingFeedback> feedback;
    const QByteArray page = deskPage("    required property MeetingShareMenuModel menu",
                                     "    MeetingShareMenu { objectName: 'share'; x: 24; y: 24; menu: page.menu; "
                                     "exportShortcut: true }",
                                     QSize(420, 340));
    for (const Variant& variant : allVariants) {
        SCOPED_TRACE(variant.name("share-menu").toStdString());
        const DocumentLocale locale(variant.language);
        // The export format is remembered in the settings, which outlive a single pass; removing
        // it lets each variant start without a last export.
        settings->remove(QStringLiteral("mac.export.lastFormat"));
        // The counts checked below, first 1 and then 2, are per pass, so the requests of the
        // previous variant must go.
        panel.asked.clear();
        feedback.clear();
        MeetingShareMenuModel::Dependencies deps;
        deps.settings = appSettings.get();
        deps.savePanel = &panel;
        deps.backendPair = routing::BackendPair::production();
        deps.openUrl = [](const QUrl&) { return true; };
        deps.onFeedback = [&](const MeetingFeedback& message) { feedback.append(message); };
        // The third argument is false here, which keeps the label and the arrow;
        // AnIconOnlyShareButtonHasNoArrow passes true. The dependencies are moved in, so deps must
        // not be used afterwards.
        MeetingShareMenuModel model(fullMeeting(), MeetingShareMenuModel::PrimaryAction::repeatExport, false,
                                    std::move(deps));
        tt::ViewHarness view(QSize(420, 340));
        ASSERT_TRUE(show(view, page, {{QStringLiteral("menu"), QVariant::fromValue(&model)}}, variant.dark));

        view.click(view.require(QStringLiteral("shareMenu.button.arrow")));
        view.advance(100ms);
        QQuickItem* pdf = view.require(QStringLiteral("shareMenu.entries.exportPdf"));
        ASSERT_TRUE(pdf);
        EXPECT_TRUE(pdf->isVisible());
        for (const char* entry : {"copyLink", "shareLink", "copyDocument", "copyTranscript", "exportMarkdown"})
            EXPECT_TRUE(view.find(QStringLiteral("shareMenu.entries.") + QLatin1String(entry))) << entry;
        EXPECT_FALSE(view.saveScreenshot(variant.name("share-menu-open")).isEmpty());

        view.click(pdf);
        view.advance(100ms);
        // The panel has no answer set at this point, which stands for a cancelled dialog: the
        // request is recorded, but nothing is written and no feedback follows.
        ASSERT_EQ(panel.asked.size(), 1) << "the PDF export asked where to save";
        EXPECT_EQ(panel.asked[0].format, ExportFormat::pdf);
        EXPECT_TRUE(feedback.isEmpty()) << "cancelled";
        // The entry is hidden and not destroyed when the menu closes, so the pointer found earlier
        // can still be asked.
        EXPECT_FALSE(pdf->isVisible()) << "the menu closed";

        // The button's own click repeats the last export.
        panel.answer = path(QStringLiteral("esportata.pdf"));
        view.click(view.require(QStringLiteral("shareMenu.button.main")));
        view.advance(100ms);
        ASSERT_EQ(panel.asked.size(), 2);
        EXPECT_EQ(panel.asked[1].format, ExportFormat::pdf);
        // The feedback arrives only after the worker has written the file, at no fixed time, so
        // this polls for it; checking right after advance() would be a race.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !feedback.isEmpty(); })) << "written on a worker";
        ASSERT_EQ(feedback.size(), 1);
        EXPECT_TRUE(feedback[0].text.contains(QStringLiteral("esportata.pdf")));
        // Back to cancelling, or the first export of the next variant would succeed and break its
        // check for empty feedback.
        panel.answer.reset();

        view.hover(view.require(QStringLiteral("shareMenu.button.main")));
        view.advance(800ms);
        QQuickItem* tip = view.find(QStringLiteral("shareMenu.button.toolTip.text"));
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        // The shortcut is part of the text because the page sets exportShortcut to true.
        EXPECT_EQ(tip->property("text").toString(),
                  variant.language == QLocale::Italian ? QStringLiteral("Esporta PDF (Ctrl+E)")
                                                       : QStringLiteral("Export PDF (Ctrl+E)"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("share-menu-help")).isEmpty());
    }
}

// The keys go back to the share button's arrow once its menu has closed:
// after a save dialog cancelled, an entry that ran, or Escape. Else the
// window's first control would have them, many Tabs away.
TEST_F(MeetingViewsTest, TheShareMenuGivesTheKeysBackToItsButton)
{
    const DocumentLocale locale(QLocale::English);
    ScriptedSavePanel panel;
    MeetingShareMenuModel::Dependencies deps;
    deps.settings = appSettings.get();
    deps.savePanel = &panel;
    deps.backendPair = routing::BackendPair::production();
    deps.clipboard = QGuiApplication::clipboard();
    deps.onFeedback = [](const MeetingFeedback&) {};
    MeetingShareMenuModel model(fullMeeting(), MeetingShareMenuModel::PrimaryAction::repeatExport, false,
                                std::move(deps));
    tt::ViewHarness view(QSize(420, 340));
    // The plain button above the menu gives the Tab key a known place to start from.
    ASSERT_TRUE(show(view,
                     deskPage("    required property MeetingShareMenuModel menu",
                              "    DSButton { objectName: 'before'; x: 24; y: 24; text: 'Prima' }\n"
                              "    MeetingShareMenu { x: 24; y: 72; menu: page.menu }",
                              QSize(420, 340)),
                     {{QStringLiteral("menu"), QVariant::fromValue(&model)}}, false));
    // A choice runs with the menu already open and has to leave it closed; the loop does the
    // opening and the checks that follow.
    struct Case {
        const char* name;
        std::function<void()> choose;
    };
    // The order does not matter, as each case opens the menu afresh. A failed ASSERT inside one of
    // these lambdas leaves only the lambda, so the loop still goes on to its own checks, which
    // then fail too. The panel has no answer set, so the export of the first case counts as
    // cancelled.
    const Case cases[] = {
        {"the save dialog cancelled",
         [&] {
             ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("shareMenu.entries.exportPdf")));
             view.pressKey(Qt::Key_Return);
             EXPECT_FALSE(panel.asked.isEmpty()) << "the dialog was asked";
         }},
        {"the link copied",
         [&] {
             ASSERT_TRUE(view_pages::tabTo(view, QStringLiteral("shareMenu.entries.copyLink")));
             view.pressKey(Qt::Key_Return);
         }},
        {"Escape", [&] { view.pressKey(Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the same control. Otherwise the second one would begin on the
        // arrow, where the case before left the focus, and a menu that failed to hand it back
        // could go unnoticed.
        view.require(QStringLiteral("before"))->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem* arrow = view_pages::tabTo(view, QStringLiteral("shareMenu.button.arrow"));
        ASSERT_TRUE(arrow);
        view.pressKey(Qt::Key_Space);
        view.advance(100ms);
        // Makes sure the menu did open; without this, the check that it has closed would pass on a
        // menu that was never shown.
        ASSERT_TRUE(view.shown(QStringLiteral("shareMenu.entries.exportPdf")));
        c.choose();
        view.advance(100ms);
        EXPECT_FALSE(view.shown(QStringLiteral("shareMenu.entries.exportPdf"))) << "the menu closed";
        EXPECT_TRUE(arrow->hasActiveFocus());
        // In Qt Quick Controls visualFocus is true only when the focus came by the keyboard, so
        // handing it back with another focus reason would pass the line above and fail here.
        EXPECT_TRUE(arrow->property("visualFocus").toBool()) << "with its ring";
    }
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("share-menu-keys-back")).isEmpty());
    // Stands at the end so that it covers the warnings of the load and of the three cases
    // together.
    view.checkNoWarnings();
}

// The pointer resting on the button that opened the menu brings no help text over the menu's commands; the help
// comes back once the menu has closed.
TEST_F(MeetingViewsTest, TheShareButtonsHelpStaysOffItsOpenMenu)
{
    const DocumentLocale locale(QLocale::Italian);
    ScriptedSavePanel panel;
    MeetingShareMenuModel::Dependencies deps;
    deps.settings = appSettings.get();
    deps.savePanel = &panel;
    deps.backendPair = routing::BackendPair::production();
    deps.clipboard = QGuiApplication::clipboard();
    deps.onFeedback = [](const MeetingFeedback&) {};
    MeetingShareMenuModel model(fullMeeting(), MeetingShareMenuModel::PrimaryAction::repeatExport, false,
                                std::move(deps));
    tt::ViewHarness view(QSize(420, 340));
    ASSERT_TRUE(show(view,
                     deskPage("    required property MeetingShareMenuModel menu",
                              "    MeetingShareMenu { x: 24; y: 24; menu: page.menu }", QSize(420, 340)),
                     {{QStringLiteral("menu"), QVariant::fromValue(&model)}}, false));
    QQuickItem* arrow = view.require(QStringLiteral("shareMenu.button.arrow"));
    ASSERT_TRUE(arrow);
    // The pointer is put on the arrow first and not moved again in this test, so the same resting
    // pointer is what must not bring the help now and must bring it later.
    view.hover(arrow);
    view.click(arrow);
    // Longer than the 800 ms after which ShareMenuOpensAndRunsItsEntries finds the help visible,
    // so its absence here is not a matter of too short a wait.
    view.advance(1000ms);
    ASSERT_TRUE(view.shown(QStringLiteral("shareMenu.entries.exportPdf")));
    // Looked up without requiring it: an item not yet created and one that is hidden both count as
    // no help.
    QQuickItem* tip = view.find(QStringLiteral("shareMenu.button.toolTip.text"));
    EXPECT_FALSE(tip && tip->isVisible()) << "the help over the open menu";
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("share-menu-open-without-help")).isEmpty());

    // Closed by key and not by a click, which leaves the pointer where it is.
    view.pressKey(Qt::Key_Escape);
    view.advance(1000ms);
    EXPECT_FALSE(view.shown(QStringLiteral("shareMenu.entries.exportPdf")));
    // Looked up again, because the item may not have existed before the menu closed.
    tip = view.find(QStringLiteral("shareMenu.button.toolTip.text"));
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible()) << "the pointer still rests on the button";
    view.checkNoWarnings();
}

TEST_F(MeetingViewsTest, AnIconOnlyShareButtonHasNoArrow)
{
    const DocumentLocale locale(QLocale::Italian);
    QList<MeetingFeedback> feedback;
    // No save panel is set: the primary action is share, which copies the link and does not ask
    // for a file.
    MeetingShareMenuModel::Dependencies deps;
    deps.settings = appSettings.get();
    deps.backendPair = routing::BackendPair::production();
    deps.clipboard = QGuiApplication::clipboard();
    deps.onFeedback = [&](const MeetingFeedback& message) { feedback.append(message); };
    MeetingShareMenuModel model(fullMeeting(), MeetingShareMenuModel::PrimaryAction::share, true, std::move(deps));
    tt::ViewHarness view(QSize(200, 120));
    ASSERT_TRUE(show(view,
                     deskPage("    required property MeetingShareMenuModel menu",
                              "    MeetingShareMenu { x: 24; y: 24; menu: page.menu }", QSize(200, 120)),
                     {{QStringLiteral("menu"), QVariant::fromValue(&model)}}, false));
    // The arrow and the label are part of the item tree in this form too, only hidden, so they can
    // be required and then checked for visibility.
    QQuickItem* arrow = view.require(QStringLiteral("shareMenu.button.arrow"));
    QQuickItem* label = view.require(QStringLiteral("shareMenu.button.label"));
    ASSERT_TRUE(arrow && label);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(label->isVisible());
    view.click(view.require(QStringLiteral("shareMenu.button.main")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), productionLinkText()) << "share copies the link";
    // One click gives exactly one message, so a handler connected twice would show up here.
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("share-icon-only")).isEmpty());
}

TEST_F(MeetingViewsTest, TranslationMenuShowsAStoredLanguageAndExplainsWhenItIsOff)
{
    const QByteArray page = deskPage("    required property MeetingTranslationModel translation",
                                     "    TranslationMenu { objectName: 'translation'; x: 24; y: 24; "
                                     "translation: page.translation }",
                                     QSize(420, 400));
    for (const Variant& variant : allVariants) {
        SCOPED_TRACE(variant.name("translation-menu").toStdString());
        const DocumentLocale locale(variant.language);
        auto meeting = fullMeeting();
        // The stored text is the English one under the key es. Only the key matters to this test,
        // which looks at the language and the labels and never at the translated words.
        meeting->setTranslations({{QStringLiteral("es"), englishTranslation()}});
        // The model shares the meeting with the test, which later changes it behind the model's
        // back. Choosing the stored language has to work with the first three dependencies null.
        MeetingTranslationModel model(meeting, {nullptr, nullptr, nullptr, QLocale(variant.language)});
        tt::ViewHarness view(QSize(420, 400));
        ASSERT_TRUE(show(view, page, {{QStringLiteral("translation"), QVariant::fromValue(&model)}}, variant.dark));
        QQuickItem* main = view.require(QStringLiteral("translationMenu.button.main"));
        ASSERT_TRUE(main);
        EXPECT_TRUE(main->isEnabled());

        view.click(view.require(QStringLiteral("translationMenu.button.arrow")));
        view.advance(100ms);
        QQuickItem* spanish = view.require(QStringLiteral("translationMenu.entries.language.es"));
        ASSERT_TRUE(spanish);
        view.click(spanish);
        view.advance(100ms);
        EXPECT_EQ(model.activeLanguage(), TranslationLanguage::es);
        EXPECT_EQ(view.textOf(QStringLiteral("translationMenu.button.label")),
                  variant.language == QLocale::Italian ? QStringLiteral("Tradotta: Spagnolo")
                                                       : QStringLiteral("Translated: Spanish"));

        // Opened a second time, because the entries for going back to the original and translating
        // again are looked for while a translation is showing.
        view.click(view.require(QStringLiteral("translationMenu.button.arrow")));
        view.advance(100ms);
        EXPECT_TRUE(view.find(QStringLiteral("translationMenu.entries.showOriginal")));
        EXPECT_TRUE(view.find(QStringLiteral("translationMenu.entries.again")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("translation-menu-open")).isEmpty());
        view.click(view.require(QStringLiteral("translationMenu.entries.showOriginal")));
        view.advance(100ms);
        // No active language is how the model says that the original is shown.
        EXPECT_FALSE(model.activeLanguage());

        // Without a summary the menu is off; its help says why.
        meeting->setAiSummary(std::nullopt);
        // One frame lets the change to the meeting travel through the model to the button's
        // bindings.
        view.advance(16ms);
        EXPECT_FALSE(main->isEnabled());
        view.hover(main);
        view.advance(800ms);
        QQuickItem* tip = view.find(QStringLiteral("translationMenu.button.toolTip.text"));
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        // The expected text comes from the model, so only its way to the screen is tested here, in
        // each language, not its wording.
        EXPECT_EQ(tip->property("text").toString(), model.helpText());
        EXPECT_FALSE(view.saveScreenshot(variant.name("translation-menu-off")).isEmpty());
    }
}

// The view is read back pixel by pixel at a few points. With slots of 12, x 6 is the middle of the
// first bar, x 12 the border between the first two slots, and x 114 the middle of the last bar,
// whose slot runs from 108 to 120.
TEST_F(MeetingViewsTest, LiveWaveformDrawsBothTracksAroundTheMidline)
{
    const QByteArray page =
        deskPage("    required property var mic\n    required property var sys\n    required property bool missing\n"
                 "    required property bool steady",
                 "    ViewAppearance.reduceMotion: page.steady\n"
                 "    LiveWaveformView { objectName: 'wave'; x: 20; y: 20; width: 120; height: 40; "
                 "microphone: page.mic; system: page.sys; systemMissing: page.missing }",
                 QSize(160, 80));
    // Ten levels in 120 pixels: ten bars in slots of 12, wide gaps between them.
    QVariantList loud;
    // The levels run from 0.0 to 0.9, so the first bar is empty, the last one is long, and the
    // mean is 0.45.
    QVariantList rising;
    for (int i = 0; i < 10; ++i) {
        loud.append(1.0);
        rising.append(i / 10.0);
    }
    struct Case {
        const char* name;
        bool dark;
        bool missing;
        bool steady;
    };
    // The name becomes part of the screenshot's file name, so it has to be unique and fit for one.
    // At most one flag is set in each row, and the branches at the end of the loop rely on that:
    // missing is tested before steady.
    const Case cases[] = {
        {"light", false, false, false},
        {"dark", true, false, false},
        {"microphone-only", false, true, false},
        {"reduce-motion", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentLocale locale(QLocale::Italian);
        tt::ViewHarness view(QSize(160, 80));
        ASSERT_TRUE(show(view, page,
                         {{QStringLiteral("mic"), loud},
                          {QStringLiteral("sys"), rising},
                          {QStringLiteral("missing"), c.missing},
                          {QStringLiteral("steady"), c.steady}},
                         c.dark));
        EXPECT_FALSE(view.saveScreenshot(QStringLiteral("waveform-") + QLatin1String(c.name)).isEmpty());
        QQuickItem* wave = view.require(QStringLiteral("wave"));
        ASSERT_TRUE(wave);
        const QColor accent = c.dark ? QColor(0x6B, 0x8A, 0xFA) : QColor(0x4F, 0x6E, 0xF7);
        // From here on this colour hides the QML text of the same name, which show() has already
        // used in this pass. The point (4, 4) lies outside the waveform, which starts at 20, 20,
        // so it gives the bare background.
        const QColor page = view.pixel(view.root(), {4, 4});
        // The first microphone bar (x 2.3 to 9.7), full height: from the top to the midline.
        EXPECT_TRUE(near(view.pixel(wave, {6, 2}), accent)) << view.pixel(wave, {6, 2}).name().toStdString();
        EXPECT_TRUE(near(view.pixel(wave, {6, 18}), accent));
        // Between two bars: nothing.
        EXPECT_TRUE(near(view.pixel(wave, {12, 10}), page));
        EXPECT_EQ(wave->property("accessibleName").toString(),
                  c.missing ? QStringLiteral("Solo microfono") : QStringLiteral("Registrazione in corso"));
        if (c.missing) {
            // Dashes of 3 pixels on and 3 off at y 22, nothing below them.
            EXPECT_FALSE(near(view.pixel(wave, {1.5, 22}), page, 10));
            // Dashes and gaps of 3 put the first dash at 0 to 3 and the first gap at 3 to 6; x 1.5
            // and 4.5 are their middles.
            EXPECT_TRUE(near(view.pixel(wave, {4.5, 22}), page, 10));
            // The system levels are passed in this case too. At this point the light case shows
            // the 0.9 bar, so an empty pixel proves that the levels are ignored and not merely
            // low.
            EXPECT_TRUE(near(view.pixel(wave, {114, 30}), page));
        } else if (c.steady) {
            // Every system bar stands at the mean (0.45), down to y 30.4: the
            // first (level 0) as far as the last (level 0.9).
            EXPECT_FALSE(near(view.pixel(wave, {6, 28}), page, 10));
            // An exact comparison: drawn at their own levels, the first bar would be empty here
            // and the last one filled.
            EXPECT_EQ(view.pixel(wave, {6, 28}), view.pixel(wave, {114, 28}));
            EXPECT_TRUE(near(view.pixel(wave, {114, 33}), page));
        } else {
            // The last system bar (level 0.9) hangs under the midline in the lighter tone.
            const QColor lower = view.pixel(wave, {114, 30});
            // Two negative checks fix the tone without naming it: something is drawn here, and it
            // is not the microphone's accent colour.
            EXPECT_FALSE(near(lower, page, 10));
            EXPECT_FALSE(near(lower, accent, 10));
        }
    }
}

} // namespace
} // namespace talvo::desk::document_tests
