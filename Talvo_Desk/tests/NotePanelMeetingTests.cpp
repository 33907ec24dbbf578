// The notes panel's meeting over a scripted session: the copilot's room,
// the title, badge and clock, the end notice's countdown, the composer, the
// footer's caption, its discard confirmation and the copy of the
// transcript, and the switch to the finished meeting's review.

#include "Talvo_Desk/tests/FinishedMeetingDoubles.h"
#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"
#include "Talvo_Desk/tests/NotePanelSessionDoubles.h"
#include "Talvo_Desk/tests/PartSignals.h"

#include "OwnAppSettings.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelCalloutsModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelFooterModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelHeaderModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelLiveModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelNotesModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace talvo::desk::panel_meeting_tests {
namespace {

using namespace std::chrono_literals;
using Phase = RecordingPhase;

// Without the drawer the room follows the panel's height up to a ceiling: 600 gives 110 and 800
// gives 310, both the height less 490, while 1000 would give 510 and reads 400. With the drawer it
// is 60 at each of the three heights. A change to either the reserved height or the ceiling must
// move these numbers.
TEST(NotePanelLayout, TheCopilotsRoomWithAndWithoutTheDrawer)
{
    // {panel height, with the drawer, without it}
    const std::tuple<double, double, double> rooms[] = {{600, 60, 110}, {800, 60, 310}, {1000, 60, 400}};
    // The height is streamed into both checks, so a failure names the row it came from.
    for (const auto& [height, withDrawer, without] : rooms) {
        EXPECT_EQ(NotePanelViewModel::copilotMaxHeight(height, true), withDrawer) << height;
        EXPECT_EQ(NotePanelViewModel::copilotMaxHeight(height, false), without) << height;
    }
}

TEST(NotePanelLayout, TheEndNoticeCountsUpToWholeSecondsAndNeverBelowZero)
{
    // The expected captions are built with text() as the model's are, so the interface texts are
    // loaded before either side is asked.
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    const Date now{1'760'000'000};
    // The seconds ahead are rounded up, then held at zero: 59.2 reads 60 and 0.4 still reads 1, so
    // the notice reaches 0 only when the moment has come, and 12 seconds past it still reads 0
    // rather than -12.
    const std::pair<double, int> cases[] = {{59.2, 60}, {0.4, 1}, {0, 0}, {-12, 0}};
    for (const auto& [ahead, shown] : cases)
        EXPECT_EQ(NotePanelCalloutsModel::endNoticeTextAt(now.addingSeconds(ahead), now),
                  text("mac.watcher.end.panel %lld", shown))
            << ahead << " s ahead";
    // With no stop time there is nothing to count, so the notice takes a text of its own without a
    // number.
    EXPECT_EQ(NotePanelCalloutsModel::endNoticeTextAt(std::nullopt, now), text("mac.watcher.end.panelNoStop"));
}

TEST(NotePanelLayout, TheCaptionAfterTheStop)
{
    using AfterStop = NotePanelSession::AfterStop;
    // The table below calls text() while it is being filled, so the Italian texts must be loaded
    // before it and not after.
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        AfterStop afterStop;
        std::optional<QString> owner;
        QString caption;
    } cases[] = {
        {AfterStop::sentByItself, std::nullopt, text("mac.notes.afterStop.auto %lld", 5)},
        {AfterStop::sentByHand, std::nullopt, text("mac.notes.afterStop.manual")},
        {AfterStop::signInFirst, std::nullopt, text("mac.notes.afterStop.signedOut")},
        // Another account's recording: the way is its own account, named when known.
        {AfterStop::ownerSignsIn, QStringLiteral("ada@example.com"),
         text("mac.notes.afterStop.otherAccount %@", QStringLiteral("ada@example.com"))},
        {AfterStop::ownerSignsIn, std::nullopt,
         text("mac.notes.afterStop.otherAccount %@", text("mac.finished.otherAccount.unnamed"))},
        // A build that cannot sign in points to no sign-in.
        {AfterStop::staysHere, std::nullopt, text("auth.unavailable.localOnly")},
    };
    // The caption is a plain function of the two arguments, so no panel is needed here. The owner
    // matters in the ownerSignsIn rows: a known address goes into the text, and a missing one is
    // replaced by the unnamed wording, so the sentence has no hole in it.
    for (const auto& c : cases)
        EXPECT_EQ(NotePanelFooterModel::afterStopTextFor(c.afterStop, c.owner), c.caption) << int(c.afterStop);
}

// A whole panel over doubles, driven by one test clock. The order of the fields is part of the
// set-up: C++ destroys them from the last to the first, so the panel goes before the sessions, the
// controller, the preferences and the clock it was given by reference. A new field that the panel
// refers to belongs above it.
class NotePanelMeetingTest : public ::talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base's set-up comes first because the settings file below takes its path from the
        // test's temporary folder.
        TempFolderTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
        store = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        preferences = std::make_unique<LiveTranscriptPreferences>(*store);
        // The preference is written before the controller and the panel exist, so both are built
        // with it already off.
        preferences->setOpenAtStart(false);
        controller = std::make_unique<NotePanelController>(rig.dependencies(*preferences, *store, clock));
        // The meeting starts at the test clock's present moment, so the clock text begins at 00:00
        // and each advance can be read straight off it.
        meeting.started = clock.now();
        panel = desk::testing::makeMeetingPanelView(live, *controller, *preferences, clock, meeting,
                                                    finishedEnvironment, *settings);
    }

    ::talvo::testing::TestClock clock;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    desk::testing::ScriptedPanelRig rig;
    std::unique_ptr<NotePanelController> controller;
    desk::testing::ScriptedLiveSession live{clock};
    desk::testing::ScriptedNotePanelSession meeting{clock};
    desk::testing::ScriptedFinishedEnvironment finishedEnvironment;
    desk::testing::OwnAppSettings settings;
    std::unique_ptr<NotePanelViewModel> panel;
};

// One meeting is taken through recording, finishing and idle in that order, and each stage keeps
// what the one before left: the system audio lost during recording is still missing while
// finishing, which is why the mic-only label is expected there.
TEST_F(NotePanelMeetingTest, TheHeaderWhileRecordingFinishingAndIdle)
{
    EXPECT_TRUE(panel->isLive());
    EXPECT_EQ(panel->header()->title(), QStringLiteral("Chiamata con Rossi"));
    EXPECT_EQ(panel->header()->badgeText(), text("mac.recording.badge"));
    EXPECT_EQ(panel->header()->clockText(), QStringLiteral("00:00"));
    int ticks = 0;
    QObject::connect(panel->header(), &NotePanelHeaderModel::changed, [&] { ++ticks; });
    // The clock moves in 125 separate seconds rather than in one jump, so that a signal can be
    // counted for each of them. The total reads 02:05, two minutes and five seconds. The count is
    // checked from below, since other changes may signal too.
    for (int second = 0; second < 125; ++second)
        clock.advance(1s);
    EXPECT_EQ(panel->header()->clockText(), QStringLiteral("02:05"));
    EXPECT_GE(ticks, 125) << "the clock moves once a second";
    EXPECT_TRUE(panel->header()->showsWaveform());
    EXPECT_FALSE(panel->header()->showsMicOnly());
    EXPECT_TRUE(panel->callouts()->showsCaptureHealthSlot());
    EXPECT_TRUE(panel->footer()->canFinish());

    // The field is set with no signal after it, and the header and callouts answer differently at
    // once: they work these answers out when asked and keep no copy of the session's state.
    live.systemMissing = true;
    EXPECT_FALSE(panel->header()->showsWaveform()) << "no waveform without system audio";
    EXPECT_TRUE(panel->header()->showsMicOnly());
    EXPECT_TRUE(panel->callouts()->showsMicOnlyCallout());

    // The stop lies 59.2 seconds ahead, which rounds up to 60. One second later 58.2 remain and
    // the text reads 59, so the countdown follows the clock without the notice being set again.
    meeting.setEndNotice(NotePanelSession::EndNotice{clock.now().addingSeconds(59.2)});
    EXPECT_TRUE(panel->callouts()->showsEndNotice());
    EXPECT_EQ(panel->callouts()->endNoticeText(), text("mac.watcher.end.panel %lld", 60));
    clock.advance(1s);
    EXPECT_EQ(panel->callouts()->endNoticeText(), text("mac.watcher.end.panel %lld", 59));
    // The callout passes the choice on to the session, and the double counts the calls.
    panel->callouts()->keepRecording();
    EXPECT_EQ(meeting.keeps, 1);

    // Finishing: the badge changes, the end notice, the capture health and the finish button go.
    meeting.setPhase(Phase::finishing);
    EXPECT_TRUE(panel->isLive());
    EXPECT_EQ(panel->header()->badgeText(), text("mac.library.recording.closing"));
    EXPECT_FALSE(panel->callouts()->showsEndNotice());
    EXPECT_FALSE(panel->callouts()->showsCaptureHealthSlot());
    EXPECT_FALSE(panel->footer()->canFinish());
    EXPECT_TRUE(panel->header()->showsMicOnly()) << "the mic-only label stays while finishing";

    // Idle without a finished meeting: the user's notes, no status.
    meeting.started.reset();
    // The start is dropped before the phase changes, so whatever reacts to the phase already finds
    // a session with no start.
    meeting.setPhase(Phase::idle);
    EXPECT_FALSE(panel->isLive());
    EXPECT_EQ(panel->header()->title(), text("mac.common.yourNotes"));
    EXPECT_FALSE(panel->showsFinished());
    EXPECT_EQ(panel->header()->clockText(), QStringLiteral("00:00")) << "no start reads 00:00";
}

// Each part has its own signal, and a view bound to one part should not be refreshed for another's
// change. All six are listened to at once, so a step fails both when an expected part stays silent
// and when an extra one speaks.
TEST_F(NotePanelMeetingTest, EachPartsModelSignalsOnlyWhenSomethingItShowsChanged)
{
    desk::testing::PartSignals parts;
    parts.listen("panel", panel.get(), &NotePanelViewModel::changed);
    parts.listen("header", panel->header(), &NotePanelHeaderModel::changed);
    parts.listen("callouts", panel->callouts(), &NotePanelCalloutsModel::changed);
    parts.listen("notes", panel->notes(), &NotePanelNotesModel::changed);
    parts.listen("live", panel->live(), &NotePanelLiveModel::changed);
    parts.listen("footer", panel->footer(), &NotePanelFooterModel::changed);
    // Each row holds a name, an action and the parts expected to signal. The rows run in order on
    // one panel and build on each other. The bare second comes first, before an end notice is
    // there whose countdown would change with the clock too. By the last row a notice and an open
    // discard question exist, so finishing changes the callouts, the footer and the header
    // together.
    const desk::testing::PartSignals::Step steps[] = {
        {"a second of the meeting", [&] { clock.advance(1s); }, {QStringLiteral("header")}},
        {"a note taken elsewhere", [&] { meeting.addNote(QStringLiteral("budget")); }, {QStringLiteral("notes")}},
        {"a draft typed", [&] { panel->notes()->setDraft(QStringLiteral("Ri")); }, {QStringLiteral("notes")}},
        {"the same draft", [&] { panel->notes()->setDraft(QStringLiteral("Ri")); }, {}},
        {"the system audio lost",
         [&] {
             // The double's field is plain data that announces nothing when set, so the action
             // emits the session's signal itself. The same holds for the transcript's segments
             // further down.
             live.systemMissing = true;
             Q_EMIT live.liveStatusChanged();
         },
         {QStringLiteral("callouts"), QStringLiteral("header")}},
        {"the meeting seems over",
         [&] { meeting.setEndNotice(NotePanelSession::EndNotice{clock.now().addingSeconds(30)}); },
         {QStringLiteral("callouts")}},
        {"the discard asked", [&] { panel->footer()->askDiscard(); }, {QStringLiteral("footer")}},
        {"a final transcript so far",
         [&] {
             // One segment touches two parts: the live part now has something to copy, and the
             // footer's menu gains its entries for the copy.
             live.finals = {meeting::CapturedSegment{}};
             Q_EMIT live.transcriptChanged();
         },
         {QStringLiteral("footer"), QStringLiteral("live")}},
        {"the glass level",
         [&] { LiveTranscriptLook::chooseGlassLevel(*preferences, LiveTranscriptPreferences::Clear); },
         {QStringLiteral("panel")}},
        {"finishing",
         [&] { meeting.setPhase(Phase::finishing); },
         {QStringLiteral("callouts"), QStringLiteral("footer"), QStringLiteral("header")}},
    };
    parts.expectSteps(steps);
}

// The composer trims a draft before it judges or stores it: spaces and a newline leave nothing to
// submit, and "  budget  " becomes the note "budget".
TEST_F(NotePanelMeetingTest, TheComposer)
{
    struct Case {
        const char* name;
        QString draft;
        bool canSubmit;
        QStringList notes;
    };
    const Case cases[] = {
        {"spaces and a newline", QStringLiteral("  \n"), false, {}},
        {"a word between spaces", QStringLiteral("  budget  "), true, {QStringLiteral("budget")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session's notes are emptied for each case, so the expected list is the whole list
        // and not what the case added to an earlier one.
        meeting.meetingNotes.clear();
        panel->notes()->setDraft(c.draft);
        EXPECT_EQ(panel->notes()->canSubmitDraft(), c.canSubmit);
        // Submitting is called even when the draft cannot be submitted: the call must then add no
        // note and still clear the field.
        panel->notes()->submitDraft();
        EXPECT_TRUE(panel->notes()->draft().isEmpty()) << "the composer is emptied either way";
        QStringList texts;
        for (const auto& n : meeting.meetingNotes)
            texts.append(n.text);
        EXPECT_EQ(texts, c.notes);
    }

    // Stamps as the clock reads them; delete by id.
    meeting.meetingNotes.clear();
    // Stamps count from the meeting's start in minutes and seconds, with no hours. The first note
    // comes at 125 s and reads 02:05. The second comes 3600 s later, at 3725 s, which is 62
    // minutes and 5 seconds and reads 62:05, not 1:02:05.
    clock.advance(125s);
    panel->notes()->setDraft(QStringLiteral("prima"));
    panel->notes()->submitDraft();
    clock.advance(3600s);
    panel->notes()->setDraft(QStringLiteral("seconda"));
    panel->notes()->submitDraft();
    ASSERT_EQ(panel->notes()->noteCount(), 2);
    // The same model is read before and after the removal, so its rows must follow the notes in
    // place. A row's index is no lasting handle: once the first note goes, row 0 is the second
    // one, which is why removal takes the note's id.
    MeetingNoteLinesModel& lines = *panel->notes()->noteLines();
    EXPECT_EQ(lines.data(lines.index(0), MeetingNoteLinesModel::TimeTextRole).toString(), QStringLiteral("02:05"));
    EXPECT_EQ(lines.data(lines.index(1), MeetingNoteLinesModel::TimeTextRole).toString(), QStringLiteral("62:05"));
    panel->notes()->removeNote(lines.data(lines.index(0), MeetingNoteLinesModel::NoteIdRole).toString());
    ASSERT_EQ(panel->notes()->noteCount(), 1);
    EXPECT_EQ(lines.data(lines.index(0), MeetingNoteLinesModel::TextRole).toString(), QStringLiteral("seconda"));
    // A freshly made id matches no row. This is what a second click on a note already removed
    // amounts to.
    panel->notes()->removeNote(QUuid::createUuid().toString());
    EXPECT_EQ(panel->notes()->noteCount(), 1) << "an id no longer there changes nothing";
}

TEST_F(NotePanelMeetingTest, TheFooterCaptionFinishAndDiscard)
{
    EXPECT_EQ(panel->footer()->afterStopText(), text("mac.notes.afterStop.auto %lld", 5));
    // The outcome after the stop is changed on the double without a signal, so the caption has to
    // be worked out from the session at each call.
    meeting.after = NotePanelSession::AfterStop::sentByHand;
    EXPECT_EQ(panel->footer()->afterStopText(), text("mac.notes.afterStop.manual"));
    meeting.after = NotePanelSession::AfterStop::signInFirst;
    EXPECT_EQ(panel->footer()->afterStopText(), text("mac.notes.afterStop.signedOut"));
    EXPECT_EQ(panel->footer()->finishHelp(), text("mac.library.recording.finish.help %@", meeting.shortcut));

    // The menu offers the copy only with a transcript.
    EXPECT_EQ(panel->footer()->moreActions().size(), 1);
    // A single default segment is enough to offer the copy: what counts is that there is a final
    // segment, not what it says. The menu goes from one entry to three.
    live.finals = {meeting::CapturedSegment{}};
    EXPECT_EQ(panel->footer()->moreActions().size(), 3);

    // Ask, keep (Escape), ask, discard.
    panel->footer()->triggerMoreAction(QStringLiteral("discard"));
    EXPECT_TRUE(panel->footer()->isConfirmingDiscard());
    // Keeping the recording closes the question in the footer alone, and the session hears nothing
    // of it. Its discard count moves only once the question is confirmed, further down.
    panel->footer()->keepRecordingAfterAll();
    EXPECT_FALSE(panel->footer()->isConfirmingDiscard());
    EXPECT_EQ(meeting.discards, 0) << "Escape keeps the recording";
    panel->footer()->askDiscard();
    panel->footer()->confirmDiscard();
    EXPECT_FALSE(panel->footer()->isConfirmingDiscard());
    EXPECT_EQ(meeting.discards, 1);

    // An automatic stop while the confirmation is open closes it.
    panel->footer()->askDiscard();
    // The confirmation must really be open here, or finding it closed after the phase change would
    // prove nothing.
    ASSERT_TRUE(panel->footer()->isConfirmingDiscard());
    meeting.setPhase(Phase::finishing);
    EXPECT_FALSE(panel->footer()->isConfirmingDiscard());
    EXPECT_EQ(meeting.discards, 1);
    // Asking again while finishing is ignored, so a late click cannot bring the question back for
    // a recording that has already stopped.
    panel->footer()->askDiscard();
    EXPECT_FALSE(panel->footer()->isConfirmingDiscard()) << "nothing to discard once the recording stops";

    // Finish turns the session to finishing, which disables it; the caption stays.
    meeting.setPhase(Phase::recording);
    // The footer reads the session's phase before it passes the request on. The first call reaches
    // the session and moves it to finishing, so the second finds nothing to finish and the count
    // stays at 1.
    panel->footer()->finish();
    EXPECT_EQ(meeting.finishes, 1);
    EXPECT_FALSE(panel->footer()->canFinish());
    panel->footer()->finish();
    EXPECT_EQ(meeting.finishes, 1);
    EXPECT_FALSE(panel->footer()->afterStopText().isEmpty());
}

// The card that stands in for the live transcript promises no transcription
// by a service the meeting never reaches: a build that cannot sign in sends
// nothing, and transcribes on this computer or not at all; without a speech
// model nothing transcribes at the stop, and the card says what will.
TEST_F(NotePanelMeetingTest, WithoutSignInTheNoLiveCardPromisesNoServicesTranscript)
{
    // With sign-in the two steps read the same for both reasons. Without it the step at the stop
    // is the same for both, but the one after it depends on the reason too, since a missing speech
    // model leaves nothing to transcribe with.
    const struct {
        bool canSignIn;
        LiveUnavailableReason reason;
        const char* detail;
        const char* atStop;
        const char* after;
    } cases[] = {
        {true, LiveUnavailableReason::notSupported, "mac.live.noLive.detail.macOS", "mac.live.noLive.step.stop",
         "mac.live.noLive.step.after"},
        {false, LiveUnavailableReason::notSupported, "mac.live.noLive.detail.localOnly",
         "mac.live.noLive.step.stop.localOnly", "mac.live.noLive.step.after.localOnly"},
        {true, LiveUnavailableReason::modelUnavailable, "mac.live.noLive.detail.model", "mac.live.noLive.step.stop",
         "mac.live.noLive.step.after"},
        {false, LiveUnavailableReason::modelUnavailable, "mac.live.noLive.detail.model.onDevice",
         "mac.live.noLive.step.stop.localOnly", "mac.live.noLive.step.after.localOnlyModel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.canSignIn ? "can sign in, " : "can never sign in, ") + c.detail);
        // Whether sign-in is possible is set before the live transcript is taken away, so the
        // card's texts are asked for with both facts in place.
        meeting.signInPossible = c.canSignIn;
        live.setLive(false, c.reason);
        EXPECT_EQ(panel->card()->detailText(), text(c.detail));
        EXPECT_EQ(panel->card()->stepStopText(), text(c.atStop));
        EXPECT_EQ(panel->card()->stepAfterText(), text(c.after));
        // The bar that stands for the closed card says the same.
        EXPECT_EQ(panel->bar()->lineKey(),
                  c.canSignIn ? QStringLiteral("mac.live.bar.noLiveLine")
                              : QStringLiteral("mac.live.bar.noLiveLine.localOnly"));
        // The session goes live again after each case, so the next one starts from a working
        // transcript and makes the same change.
        live.setLive(true);
    }
}

// The panel's talk time names the other side as its live transcript does.
TEST_F(NotePanelMeetingTest, TheTalkTimeNamesTheOtherSideAsTheLiveTranscriptDoes)
{
    // Shares of 3 and 7 make 10 in all, so the other side has 70%. Refresh is called after each
    // change because the double's fields are plain data.
    meeting.share = capture::SpeakingShare{3, 7};
    meeting.counterpart = QStringLiteral("Mario Rossi");
    panel->speakingShare()->refresh();
    ASSERT_TRUE(panel->speakingShare()->shown());
    EXPECT_EQ(panel->speakingShare()->share()->otherText(), QStringLiteral("Mario Rossi 70%"));
    // The stored label for an unnamed other side is not shown as it stands: it is recognised and
    // replaced by the interface's own word for it.
    meeting.counterpart = meeting::counterpartsSpeakerLabel();
    panel->speakingShare()->refresh();
    EXPECT_EQ(panel->speakingShare()->share()->otherText(), text("mac.common.speaker.counterparts") + " 70%");
}

TEST_F(NotePanelMeetingTest, CopyingTheTranscriptShowsTheCheckForOnePointSixSeconds)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard belongs to the whole application, so text left by another test could otherwise
    // pass for this copy.
    clipboard->clear();
    panel->live()->copyTranscript();
    EXPECT_FALSE(panel->live()->didCopyTranscript()) << "nothing to copy, nothing changes";

    meeting::CapturedSegment said;
    said.track = meeting::SpeakerTrack::microphone;
    said.start = 1;
    said.end = 2;
    said.text = QStringLiteral("Buongiorno a tutti.");
    // The segment is set without a signal, so the copy has to read the session's transcript at the
    // moment it is asked.
    live.finals = {said};
    panel->live()->copyTranscript();
    EXPECT_TRUE(panel->live()->didCopyTranscript());
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral("Buongiorno a tutti.")));
    // The two advances meet the limit exactly: at 1500 ms the check is still shown, and 100 ms
    // later, at 1600 ms, it is gone.
    clock.advance(1500ms);
    EXPECT_TRUE(panel->live()->didCopyTranscript());
    clock.advance(100ms);
    EXPECT_FALSE(panel->live()->didCopyTranscript());
}

TEST_F(NotePanelMeetingTest, TheFinishedMeetingReplacesTheNotesOnceIdle)
{
    auto finished = library::StoredMeeting::make(QStringLiteral("m-1"), QStringLiteral("Chiamata con Rossi"),
                                                 clock.now(), QStringLiteral("it"), QStringLiteral("kp_ada"));
    // The review needs two things, a finished meeting and an idle session. Here the meeting
    // arrives first, and the phase change alone then brings the review up.
    meeting.setFinished(finished);
    EXPECT_FALSE(panel->showsFinished()) << "not while still recording";
    meeting.setPhase(Phase::idle);
    ASSERT_TRUE(panel->showsFinished());
    EXPECT_EQ(panel->finishedPanel()->meeting(), finished);
    EXPECT_EQ(panel->finishedHeader()->title(), QStringLiteral("Chiamata con Rossi"));
    // Taking the meeting away must clear both the panel's choice of what to show and the review's
    // own hold on the meeting, or the review would go on describing a meeting the session has let
    // go.
    meeting.setFinished(nullptr);
    EXPECT_FALSE(panel->showsFinished());
    EXPECT_FALSE(panel->finishedPanel()->hasMeeting());
}

} // namespace
} // namespace talvo::desk::panel_meeting_tests
