// The notes panel with its meeting loaded offscreen, in Italian and
// English, light and dark (saved as screenshots for a person to look at):
// while recording with the bar, the notes, the end notice and the footer;
// while finishing; and the finished meeting's review in the countdown,
// failed, offline and delivered phases, and delivered with its AI note not
// come. Used the way a person does: Return in the composer adds the note and
// keeps the keyboard, the discard confirmation and Escape, the tabs,
// Ctrl+Return and done.

#include "Talvo_Desk/tests/FinishedMeetingDoubles.h"
#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"
#include "Talvo_Desk/tests/MeetingDocumentTestSupport.h"
#include "Talvo_Desk/tests/MenuChecks.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"
#include "Talvo_Desk/tests/NotePanelSessionDoubles.h"
#include "Talvo_Desk/tests/ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelFooterModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelHeaderModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelNotesModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

namespace talvo::desk::panel_meeting_views {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using document_tests::DocumentLocale;
using library::DeliveryState;
using Phase = RecordingPhase;
using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;

// The window and the page inside it take the same size, so the panel fills the window and scene
// positions can be compared directly.
const QSize panelSize(420, 720);

// The fixture keeps one panel model and its scripted sessions, while each test makes its own views
// over them. State set on the model or a session therefore lasts from one view to the next, and a
// loop over the variants has to put back what it changed. The fields are destroyed from last to
// first, so the panel goes before the sessions and the clock it was given.
class NotePanelMeetingViews : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
        preferences->setOpenAtStart(false);
        controller = std::make_unique<NotePanelController>(rig.dependencies(*preferences, *settings, clock));
        // The meeting began 754 seconds ago, which is 12 minutes and 34 seconds, so the header's
        // clock has something other than zero to show.
        meeting.started = clock.now().addingSeconds(-754);
        // Two notes are there from the start, stamped 125 s and 410 s into the meeting. Tests that
        // add notes count on from two.
        meeting.meetingNotes = {{QUuid::createUuid(), QStringLiteral("Budget approvato per il secondo trimestre"), 125},
                                {QUuid::createUuid(), QStringLiteral("Richiamare Giulia per la demo"), 410}};
        panel = desk::testing::makeMeetingPanelView(live, *controller, *preferences, clock, meeting, environment,
                                                    *appSettings);
        controller->show();
    }

    // The desk's view types are installed and the test clock attached before the page loads,
    // because the page names those types as it is built. The model goes in as a bare pointer: the
    // fixture keeps it alive, and each view is a local of its test and so is gone first. The body
    // can be replaced to fill the panel's slots.
    bool show(tt::ViewHarness& view, bool dark,
              const char* body = "    NotePanelView { anchors.fill: parent; model: page.model }")
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(
            modelPage("NotePanelViewModel", body, panelSize),
            {{QStringLiteral("model"), QVariant::fromValue(panel.get())}, {QStringLiteral("dark"), dark}});
    }

    // Each call makes a new meeting, so a test keeps the pointer it got and changes that one as it
    // goes. The delivery state is left for the test to choose.
    library::StoredMeetingPtr finishedMeeting()
    {
        // The owner given here, kp_ada, is what a later state plays against when it signs in
        // another subject. The long title gives the header more text than an ordinary call would.
        auto m = library::StoredMeeting::make(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"),
                                              QStringLiteral("Chiamata con Rossi sulla licenza per venti persone"),
                                              clock.now().addingSeconds(-1800), QStringLiteral("it"),
                                              QStringLiteral("kp_ada"));
        // The capture is marked completed with a length of 1754 s, 29 minutes and 14 seconds,
        // which fits within the 1800 s since the meeting's start.
        m->setCaptureState(library::CaptureState::completed);
        m->setDurationSeconds(1754);
        m->setDeliverAsText(true);
        m->setSegments({{0.0, 4.0, QStringLiteral("Io"), QStringLiteral("Buongiorno, grazie del tempo.")},
                        {4.0, 9.0, QStringLiteral("Mario Rossi"),
                         QStringLiteral("Ci serve capire i tempi di attivazione e il prezzo per venti persone.")}});
        // The notes are taken from the session as they stand at this call, so a test that wants
        // others must change them first.
        m->setNotes(meeting.meetingNotes);
        // The list is made with two blank attendees, so both can be filled in by index.
        QList<meeting::MeetingAttendee> attendees(2);
        attendees[0].name = QStringLiteral("Ada Neri");
        attendees[1].name = QStringLiteral("Mario Rossi");
        m->setAttendees(attendees);
        return m;
    }

    tt::TestClock clock;
    desk::testing::ScriptedPanelRig rig;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    std::unique_ptr<NotePanelController> controller;
    desk::testing::ScriptedLiveSession live{clock};
    desk::testing::ScriptedNotePanelSession meeting{clock};
    desk::testing::ScriptedFinishedEnvironment environment;
    std::unique_ptr<NotePanelViewModel> panel;
    // The function answers whether the desktop has a compositor. Here it says yes, and the test of
    // the menus makes a second appearance that says no.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(NotePanelMeetingViews, RecordingAndFinishing)
{
    // The notice is set once for all four variants. Finishing hides it without removing it from
    // the session, so it shows again when the next variant goes back to recording.
    meeting.setEndNotice(NotePanelSession::EndNotice{clock.now().addingSeconds(42)});
    // Something was said: the copy button stands beside the bar.
    live.finals = {meeting::CapturedSegment(meeting::SpeakerTrack::microphone, 1, 3, QStringLiteral("Buongiorno"))};
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("recording").toStdString());
        // The language is set before the view loads and is declared ahead of it, so it stays in
        // force until the view has been destroyed.
        const DocumentLocale locale(variant.language);
        // The variant before left the session finishing, so each one has to set recording again
        // before its view is built.
        meeting.setPhase(Phase::recording);
        tt::ViewHarness view(panelSize);
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(300ms);
        EXPECT_EQ(view.textOf("panel.title"), meeting.meetingTitle);
        EXPECT_EQ(view.textOf("panel.clock"), panel->header()->clockText());
        // The meeting is 754 s old at the start and reads 12:34. Matching "12:3" accepts 12:30 to
        // 12:39, which leaves room for the time that passes as the views advance.
        EXPECT_TRUE(panel->header()->clockText().startsWith(QStringLiteral("12:3"))) << "12 minutes and a half in";
        EXPECT_TRUE(view.shown("panel.waveform"));
        EXPECT_TRUE(view.shown("panel.endNotice"));
        EXPECT_TRUE(view.shown("panel.note.1"));
        EXPECT_TRUE(view.shown("panel.bar"));
        EXPECT_TRUE(view.shown("panel.copyTranscript"));
        // The shortcut's hint never covers the bar's title.
        if (view.shown("bar.hint")) {
            // The two items sit under different parents, so both rectangles are brought into scene
            // coordinates before they are compared.
            QQuickItem* chip = view.require(QStringLiteral("bar.chip"));
            QQuickItem* hint = view.require(QStringLiteral("bar.hint"));
            EXPECT_FALSE(
                chip->mapRectToScene(chip->boundingRect()).intersects(hint->mapRectToScene(hint->boundingRect())));
        }
        EXPECT_TRUE(view.shown("footer.finish"));
        EXPECT_FALSE(view.shown("panel.finished"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("panel-meeting-recording")).isEmpty());
        // The helper returns the texts that fall short, and comparing with an empty list makes a
        // failure print them rather than a bare false.
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        view.checkNoWarnings();

        // Before a discard: the button that throws the recording away shows the bin.
        panel->footer()->triggerMoreAction(QStringLiteral("discard"));
        view.advance(300ms);
        ASSERT_TRUE(view.shown("footer.discard"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("footer.discard")), QStringLiteral("trash"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("footer.keepRecording")), QString());
        EXPECT_EQ(view_pages::overflowingTexts(view.root()), QStringList());
        EXPECT_FALSE(view.saveScreenshot(variant.name("panel-meeting-confirm-discard")).isEmpty());
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        // The model is shared by the variants, so a confirmation that Escape failed to close would
        // carry over into the next one. The test stops here rather than report faults there.
        ASSERT_FALSE(panel->footer()->isConfirmingDiscard());

        meeting.setPhase(Phase::finishing);
        view.advance(100ms);
        // The button stays in its place and is only disabled, so it is looked up and asked rather
        // than checked for absence.
        EXPECT_FALSE(view.require(QStringLiteral("footer.finish"))->isEnabled());
        EXPECT_FALSE(view.shown("panel.endNotice"));
        EXPECT_FALSE(view.shown("panel.waveform"));
        EXPECT_EQ(view.textOf("panel.badge"), panel->header()->badgeText());
        EXPECT_FALSE(view.saveScreenshot(variant.name("panel-meeting-finishing")).isEmpty());
        // Warnings are checked a second time because the discard question and the finishing state
        // were loaded after the first check.
        view.checkNoWarnings();
    }
}

TEST_F(NotePanelMeetingViews, TheBarsShortcutHintShowsOnlyWhereTheTitleStaysWhole)
{
    meeting.setPhase(Phase::recording);
    // Rectangles are compared in the scene's coordinates, since an item's own start at its own
    // corner and say nothing about its neighbours.
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); };
    struct Case {
        const char* name;
        // The row's width and the title's length decide together. With the bar alone both
        // languages keep the hint. With the copy button beside it the longer Italian title needs
        // the space and the hint gives way, while the English one still leaves room.
        bool somethingSaid; // the copy button then stands beside the bar and narrows it
        bool hintInItalian; // beside the longer title
        bool hintInEnglish;
    };
    const Case cases[] = {
        {"the bar alone on its row", false, true, true},
        {"the copy button beside the bar", true, false, true},
    };
    for (const Case& c : cases) {
        // The segments are changed before each view is made and without a signal, so the new view
        // finds them when it is built.
        live.finals.clear();
        if (c.somethingSaid)
            live.finals = {
                meeting::CapturedSegment(meeting::SpeakerTrack::microphone, 1, 3, QStringLiteral("Buongiorno"))};
        for (const ViewVariant& variant : viewVariants) {
            SCOPED_TRACE(variant.name(c.name).toStdString());
            const DocumentLocale locale(variant.language);
            tt::ViewHarness view(panelSize);
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(300ms);
            EXPECT_EQ(view.shown("panel.copyTranscript"), c.somethingSaid);
            // The colour scheme has no part in the expectation: light and dark must agree for each
            // language.
            const bool hintShown = variant.language == QLocale::Italian ? c.hintInItalian : c.hintInEnglish;
            EXPECT_EQ(view.shown("bar.hint"), hintShown);

            const QRectF frame = sceneRect(view.require(QStringLiteral("bar.frame")));
            const QRectF chip = sceneRect(view.require(QStringLiteral("bar.chip")));
            const QRectF title = sceneRect(view.require(QStringLiteral("bar.title")));
            const QRectF chevron = sceneRect(view.require(QStringLiteral("bar.chevron")));
            // The hint is fetched even where it is hidden, since the item exists either way. Its
            // rectangle means something only when it shows, so it is used inside the condition
            // below.
            const QRectF hint = sceneRect(view.require(QStringLiteral("bar.hint")));
            // The title is whole: inside its chip, the chip inside the bar and clear of the chevron.
            EXPECT_TRUE(chip.contains(title));
            EXPECT_TRUE(frame.contains(chip));
            // Touching is allowed: the chip's right edge may meet the chevron's left edge but not
            // pass it.
            EXPECT_LE(chip.right(), chevron.left());
            if (view.shown("bar.hint")) {
                EXPECT_FALSE(hint.intersects(chip));
                EXPECT_LE(hint.right(), chevron.left());
                // The status word can count as shown while holding no text, and an empty word has
                // nothing the hint could cover, so it is left out of the check.
                if (view.shown("bar.statusWord") && !view.textOf("bar.statusWord").isEmpty()) {
                    EXPECT_FALSE(hint.intersects(sceneRect(view.require(QStringLiteral("bar.statusWord")))));
                }
            }
            // The two cases are saved under different names, or the second would overwrite the
            // first one's pictures.
            EXPECT_FALSE(
                view.saveScreenshot(variant.name(c.somethingSaid ? "panel-bar-beside-copy" : "panel-bar-alone"))
                    .isEmpty());
            view.checkNoWarnings();
        }
    }
}

TEST_F(NotePanelMeetingViews, TheComposerAndTheDiscardConfirmation)
{
    tt::ViewHarness view(panelSize);
    // The in-call views' slots, filled as the app will fill them.
    ASSERT_TRUE(show(view, false,
                     "    NotePanelView {\n"
                     "        anchors.fill: parent; model: page.model\n"
                     "        captureHealthBanner: Component { Rectangle { objectName: \"test.health\";"
                     " width: 100; height: 20 } }\n"
                     "        copilotStrip: Component { Rectangle { objectName: \"test.copilot\";"
                     " width: 100; height: 20 } }\n"
                     "    }"));
    // The focus and the slots are looked at once the page has had a moment to settle.
    view.advance(100ms);
    QQuickItem* field = view.require(QStringLiteral("panel.composer.field"));
    // The pointer is used directly from here on, so a missing field ends the test at this point.
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->hasActiveFocus()) << "the composer has the keyboard when the panel shows";
    EXPECT_TRUE(view.shown("test.health"));
    EXPECT_FALSE(view.shown("test.copilot")) << "no strip where the app has no coach";
    // The blanks around the text are typed on purpose: the note is stored trimmed, while the words
    // inside it, accent included, stay as typed.
    view.typeText(QStringLiteral("  offerta entro venerdì "));
    EXPECT_TRUE(view.shown("panel.composer.send"));
    view.pressKey(Qt::Key_Return);
    view.advance(100ms);
    // The fixture starts with two notes, so the new one is the third. The size is asserted because
    // the next line reads the last note.
    ASSERT_EQ(meeting.meetingNotes.size(), 3);
    EXPECT_EQ(meeting.meetingNotes.last().text, QStringLiteral("offerta entro venerdì"));
    EXPECT_TRUE(view.textOf("panel.composer.field").isEmpty());
    EXPECT_TRUE(field->hasActiveFocus()) << "the next note is typed without a click";
    // No click comes before this text. It reaches the composer only if Return left the keyboard
    // there, and the fourth note is the proof.
    view.typeText(QStringLiteral("seconda"));
    view.pressKey(Qt::Key_Return);
    EXPECT_EQ(meeting.meetingNotes.size(), 4);

    // The discard: asked from the menu, kept with Escape.
    panel->footer()->triggerMoreAction(QStringLiteral("discard"));
    view.advance(100ms);
    EXPECT_TRUE(view.shown("footer.confirmation"));
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("panel-meeting-discard")).isEmpty());
    // Escape goes to the window as a real key press, so this covers the view's handling of the
    // key, where calling the model would cover only the answer.
    view.pressKey(Qt::Key_Escape);
    view.advance(100ms);
    EXPECT_FALSE(panel->footer()->isConfirmingDiscard());
    EXPECT_TRUE(view.shown("footer.finish"));
    EXPECT_EQ(meeting.discards, 0);
    // This time the button itself is clicked, which also shows that it works again once the
    // confirmation has closed.
    view.click(view.require(QStringLiteral("footer.finish")));
    EXPECT_EQ(meeting.finishes, 1);
    view.checkNoWarnings();
}

// What the capture and the meeting's end say comes and goes at any moment
// of a call: the system audio turns out missing, silence goes into a gap, a
// track stalls, the watcher judges the meeting over, all of it goes again.
// None of it moves the notes or the field the user is typing in, with a
// few notes and with more than the panel shows (scrolled to the newest).
TEST_F(NotePanelMeetingViews, TheNotesAndTheComposerStayPutWhileTheCaptureSpeaksUp)
{
    meeting.setPhase(Phase::recording);
    // A step pairs an action with the one part that tells it has arrived. Without that check the
    // positions could stay put simply because nothing had appeared.
    struct Step {
        const char* name;
        std::function<void()> make;
        const char* part; // shown after the step, or hidden for the last one
        bool partShown;
    };
    // The steps pile up: the callout, the microphone's line, the system track's line and the end
    // notice come one after another with none removed, so the notices are at their fullest at the
    // fourth. The fifth clears the capture's part and leaves the end notice, which the sixth takes
    // away.
    const QList<Step> steps = {
        {"the system audio turns out missing",
         [&] {
             live.systemMissing = true;
             Q_EMIT live.liveStatusChanged();
         },
         "panel.micOnlyCallout", true},
        {"silence put in a gap of the microphone",
         [&] {
             live.health.microphone.isActive = true;
             live.health.microphone.insertedSilence = 2;
             Q_EMIT live.captureHealthChanged();
         },
         "health.line.0", true},
        {"the system track stalls too",
         [&] {
             live.health.system.isActive = true;
             live.health.system.stalledSince = clock.now();
             live.health.system.lostWrites = 3;
             Q_EMIT live.captureHealthChanged();
         },
         "health.line.1", true},
        {"the meeting seems over",
         [&] { meeting.setEndNotice(NotePanelSession::EndNotice{clock.now().addingSeconds(60)}); }, "panel.endNotice",
         true},
        {"the capture is whole again",
         [&] {
             // Both the health and the missing system audio are put right before either signal
             // goes out, so no listener sees a half-recovered capture.
             live.health = {};
             live.systemMissing = false;
             Q_EMIT live.captureHealthChanged();
             Q_EMIT live.liveStatusChanged();
         },
         "health.banner", false},
        {"the user keeps recording", [&] { meeting.setEndNotice(std::nullopt); }, "panel.endNotice", false},
    };
    // The left and top edges are written as text, so a part that has moved shows both places in
    // the failure message. The size is not compared.
    const auto place = [](QQuickItem* item) {
        const QRectF rect = item->mapRectToScene(item->boundingRect());
        return QStringLiteral("%1,%2").arg(rect.left()).arg(rect.top());
    };
    // Whether a part of the notices shows, looked for among them alone: the
    // whole panel is a long walk, step after step.
    const std::function<bool(QQuickItem*, const QString&)> showsIn = [&](QQuickItem* item, const QString& name) {
        if (!item || !item->isVisible())
            return false;
        if (item->objectName() == name)
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return showsIn(child, name); });
    };
    // This is a copy of the fixture's two notes. The test adds to the session's list on the way,
    // and each round starts again from this one.
    const QList<meeting::MeetingNote> twoNotes = meeting.meetingNotes;
    // The first round ends up with three notes on screen, the two and the one added after loading.
    // The second has seventeen: two, fourteen more and that same last one.
    for (const bool many : {false, true}) {
        meeting.meetingNotes = twoNotes;
        if (many)
            for (int i = 0; i < 14; ++i)
                meeting.meetingNotes.append(
                    {QUuid::createUuid(), QStringLiteral("Punto %1 dell'offerta").arg(i), 600.0 + i});
        // Places are the same in every language and scheme: one of each, for
        // the screenshots (the recording's test shows the notices in all four).
        for (const ViewVariant& variant : {many ? viewVariants[3] : viewVariants[0]}) {
            SCOPED_TRACE(variant.name(many ? "many notes" : "two notes").toStdString());
            const DocumentLocale locale(variant.language);
            // The session and the draft outlive the view. The round before left "prezzo per venti"
            // in the composer, and typing onto it would make the text checked at the end wrong, so
            // everything the steps and the typing touch is put back before a new view loads.
            live.health = {};
            live.systemMissing = false;
            meeting.setEndNotice(std::nullopt);
            panel->notes()->setDraft(QString());
            tt::ViewHarness view(panelSize);
            ASSERT_TRUE(show(view, variant.dark));
            view.advance(100ms);
            // Scrolled to the newest note, as adding one leaves it.
            meeting.addNote(QStringLiteral("Ultima nota"));
            // The scroll to the new note needs time to end. Places noted while it still moved
            // would differ later with no notice to blame.
            view.advance(300ms);
            QQuickItem* field = view.require(QStringLiteral("panel.composer.field"));
            QQuickItem* area = view.require(QStringLiteral("panel.notesArea"));
            QQuickItem* notices = view.require(QStringLiteral("panel.notices"));
            // If the composer were outside the visible area, an unchanged position would say
            // nothing about what the user sees, so the test stops here.
            ASSERT_TRUE(
                area->mapRectToScene(area->boundingRect()).contains(field->mapRectToScene(field->boundingRect())))
                << "the composer in view";
            QQuickItem* first = view.require(QStringLiteral("panel.note.0"));
            // The places are noted after the scroll and before any notice. The field shows whether
            // the composer is pushed, and the first note whether the list is scrolled or shifted
            // beneath it.
            const QString fieldAt = place(field);
            const QString noteAt = place(first);
            if (many) {
                // Without this check the round with many notes could fit the panel and quietly
                // repeat the easier case.
                EXPECT_GT(area->property("contentHeight").toDouble(), area->height()) << "more than the panel shows";
            }
            // The draft is typed before the steps and left unsent, so the notices come and go
            // around someone halfway through a note.
            view.typeText(QStringLiteral("prezzo per venti"));
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                step.make();
                view.advance(100ms);
                EXPECT_EQ(showsIn(notices, QString::fromLatin1(step.part)), step.partShown);
                EXPECT_EQ(place(field), fieldAt);
                EXPECT_EQ(place(first), noteAt);
                // The names are compared as text, since comparing the two pointers would not
                // compare their characters. This is the step with the most notices up, so it is
                // the one saved.
                if (std::string_view(step.name) == "the meeting seems over") {
                    EXPECT_FALSE(
                        view.saveScreenshot(variant.name(many ? "panel-notices-many" : "panel-notices")).isEmpty());
                }
            }
            // Staying in place is not enough: the draft must be whole and the keyboard still in
            // the field after the last step.
            EXPECT_EQ(view.textOf("panel.composer.field"), QStringLiteral("prezzo per venti"));
            EXPECT_TRUE(field->hasActiveFocus());
            view.checkNoWarnings();
        }
    }
}

TEST_F(NotePanelMeetingViews, TheFinishedReviewInEachPhase)
{
    const auto finished = finishedMeeting();
    // A state is reached from the one before it, not from a fresh meeting, so the order of the
    // rows matters and each action sets what differs. A row put in between must leave what the
    // next relies on.
    struct State {
        const char* name;
        std::function<void()> reach;
        const char* shown;
        // Two variants are enough for a card that differs from the others by its texts.
        bool everyVariant = true;
    };
    const State states[] = {
        {"finished-countdown",
         [&] {
             // The countdown is tied to the meeting by its id, and the meeting is pending, since
             // the sending has not begun.
             finished->setDeliveryState(DeliveryState::pending);
             environment.setCountdown(3, finished->id());
         },
         "delivery.sendNow"},
        {"finished-failed",
         [&] {
             // The countdown is taken away before the failure is set, or the card would still have
             // seconds to show. The offline state that follows keeps this failure and its error
             // and changes only the connection.
             environment.setCountdown(std::nullopt, {});
             finished->setDeliveryState(DeliveryState::failed);
             finished->setDeliveryError(QStringLiteral("Il CRM ha risposto 502"));
             environment.setOffline(false);
         },
         "delivery.retry"},
        {"finished-offline", [&] { environment.setOffline(true); }, "delivery.retry"},
        // Recorded for Ada, Grace signed in now: no send, whose it is and the way.
        {"finished-other-account",
         [&] {
             // The connection and the error are put right first, so the card's one remaining
             // reason is the account: the meeting belongs to kp_ada and the signed-in subject is
             // now kp_grace.
             environment.setOffline(false);
             finished->setDeliveryState(DeliveryState::pending);
             finished->setDeliveryError(std::nullopt);
             finished->setOwnerEmail(QStringLiteral("ada.neri@example.com"));
             environment.subject = QStringLiteral("kp_grace");
         },
         "delivery.detail", false},
        // The asking for the AI note ended without it: the card and the tab say so.
        {"finished-note-missing",
         [&] {
             // The owner's subject returns, as the state before signed in another. The meeting is
             // delivered and has a remote transcript but no summary yet, which makes the note
             // missing. This row has to come before the one that sets the summary.
             environment.subject = QStringLiteral("kp_ada");
             environment.setOffline(false);
             finished->setDeliveryState(DeliveryState::delivered);
             finished->setDeliveryError(std::nullopt);
             finished->setRemoteTranscriptID(QStringLiteral("tr-1"));
             panel->finishedPanel()->tabs()->pickTab(int(FinishedMeetingTabsModel::Tab::aiNote));
         },
         "finished.noteMissing"},
        {"finished-delivered",
         [&] {
             // The summary and the action items now fill the note's place. Two missed topics are
             // given so that the checklist has a second row, checked below as row 1.
             environment.setOffline(false);
             finished->setDeliveryState(DeliveryState::delivered);
             finished->setDeliveryError(std::nullopt);
             finished->setRemoteTranscriptID(QStringLiteral("tr-1"));
             finished->setAiSummary(QStringLiteral("Mario Rossi vuole un'offerta per venti licenze entro venerdì."));
             finished->setAiActionItems({QStringLiteral("Mandare l'offerta"), QStringLiteral("Fissare la demo")});
             CoachCallSummary summary;
             summary.meetingID = finished->id();
             summary.missedItems = {coach::CopilotItem{coach::CopilotKey::budget},
                                    coach::CopilotItem{coach::CopilotKey::decisionMaker}};
             summary.objections = {coach::CopilotObjectionType::price};
             environment.setSummary(summary);
         },
         "delivery.openInCrm"},
    };
    meeting.setPhase(Phase::idle);
    meeting.setFinished(finished);
    for (const State& state : states) {
        // The state is reached once, outside the loop over the variants, so each view is built on
        // a meeting already in it.
        state.reach();
        for (const ViewVariant& variant : viewVariants) {
            // A state that asks for fewer variants skips Italian dark here and English light
            // below. What remains is Italian light and English dark, so both languages and both
            // schemes are still seen once.
            if (!state.everyVariant && variant.language == QLocale::Italian && variant.dark)
                continue;
            if (!state.everyVariant && variant.language == QLocale::English && !variant.dark)
                continue;
            SCOPED_TRACE(variant.name(state.name).toStdString());
            const DocumentLocale locale(variant.language);
            tt::ViewHarness view(panelSize);
            ASSERT_TRUE(show(view, variant.dark));
            // The countdown's track glides for a second to its place.
            view.advance(1100ms);
            EXPECT_TRUE(view.shown("panel.finishedHeader"));
            EXPECT_FALSE(view.shown("panel.notesArea"));
            EXPECT_TRUE(view.shown(state.shown));
            EXPECT_EQ(view.textOf("delivery.title"), panel->finishedPanel()->delivery()->phaseTitle());
            // Wrapping the name in a QByteArray compares the characters, where two bare char
            // pointers would compare addresses.
            if (QByteArray(state.name) == "finished-countdown") {
                EXPECT_TRUE(view.shown("delivery.countdownTitle")) << "the seconds roll";
                // The rolling title is a separate item that shows in the countdown alone, and it
                // must say the same as the plain title checked above.
                EXPECT_EQ(view.textOf("delivery.countdownTitle"), panel->finishedPanel()->delivery()->phaseTitle());
            } else {
                EXPECT_FALSE(view.shown("delivery.countdownTitle"));
            }
            if (QByteArray(state.name) == "finished-delivered") {
                EXPECT_TRUE(view.shown("checklist.row.1")) << "the missed topics as the in-call checklist";
            }
            if (QByteArray(state.name) == "finished-other-account") {
                // No send, sign-in nor retry: its actions' row is not there.
                EXPECT_FALSE(view.shown("delivery.actions"));
                EXPECT_EQ(view.textOf("delivery.detail"), panel->finishedPanel()->delivery()->phaseDetail());
            }
            if (QByteArray(state.name) == "finished-note-missing") {
                EXPECT_TRUE(view.shown("delivery.retry"));
                EXPECT_EQ(view.textOf("delivery.detail"), text("mac.finished.delivery.noteMissing.text"));
                EXPECT_FALSE(view.shown("finished.writingNote"));
                EXPECT_FALSE(view.shown("finished.noteAfterSend"));
                // The retry in this state asks for the note again and does not send the meeting a
                // second time: the fetch is counted here, and the list of deliveries at the end of
                // the test holds nothing from it.
                view.click(view.require(QStringLiteral("delivery.retry")));
                EXPECT_EQ(environment.noteFetches.size(), 1);
                // The environment is shared by the variants, so the list is emptied for the next
                // one to count from zero as well.
                environment.noteFetches.clear();
            }
            EXPECT_FALSE(view.saveScreenshot(variant.name(state.name)).isEmpty());
            view.checkNoWarnings();
        }
    }

    // Tabs, the send shortcut and done.
    tt::ViewHarness view(panelSize);
    ASSERT_TRUE(show(view, false));
    view.advance(100ms);
    // The meeting is still in the last state reached above, delivered with its summary, and the AI
    // note's tab is still the one picked, so a fresh view opens on them.
    EXPECT_TRUE(view.shown("finished.summary"));
    EXPECT_TRUE(view.shown("missed.prepareFollowUp"));
    view.click(view.require(QStringLiteral("finished.tabs.2")));
    view.advance(100ms);
    EXPECT_TRUE(view.shown("finished.notes"));
    EXPECT_TRUE(panel->finishedPanel()->tabs()->tabPickedByHand());
    // A delivered meeting leaves nothing to send. Setting it back to failed gives Ctrl+Return
    // something to do, and the list of deliveries must then hold this one id and no other.
    finished->setDeliveryState(DeliveryState::failed);
    view.pressKey(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(environment.delivered, QStringList{finished->id()});
    // Done is reported to the environment, which counts it. The double does the counting, so the
    // view needs no real panel to close.
    view.click(view.require(QStringLiteral("finished.done")));
    view.advance(50ms);
    EXPECT_EQ(environment.closes, 1);
    view.checkNoWarnings();
}

// A build that can never sign in sends nothing: the review promises no
// transcript after the sending nor an AI note from the CRM, and says what
// happens instead.
TEST_F(NotePanelMeetingViews, TheFinishedReviewOfABuildThatCannotSignInPromisesNoSending)
{
    environment.speech = true;
    meeting.signInPossible = false;
    // A real file stands behind the audio path set below. Its content is not sound, only a few
    // bytes, so nothing here can depend on playing it.
    writeFile(QStringLiteral("mic.m4a"), QByteArray("audio"));
    // The meeting has no owner, as nobody could be signed in when it was recorded.
    auto finished = library::StoredMeeting::make(QStringLiteral("7B9619FF-8B86-D011-B42D-00C04FC964FF"),
                                                 QStringLiteral("Chiamata con Rossi"), clock.now().addingSeconds(-1800),
                                                 QStringLiteral("it"), std::nullopt);
    finished->setCaptureState(library::CaptureState::completed);
    finished->setDurationSeconds(1754);
    finished->setMicrophoneAudioPath(path(QStringLiteral("mic.m4a")));
    meeting.setPhase(Phase::idle);
    meeting.setFinished(finished);
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("finished-no-sign-in").toStdString());
        const DocumentLocale locale(variant.language);
        // The refusal as the sign-in store words it, in the interface's language.
        environment.signInRefusal = text("auth.error.missingClientId");
        tt::ViewHarness view(panelSize);
        ASSERT_TRUE(show(view, variant.dark));
        view.advance(400ms);
        // The tabs belong to the shared model and remember the last choice. The variant before
        // ended on the AI note, so the transcript has to be picked again in each one.
        FinishedMeetingTabsModel& tabs = *panel->finishedPanel()->tabs();
        tabs.pickTab(int(FinishedMeetingTabsModel::Tab::transcript));
        view.advance(100ms);
        EXPECT_TRUE(view.shown("finished.transcriptPending"));
        // The placeholders keep their places and names, and the wording is what changes: here, and
        // in the note's tab below, the text is the one for a build that works on this computer
        // alone.
        EXPECT_EQ(view.textOf("finished.transcriptPending"), text("mac.finished.transcriptLocalOnly"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("finished-no-sign-in-transcript")).isEmpty());
        tabs.pickTab(int(FinishedMeetingTabsModel::Tab::aiNote));
        view.advance(100ms);
        EXPECT_TRUE(view.shown("finished.noteAfterSend"));
        EXPECT_EQ(view.textOf("finished.noteAfterSend"), text("mac.finished.noteLocalOnly"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("finished-no-sign-in-note")).isEmpty());
        view.checkNoWarnings();
    }
}

// The panel's menus (the glass menu, "…" at the foot while recording, the
// share arrow's after the stop) open whole inside the panel and close again,
// on a desktop with a compositor and on one without: there the system
// reduces transparency and the glass menu says so in a line of its own.
// Without one, each menu is saved in both languages, light and dark.
TEST_F(NotePanelMeetingViews, ItsMenusOpenInsideThePanelWithAndWithoutACompositor)
{
    // This is the same appearance as the fixture's except for the answer about the compositor, so
    // any difference in the menus comes from that answer.
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    const auto finished = finishedMeeting();
    finished->setDeliveryState(DeliveryState::delivered);
    finished->setRemoteTranscriptID(QStringLiteral("tr-1"));
    live.finals = {meeting::CapturedSegment(meeting::SpeakerTrack::microphone, 1, 3, QStringLiteral("Buongiorno"))};
    // With a compositor one variant is enough, Italian light. Without one all four run. Each runs
    // once recording and once finished, which makes two views and then eight.
    for (const bool compositor : {true, false}) {
        for (const ViewVariant& variant : viewVariants) {
            if (compositor && (variant.dark || variant.language != QLocale::Italian))
                continue;
            const QString name = variant.name(compositor ? "menus-compositor" : "menus");
            SCOPED_TRACE(name.toStdString());
            const DocumentLocale locale(variant.language);
            for (const bool recording : {true, false}) {
                // The phase and the finished meeting change together, because the review shows
                // when the session is idle and holds a meeting. Passing null while recording drops
                // the one left by the round before.
                meeting.setPhase(recording ? Phase::recording : Phase::idle);
                meeting.setFinished(recording ? nullptr : finished);
                tt::ViewHarness view(panelSize);
                // The fixture's show() installs the appearance with a compositor, so the view is
                // put together here by hand to be able to choose the other.
                installDeskViews(view.engine(), compositor ? appearance : solid);
                view.attachClock(clock);
                ASSERT_TRUE(
                    view.loadData(modelPage("NotePanelViewModel",
                                            "    NotePanelView { anchors.fill: parent; model: page.model }", panelSize),
                                  {{QStringLiteral("model"), QVariant::fromValue(panel.get())},
                                   {QStringLiteral("dark"), variant.dark}}));
                view.advance(1100ms);
                // The note of reduced transparency is there only without a compositor.
                QList<view_pages::MenuOpening> menus = {
                    {QStringLiteral("strip.glassMenu"), QStringLiteral("strip.menu"), false,
                     compositor ? QStringLiteral("strip.menu.level.0") : QStringLiteral("strip.menu.note")}};
                // The glass menu is there in both phases, while the second menu depends on what
                // the panel shows: the footer's while recording, the share arrow's in the review.
                // Each entry names the button, the menu it opens and an item to be found inside.
                if (recording)
                    menus.append({QStringLiteral("footer.more"), QStringLiteral("footer.menu"), false,
                                  QStringLiteral("footer.menu.discard")});
                else
                    menus.append({QStringLiteral("shareMenu.button.arrow"), QStringLiteral("shareMenu.entries"), false,
                                  QStringLiteral("shareMenu.entries.exportPdf")});
                view_pages::expectMenusOpenInside(
                    view, menus, compositor ? QString() : name + (recording ? "-recording" : "-finished"));
            }
        }
    }
}

// A desktop set to a larger font gets larger text in the notes panel, while
// recording and in the finished review, and nothing is cut or spills out of
// its place.
TEST_F(NotePanelMeetingViews, ThePanelFitsTheDesktopsLargerFont)
{
    // The helper is handed the way to load the panel rather than a finished view, so the loading
    // is repeated for whatever views it makes. A failed load is passed back as false, before any
    // time is spent waiting.
    const auto showPanel = [this](tt::ViewHarness& view) {
        if (!show(view, false))
            return false;
        // The wait is longer than the one-second glide in the review, so sizes are read when
        // things are at rest.
        view.advance(1100ms);
        return true;
    };
    live.finals = {meeting::CapturedSegment(meeting::SpeakerTrack::microphone, 1, 3, QStringLiteral("Buongiorno"))};
    // The notice and the copy button are both up, so the recording panel is measured with more in
    // it than a quiet meeting would show.
    meeting.setEndNotice(NotePanelSession::EndNotice{clock.now().addingSeconds(42)});
    meeting.setPhase(Phase::recording);
    view_pages::expectFitsTheLargerFont(QStringLiteral("panel-recording"), panelSize, showPanel);

    const auto finished = finishedMeeting();
    finished->setDeliveryState(DeliveryState::failed);
    // The failed state adds an error text and a retry to the card, which gives the larger font
    // more to fit than a plain delivered one.
    finished->setDeliveryError(QStringLiteral("Il CRM ha risposto 502"));
    // The same loader serves both halves, since the panel's model follows the session: going idle
    // with a finished meeting is all it takes for the next load to show the review.
    meeting.setPhase(Phase::idle);
    meeting.setFinished(finished);
    view_pages::expectFitsTheLargerFont(QStringLiteral("panel-finished"), panelSize, showPanel);
}

} // namespace
} // namespace talvo::desk::panel_meeting_views
