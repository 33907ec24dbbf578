// The focus panel: opened only while recording, once, centred or at its
// remembered frame, brought back after the title bar hid it, closed with the
// recording or from its transcript (and then made afresh); its marked
// moments in transcript order and the jump to one; the quick note stored
// trimmed with its 1.6 s placeholder on the test clock. Then the view
// offscreen in both languages and schemes, used as a reader does.

#include "LiveTranscriptDoubles.h"
#include "MeetingDocumentTestSupport.h"
#include "NotePanelDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace talvo::desk::focus_panel_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using testing::otherTurn;
using testing::ownTurn;
using testing::ScriptedLiveSession;
using testing::ScriptedPanelWindow;

// Runs a real focus panel controller over a scripted live session, a scripted window and a test
// clock, so opening, closing and timing are checked without a desktop window or real waiting. The
// fixture hands the controller its dependencies and records what comes back: the titles of the
// windows it asks for and the notes it passes on. Tests act through the controller, its view model
// or the session, then read the result from the window, the settings or those two lists. The later
// tests load the view in an offscreen harness on the same view model and clock.
QList<capture::LiveTurn> focusConversation()
{
    // Each turn's position equals the digit in its id, so a jump to t3 must ask for row 3. The
    // second argument is the start in seconds, with two turns under a minute and two over it to
    // exercise both parts of a stamp.
    return {
        otherTurn(QStringLiteral("t0"), 2, QStringLiteral("Buongiorno, partiamo dal budget.")),
        ownTurn(QStringLiteral("t1"), 12, QStringLiteral("Certo, quanto avete previsto per l'anno?")),
        otherTurn(QStringLiteral("t2"), 75, QStringLiteral("Circa ventimila euro, ma decide il CFO entro marzo.")),
        ownTurn(QStringLiteral("t3"), 96, QStringLiteral("Allora preparo un caso di studio per lui.")),
    };
}

class FocusPanelTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the preferences and the controller are built on its
        // settings.
        SettingsFolderTest::SetUp();
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
        session.turns = focusConversation();
        FocusPanelController::Dependencies deps;
        // Runs once for each window the controller makes, so the size of titles counts the
        // windows, and a second show that reuses the panel leaves it unchanged.
        deps.makeWindow = [this](FocusTranscriptViewModel&, const QString& title) -> std::unique_ptr<NotePanelWindow> {
            titles.append(title);
            auto window = std::make_unique<ScriptedPanelWindow>();
            // The frame starts empty, so a frame a test reads later was put there by the
            // controller or by the test itself.
            window->frame_ = QRectF(0, 0, 0, 0);
            window->screen = QRectF(0, 40, 1440, 860);
            return window;
        };
        // The controller gets plain pointers to the fixture's members here, so these must outlive
        // it.
        deps.session = &session;
        deps.meetingTitle = [] { return QStringLiteral("Demo Ferretti"); };
        deps.addNote = [this](const QString& note) { notes.append(note); };
        deps.preferences = preferences.get();
        deps.clipboard = QGuiApplication::clipboard();
        deps.settings = appSettings.get();
        deps.clock = &clock;
        controller = std::make_unique<FocusPanelController>(std::move(deps));
    }
    void TearDown() override
    {
        // The controller goes before the base fixture is torn down, while the session, settings
        // and clock it points to still exist.
        controller.reset();
        SettingsFolderTest::TearDown();
    }

    // The cast holds because makeWindow only builds ScriptedPanelWindow. With no panel it gives
    // null, which is why tests assert window() before using it.
    ScriptedPanelWindow* window() const { return static_cast<ScriptedPanelWindow*>(controller->panel()); }
    void stopRecording()
    {
        // The flag changes before the signal, so a listener that reads the session during the
        // signal already finds it stopped.
        session.recording = false;
        Q_EMIT session.recordingChanged();
    }
    // Lets a closed panel go (it goes once the event that closed it is over).
    static void settleFocus() { QCoreApplication::sendPostedEvents(); }

    // Declaration order matters: the session is constructed with the clock, and the controller,
    // declared after everything it points to here, would also be destroyed before it.
    tt::TestClock clock;
    ScriptedLiveSession session{clock};
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    std::unique_ptr<FocusPanelController> controller;
    QStringList titles;
    QStringList notes;
};

TEST_F(FocusPanelTest, OpensOnlyWhileRecordingOnceCentredAndComesBackAfterTheTitleBarHidIt)
{
    // The flag is set without its signal, so show() must look at the session's state itself when
    // called.
    session.recording = false;
    controller->show();
    EXPECT_FALSE(controller->panel()) << "not recording: nothing";

    session.recording = true;
    controller->show();
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->visible);
    EXPECT_EQ(titles, QStringList{text("mac.live.focus.windowTitle %@", QStringLiteral("Demo Ferretti"))});
    // The work area is 1440 by 860 and starts at y 40. Centring 1040 by 700 gives x = (1440 -
    // 1040) / 2 = 200 and y = 40 + (860 - 700) / 2 = 120.
    EXPECT_EQ(window()->frame(), QRectF(200, 120, 1040, 700)) << "centred on the work area without a saved frame";
    EXPECT_EQ(window()->minimum, QSizeF(680, 440));

    // The half-written note is a marker: a view model made anew would have an empty one, so
    // finding it later proves that the state was kept.
    controller->view()->setQuickNote(QStringLiteral("a metà"));
    NotePanelWindow* first = controller->panel();
    controller->show();
    EXPECT_EQ(controller->panel(), first);
    EXPECT_EQ(titles.size(), 1) << "a second show makes no second window";

    // Hiding the window leaves the controller holding its panel, unlike a close, so the next
    // show() must find the same pointer and make it visible.
    window()->orderOut(); // the title bar's close button
    controller->show();
    EXPECT_EQ(controller->panel(), first);
    EXPECT_TRUE(window()->visible) << "brought back to the front";
    EXPECT_EQ(controller->view()->quickNote(), QStringLiteral("a metà")) << "with its view state";
}

TEST_F(FocusPanelTest, OpensAtItsRememberedFrameAndRemembersWhereItIsMoved)
{
    // Stored before the first show(), which is when the frame is read. It lies inside the work
    // area and above the minimum size, so it is expected back unchanged.
    appSettings->setFocusPanelFrame(QRectF(60, 80, 900, 640));
    controller->show();
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->frame(), QRectF(60, 80, 900, 640));

    window()->userResize(QRectF(100, 90, 720, 480));
    EXPECT_EQ(appSettings->focusPanelFrame(), QRectF(100, 90, 720, 480));
    // Read from the raw settings, not through the accessor: a renamed key or field would still
    // pass a round trip through the accessor, but fails here.
    const auto stored = settings->dictionaryValue(QStringLiteral("QuentaNotesFocusPanel"));
    ASSERT_TRUE(stored) << "under the key and in the form earlier versions wrote";
    // The fallback is 0, so a missing width cannot pass for 720.
    EXPECT_EQ(stored->value(QStringLiteral("width"), SettingValue(0.0)).asDouble(), std::optional<double>(720));
}

TEST_F(FocusPanelTest, ClosesWhenTheRecordingStopsAndWhenItsTranscriptIsClosed)
{
    controller->show();
    ASSERT_TRUE(controller->panel());
    // A QPointer turns null when its object is destroyed, so the test can check for the deletion
    // without touching freed memory.
    QPointer<FocusTranscriptViewModel> firstView = controller->view();
    controller->view()->setQuickNote(QStringLiteral("bozza"));
    // The call comes from within the view being closed. The panel is gone from the controller on
    // return, but the view model's end is only checked once settleFocus() has delivered the posted
    // events.
    controller->view()->transcript()->close();
    EXPECT_FALSE(controller->panel()) << "the transcript's close action closes the panel";
    settleFocus();
    EXPECT_FALSE(firstView) << "and its view goes";

    controller->show();
    ASSERT_TRUE(controller->panel());
    EXPECT_TRUE(controller->view()->quickNote().isEmpty()) << "a new panel starts afresh";
    EXPECT_EQ(titles.size(), 2);

    stopRecording();
    EXPECT_FALSE(controller->panel()) << "the end of the recording closes it";
    settleFocus();
    // The session is still stopped, so this show() must be refused just like one before any
    // recording.
    controller->show();
    EXPECT_FALSE(controller->panel()) << "opening it again needs a new recording";
}

TEST_F(FocusPanelTest, MomentsFollowTheMarksInTranscriptOrderAndAJumpIsUsedOnce)
{
    controller->show();
    FocusTranscriptViewModel& view = *controller->view();
    EXPECT_FALSE(view.hasMoments());

    int momentsChanged = 0;
    QObject::connect(&view, &FocusTranscriptViewModel::momentsChanged, [&] { ++momentsChanged; });
    // Marked in reverse, t3 before t0, so a list kept in marking order would fail the checks
    // below. Each toggle must also announce exactly one change.
    session.toggleMark(QStringLiteral("t3"));
    session.toggleMark(QStringLiteral("t0"));
    EXPECT_EQ(momentsChanged, 2);
    const QVariantList moments = view.moments();
    ASSERT_EQ(moments.size(), 2);
    EXPECT_EQ(moments[0].toMap().value(QStringLiteral("id")), QStringLiteral("t0")) << "transcript order";
    // A stamp is the turn's start as minutes and seconds, then the speaker: 2 s gives 00:02, and
    // 96 s = 60 + 36 gives 01:36.
    EXPECT_EQ(moments[0].toMap().value(QStringLiteral("stamp")), QStringLiteral("00:02 · Giulia"));
    EXPECT_EQ(moments[1].toMap().value(QStringLiteral("stamp")), QStringLiteral("01:36 · ") + text("mac.live.you"));
    EXPECT_EQ(moments[1].toMap().value(QStringLiteral("text")),
              QStringLiteral("Allora preparo un caso di studio per lui."));

    LiveTranscriptViewModel& transcript = *view.transcript();
    QList<int> rows;
    QObject::connect(transcript.follow(), &LiveTranscriptFollowModel::scrollToRowRequested,
                     [&](int row, bool) { rows.append(row); });
    // A jump must reach the follow model as one scroll request and leave nothing pending,
    // otherwise asking for the same row again could look like no change.
    view.jumpToMoment(QStringLiteral("t3"));
    ASSERT_EQ(rows, QList<int>{3});
    EXPECT_FALSE(transcript.follow()->isFollowing()) << "the transcript stops following";
    EXPECT_TRUE(transcript.follow()->scrollRequest().isEmpty()) << "the request is used at once";
    view.jumpToMoment(QStringLiteral("t3"));
    EXPECT_EQ(rows, (QList<int>{3, 3})) << "so the same moment works again";

    session.toggleMark(QStringLiteral("t3"));
    EXPECT_EQ(view.moments().size(), 1) << "an unmarked turn leaves the list";
}

TEST_F(FocusPanelTest, AQuickNoteIsStoredTrimmedAndThePlaceholderSaysSoFor1point6Seconds)
{
    controller->show();
    FocusTranscriptViewModel& view = *controller->view();
    EXPECT_EQ(view.notePlaceholder(), text("mac.notes.composerPlaceholder"));

    view.setQuickNote(QStringLiteral(" \n "));
    EXPECT_FALSE(view.canAddNote());
    // Called although canAddNote() is false, so the view model itself must refuse blank text and
    // not rely on a disabled button.
    view.addQuickNote();
    EXPECT_TRUE(notes.isEmpty()) << "a blank note is not added";
    EXPECT_EQ(view.quickNote(), QStringLiteral(" \n ")) << "and stays in the field";

    view.setQuickNote(QStringLiteral("  Mandare il caso di studio al CFO\n"));
    EXPECT_TRUE(view.canAddNote());
    view.addQuickNote();
    EXPECT_EQ(notes, QStringList{QStringLiteral("Mandare il caso di studio al CFO")});
    EXPECT_TRUE(view.quickNote().isEmpty());
    EXPECT_TRUE(view.didAddNote());
    EXPECT_EQ(view.notePlaceholder(), text("mac.live.quickNote.added"));

    // 1599 ms plus 1 ms reaches 1.6 s exactly, so both sides of the limit are checked: the
    // confirmation still stands just before it and is gone on it.
    clock.advance(1599ms);
    EXPECT_TRUE(view.didAddNote());
    clock.advance(1ms);
    EXPECT_FALSE(view.didAddNote());
    EXPECT_EQ(view.notePlaceholder(), text("mac.notes.composerPlaceholder"));
}

// Adds the appearance that installDeskViews() takes. As a fixture member it outlives the harness
// and engine each test creates in its body.
class FocusPanelViewsTest : public FocusPanelTest {
protected:
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(FocusPanelViewsTest, TheMomentsAndTheQuickNoteAsAReaderUsesThem)
{
    const QByteArray page =
        view_pages::modelPage("FocusTranscriptViewModel",
                              "    FocusTranscriptView { anchors.fill: parent; model: page.model }", QSize(1040, 700));
    // Marked before the panel opens, so the moment must be there from the first load. The session
    // is shared by all passes, so the mark holds for each variant.
    session.marks = {QStringLiteral("t2")};
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("focus").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // The fixture's list lasts through the whole loop, so it is emptied to let each pass
        // expect exactly one note.
        notes.clear();
        controller->show();
        FocusTranscriptViewModel& view = *controller->view();
        // Held by pointer so that the page can be destroyed before the controller closes and lets
        // go of the view model the page is bound to.
        auto owned = std::make_unique<tt::ViewHarness>(QSize(1040, 700));
        tt::ViewHarness& harness = *owned;
        installDeskViews(harness.engine(), appearance);
        harness.attachClock(clock);
        ASSERT_TRUE(harness.loadData(
            page, {{QStringLiteral("model"), QVariant::fromValue(&view)}, {QStringLiteral("dark"), variant.dark}}));
        harness.advance(300ms);
        QQuickItem* moment = harness.require(QStringLiteral("focus.moment.0"));
        ASSERT_TRUE(moment);
        EXPECT_FALSE(harness.find(QStringLiteral("focus.momentsEmpty"))->isVisible());
        EXPECT_FALSE(harness.require(QStringLiteral("focus.addNote"))->isEnabled()) << "blank field";
        EXPECT_FALSE(harness.saveScreenshot(variant.name("focus")).isEmpty());

        QList<int> rows;
        // The lambda refers to a local list, so the view model must be gone before this pass ends;
        // the close and settleFocus() at the bottom see to that.
        QObject::connect(view.transcript()->follow(), &LiveTranscriptFollowModel::scrollToRowRequested,
                         [&](int row, bool) { rows.append(row); });
        harness.click(moment);
        EXPECT_EQ(rows, QList<int>{2}) << "a click on the moment brings its turn to the middle";
        // A point near the corner, away from the text, shows that the click area is the whole
        // item.
        harness.click(moment, QPointF(3, 3));
        EXPECT_EQ(rows, (QList<int>{2, 2})) << "its whole rectangle takes the click, and again";
        // A button to the keyboard and to assistive technology as well.
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(moment);
        ASSERT_TRUE(button && button->actionInterface());
        EXPECT_EQ(button->role(), QAccessible::Button);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(rows.size(), 3) << "its press action jumps too";
        // The clicks gave it the keyboard without a ring: from the note field on, by Tab.
        harness.click(harness.require(QStringLiteral("focus.noteField")));
        harness.advance(300ms);
        // Taken before the focus moves, since the ring is recognised by comparing this image with
        // one taken after Tab.
        const QImage unfocused = harness.grab();
        ASSERT_TRUE(view_pages::tabTo(harness, QStringLiteral("focus.moment.0")));
        EXPECT_TRUE(view_pages::ringsItem(unfocused, harness.grab(), moment, view_pages::focusRingColor(variant.dark)));
        harness.pressKey(Qt::Key_Space);
        // Two clicks, one press action and now Space make four jumps.
        EXPECT_EQ(rows.size(), 4) << "Space on the focused moment jumps";

        QQuickItem* field = harness.require(QStringLiteral("focus.noteField"));
        ASSERT_TRUE(field);
        harness.click(field);
        ASSERT_TRUE(field->hasActiveFocus()) << "a click gives the field the keyboard";
        harness.typeText(QStringLiteral("  Richiamare giovedì  "));
        EXPECT_TRUE(harness.require(QStringLiteral("focus.addNote"))->isEnabled());
        harness.pressKey(Qt::Key_Return);
        EXPECT_EQ(notes, QStringList{QStringLiteral("Richiamare giovedì")});
        // Well within the 1.6 s, so the confirmation must still be showing.
        harness.advance(100ms);
        EXPECT_EQ(harness.require(QStringLiteral("focus.notePlaceholder"))->property("text").toString(),
                  text("mac.live.quickNote.added"));
        EXPECT_FALSE(harness.saveScreenshot(variant.name("focus-noteAdded")).isEmpty());
        harness.pressKey(Qt::Key_Return);
        EXPECT_EQ(notes.size(), 1) << "Return in an empty field adds nothing";
        harness.checkNoWarnings();
        // The order is fixed: first the page, then the panel, then the posted events that free the
        // view model, so the next variant starts with a new one.
        owned.reset();
        controller->close();
        settleFocus();
    }
}

TEST_F(FocusPanelViewsTest, WithoutMarksTheMomentsSayHowToMakeOne)
{
    // The page has the panel's minimum size, 680 by 440, where the hint has the least room.
    const QByteArray page =
        view_pages::modelPage("FocusTranscriptViewModel",
                              "    FocusTranscriptView { anchors.fill: parent; model: page.model }", QSize(680, 440));
    const document_tests::DocumentLocale locale(QLocale::Italian);
    controller->show();
    // A local harness is enough here: it is destroyed at the end of the body, before TearDown()
    // resets the controller that owns the view model.
    tt::ViewHarness harness(QSize(680, 440));
    installDeskViews(harness.engine(), appearance);
    harness.attachClock(clock);
    ASSERT_TRUE(harness.loadData(
        page, {{QStringLiteral("model"), QVariant::fromValue(controller->view())}, {QStringLiteral("dark"), false}}));
    harness.advance(300ms);
    QQuickItem* empty = harness.require(QStringLiteral("focus.momentsEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), text("mac.live.moments.empty"));
    EXPECT_FALSE(harness.saveScreenshot(QStringLiteral("focus-smallest-empty")).isEmpty());
    harness.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::focus_panel_tests
