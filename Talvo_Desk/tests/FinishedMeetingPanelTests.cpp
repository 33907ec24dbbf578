// The review of a finished meeting over a scripted app: the delivery phase
// and its card, the countdown's track, the actions and their shortcuts, the
// link into the CRM, one announcement per kind of phase, each part's signal
// only when what it shows changed, the tabs and what each shows, the notices,
// transcription on this computer, the coach's missed topics with the
// follow-up, and the header above it all.

#include "FinishedMeetingDoubles.h"

#include "DesignKit/Palette.h"
#include "OwnAppSettings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/tests/MeetingDocumentTestSupport.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <array>

namespace talvo::desk::finished_tests {
namespace {

using library::DeliveryState;
using Phase = DeliveryCardModel::Phase;
using Tab = FinishedMeetingTabsModel::Tab;
using coach::CopilotItem;
using coach::CopilotKey;
using coach::CopilotNotEvaluatedReason;

// Stands for the meeting under review wherever a test compares recorded calls with an id. A coach
// summary or countdown carrying another id has to be ignored by the panel, so the comparisons
// below rest on this one value.
constexpr char meetingID[] = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// Makes a meeting whose recording has ended, with no audio, text, notes or summary, so each test
// adds just what its case needs. The default owner, kp_ada, is taken as the account signed in:
// with it a pending meeting is "not sent", while kp_grace gives the other-account phase. Pass
// std::nullopt for a meeting without owner.
library::StoredMeetingPtr finishedMeeting(DeliveryState state = DeliveryState::pending,
                                          std::optional<QString> owner = QStringLiteral("kp_ada"))
{
    auto meeting = library::StoredMeeting::make(QString::fromLatin1(meetingID), QStringLiteral("Chiamata con Rossi"),
                                                Date{1'760'000'000}, QStringLiteral("it"), owner);
    meeting->setCaptureState(library::CaptureState::completed);
    meeting->setDeliveryState(state);
    return meeting;
}

// Two adjoining turns, 0 to 1.5 and 1.5 to 3 seconds, the second without a speaker name. It is
// enough for a meeting to count as having a real transcript.
QList<meeting::TranscriptSegment> twoTurns()
{
    return {{0.0, 1.5, QStringLiteral("Io"), QStringLiteral("Buongiorno.")},
            {1.5, 3.0, std::nullopt, QStringLiteral("Salve.")}};
}

// Each note gets a fresh UUID, so two notes with equal text stay distinct. The offset is in
// seconds from the start: 10 corresponds to the [00:10] stamp of a notes section.
meeting::MeetingNote note(const QString& text, double offset) { return {QUuid::createUuid(), text, offset}; }

// Holds what a panel model depends on. The model keeps plain pointers to the environment, the
// navigation and the settings, and members are destroyed in reverse order of declaration, so the
// model has to stay declared after those three.
class FinishedPanelTest : public ::talvo::testing::TempFolderTest {
protected:
    // The base goes first because the audio file is then written into its temporary folder.
    // Expected strings go through text() with a key, as the models' own do, so the tests pin which
    // text is chosen and not its wording.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
        audioPath = path(QStringLiteral("mic.m4a"));
        // Five letters, not a playable track. The tests need a file that exists at the path;
        // transcription itself is scripted by the environment and does not decode it.
        writeFile(QStringLiteral("mic.m4a"), QByteArray("audio"));
    }

    // Builds a new model on each call and destroys the one before, so a reference from an earlier
    // call must not be used after the next one. The environment is not reset: what it was told and
    // what it recorded carries over between the rows of a table. No save panel is given here; the
    // export test builds its own model for that.
    FinishedMeetingPanelModel& show(const library::StoredMeetingPtr& meeting)
    {
        FinishedMeetingPanelModel::Dependencies deps;
        deps.environment = &environment;
        deps.navigation = &navigation;
        deps.settings = settings.get();
        model = std::make_unique<FinishedMeetingPanelModel>(std::move(deps));
        model->setMeeting(meeting);
        return *model;
    }

    // Both script and record: tests set its answers, then read lists such as delivered, cancelled
    // and opened. The setters, such as setOffline, let a model already shown follow the change.
    // Writing a plain field, such as speech, tells nobody, so that is done before show() or where
    // the model reads the value afresh.
    testing::ScriptedFinishedEnvironment environment;
    LibraryNavigation navigation;
    testing::OwnAppSettings settings;
    std::unique_ptr<FinishedMeetingPanelModel> model;
    // A track on disk: what counts as the meeting's audio.
    QString audioPath;
};

// Calls the static rule directly, without a model. The order it pins: a running countdown, then
// sending and delivered whoever owns the meeting, then the ownership, and last the connection,
// which matters only for a failure.
TEST(FinishedMeetingPhase, FirstRuleWins)
{
    using library::MeetingOwnership;
    constexpr MeetingOwnership mine = MeetingOwnership::mine;
    constexpr MeetingOwnership unowned = MeetingOwnership::unowned;
    constexpr MeetingOwnership other = MeetingOwnership::otherAccount;
    struct Case {
        const char* name;
        std::optional<int> countdown;
        DeliveryState state;
        MeetingOwnership ownership;
        bool offline;
        Phase phase;
    };
    // Most rows make two rules compete. "Failed without owner" is also offline, yet gives
    // needsAccount, so ownership is asked before the connection. "Pending while offline" gives
    // notSent, because offline changes the card of a failed delivery only.
    const Case cases[] = {
        {"a countdown hides a delivered state", 3, DeliveryState::delivered, mine, false, Phase::countdown},
        {"a countdown hides a missing owner", 5, DeliveryState::pending, unowned, true, Phase::countdown},
        {"sending", std::nullopt, DeliveryState::sending, mine, true, Phase::sending},
        {"delivered", std::nullopt, DeliveryState::delivered, unowned, false, Phase::delivered},
        {"delivered for another account", std::nullopt, DeliveryState::delivered, other, false, Phase::delivered},
        {"failed without owner", std::nullopt, DeliveryState::failed, unowned, true, Phase::needsAccount},
        {"failed while offline", std::nullopt, DeliveryState::failed, mine, true, Phase::offline},
        {"failed online", std::nullopt, DeliveryState::failed, mine, false, Phase::failed},
        {"pending without owner", std::nullopt, DeliveryState::pending, unowned, false, Phase::needsAccount},
        {"pending while offline stays not sent", std::nullopt, DeliveryState::pending, mine, true, Phase::notSent},
        // The delivery refuses another account's meeting: no send, no retry.
        {"pending for another account", std::nullopt, DeliveryState::pending, other, false, Phase::otherAccount},
        {"failed for another account", std::nullopt, DeliveryState::failed, other, false, Phase::otherAccount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeliveryCardModel::phaseFor(c.countdown, c.state, c.ownership, c.offline), c.phase) << c.name;
}

// Goes through six phases with what the card shows in each. The countdown and the offline card are
// left out here, since they need the environment to change and have tests of their own.
TEST_F(FinishedPanelTest, TheCardOfEachPhaseWithItsActionsAndTint)
{
    using designkit::AppPalette;
    struct Case {
        const char* name;
        // May be empty for a meeting used as it is made. Calling an empty std::function throws,
        // hence the check before the call in the loop.
        std::function<void(library::StoredMeeting&)> prepare;
        Phase phase;
        const char* title;
        const char* symbol;
        designkit::PaletteColor fill;
        // The rows fill these by position, so changing their order changes the meaning of every
        // row without a compile error. retryPrimary is compared only where a retry is shown.
        bool send, signIn, retry, retryPrimary, track, errorShown;
    };
    // The not-sent row expects the "cancelled" title because the scripted environment has
    // automatic delivery on unless a test turns it off. No row has a countdown, so the track is
    // false in each.
    const Case cases[] = {
        {"not sent",
         {},
         Phase::notSent,
         "mac.finished.delivery.cancelled.title",
         "info.circle",
         AppPalette::primary().withOpacity(0.05),
         true,
         false,
         false,
         false,
         false,
         false},
        {"needs an account", [](auto& m) { m.setOwnerSubject(std::nullopt); }, Phase::needsAccount,
         "mac.finished.delivery.needsAccount.title", "person.crop.circle.badge.exclamationmark",
         AppPalette::primary().withOpacity(0.05), false, true, false, false, false, false},
        // Recorded for another account than the one signed in: no send, no retry, no sign-in.
        {"another account's, failed before",
         [](auto& m) {
             // A failed state and a stored error are set on purpose: the foreign owner must win
             // over both, so the row expects no retry and no error line although an error is
             // there.
             m.setOwnerSubject(QStringLiteral("kp_grace"));
             m.setDeliveryState(DeliveryState::failed);
             m.setDeliveryError(QStringLiteral("Il CRM ha risposto 502"));
         },
         Phase::otherAccount, "mac.finished.delivery.otherAccount.title", "person.crop.circle.badge.exclamationmark",
         AppPalette::primary().withOpacity(0.05), false, false, false, false, false, false},
        {"sending", [](auto& m) { m.setDeliveryState(DeliveryState::sending); }, Phase::sending,
         "mac.delivery.state.sending", "arrow.up.circle", AppPalette::primary().withOpacity(0.05), false, false, false,
         false, false, false},
        {"delivered",
         [](auto& m) {
             m.setDeliveryState(DeliveryState::delivered);
             // The summary is needed for this row. A delivered meeting without one, and with
             // nobody fetching it, shows a retry for the note, and the row expects none.
             m.setAiSummary(QStringLiteral("Offerta entro venerdì."));
         },
         Phase::delivered, "mac.finished.delivery.delivered.title", "checkmark.circle.fill",
         AppPalette::systemGreen().withOpacity(0.12), false, false, false, false, false, false},
        {"failed",
         [](auto& m) {
             m.setDeliveryState(DeliveryState::failed);
             m.setDeliveryError(QStringLiteral("Il CRM ha risposto 502"));
         },
         Phase::failed, "mac.finished.delivery.failed.title", "exclamationmark.triangle.fill",
         AppPalette::systemRed().withOpacity(0.10), false, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meeting = finishedMeeting();
        if (c.prepare)
            c.prepare(*meeting);
        const auto& panel = show(meeting);
        EXPECT_EQ(panel.delivery()->phase(), c.phase);
        EXPECT_EQ(panel.delivery()->phaseTitle(), text(c.title));
        EXPECT_EQ(panel.delivery()->phaseSymbol(), QLatin1String(c.symbol));
        // A palette colour may differ between the light and dark schemes, so both sides are
        // resolved for the same scheme and the concrete colours compared. The opacity counts too:
        // 0.05 for the neutral cards, 0.12 for green, 0.10 for red.
        EXPECT_EQ(panel.delivery()->cardFill().resolve(designkit::ColorScheme::light),
                  c.fill.resolve(designkit::ColorScheme::light));
        EXPECT_EQ(panel.delivery()->showsSend(), c.send);
        EXPECT_EQ(panel.delivery()->showsSignIn(), c.signIn);
        EXPECT_EQ(panel.delivery()->showsRetry(), c.retry);
        if (c.retry) {
            EXPECT_EQ(panel.delivery()->retryIsPrimary(), c.retryPrimary);
        }
        EXPECT_EQ(panel.delivery()->showsCountdown(), c.track);
        EXPECT_EQ(panel.delivery()->errorLine().isEmpty(), !c.errorShown);
    }
}

// A build without a client id can never sign in: the card says so and that the meeting stays here, and offers
// no button that could only fail.
TEST_F(FinishedPanelTest, ABuildThatCannotSignInOffersNoSignInForAMeetingWithoutAccount)
{
    const QString refusal = text("auth.error.missingClientId");
    environment.signInRefusal = refusal;
    auto meeting = finishedMeeting();
    meeting->setOwnerSubject(std::nullopt);
    const auto& panel = show(meeting);
    // The phase is the same as in a build that can sign in. The refusal changes only the title and
    // the detail and takes the button away, so code that switches on the phase alone cannot tell
    // the two cases apart.
    EXPECT_EQ(panel.delivery()->phase(), Phase::needsAccount);
    EXPECT_FALSE(panel.delivery()->showsSignIn());
    EXPECT_FALSE(panel.delivery()->showsSend());
    EXPECT_EQ(panel.delivery()->phaseTitle(), text("auth.unavailable.title"));
    EXPECT_EQ(panel.delivery()->phaseDetail(), refusal + u' ' + text("auth.unavailable.localOnly"));
}

// What the tabs say of the note and the transcript still to come: after the
// sending, or, where nothing is ever sent, what happens instead.
TEST_F(FinishedPanelTest, TheTabsSayWhatComesOfTheNoteAndTheTranscript)
{
    // Whether sign-in is possible decides the note's text. The speech capability decides the
    // transcript's text once sending is ruled out: with speech it will be made here, without it
    // there will be none. The first row has no speech either, yet still promises the transcript
    // after the send.
    const struct {
        const char* name;
        bool canSignIn;
        bool speech;
        const char* note;
        const char* transcript;
    } cases[] = {
        {"sent to the CRM", true, false, "mac.finished.noteAfterSend", "mac.finished.transcriptPending"},
        {"never sent, transcribed here", false, true, "mac.finished.noteLocalOnly", "mac.finished.transcriptLocalOnly"},
        {"never sent, no speech model", false, false, "mac.finished.noteLocalOnly", "mac.finished.transcriptNowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal doubles as the switch: no refusal means sign-in is possible. The text is
        // wrapped in std::optional because the two branches of the conditional need a common type,
        // which std::nullopt and a bare QString lack.
        environment.signInRefusal = c.canSignIn ? std::nullopt : std::optional(text("auth.error.missingClientId"));
        environment.speech = c.speech;
        auto meeting = finishedMeeting();
        // Without audio on disk the transcript would count as "nothing" rather than "pending", and
        // the text about what is to come would not be the one in play.
        meeting->setMicrophoneAudioPath(audioPath);
        const auto& panel = show(meeting);
        EXPECT_EQ(panel.tabs()->transcriptContent(), FinishedMeetingTabsModel::TranscriptContent::pending);
        EXPECT_EQ(panel.tabs()->noteToComeText(), text(c.note));
        EXPECT_EQ(panel.tabs()->transcriptToComeText(), text(c.transcript));
    }
}

// Only a failed delivery has an offline variant: the same stored error stays visible, but the
// retry steps back to a secondary button. When the connection returns the card changes by itself,
// and the delivered list must still be empty.
TEST_F(FinishedPanelTest, OfflineTurnsAFailureIntoTheOfflineCardAndBackWithoutANewDelivery)
{
    auto meeting = finishedMeeting(DeliveryState::failed);
    meeting->setDeliveryError(QStringLiteral("Connessione assente"));
    // Written as a plain field because no model exists yet to be told. Further down setOffline()
    // is used, since the shown panel has to follow.
    environment.offline = true;
    auto& panel = show(meeting);
    EXPECT_EQ(panel.delivery()->phase(), Phase::offline);
    EXPECT_TRUE(panel.delivery()->showsRetry());
    EXPECT_FALSE(panel.delivery()->retryIsPrimary()) << "offline, the retry is the secondary button";
    EXPECT_EQ(panel.delivery()->errorLine(), QStringLiteral("Connessione assente"));
    EXPECT_EQ(panel.delivery()->cardStroke().resolve(designkit::ColorScheme::dark),
              designkit::AppPalette::systemOrange().withOpacity(0.25).resolve(designkit::ColorScheme::dark));

    environment.setOffline(false);
    EXPECT_EQ(panel.delivery()->phase(), Phase::failed);
    EXPECT_TRUE(panel.delivery()->retryIsPrimary());
    EXPECT_TRUE(environment.delivered.isEmpty()) << "the link coming back sends nothing by itself";

    // A failure without a stored error shows only the title and the text.
    meeting->setDeliveryError(std::nullopt);
    EXPECT_TRUE(panel.delivery()->errorLine().isEmpty());
}

// The setting is changed after the panel is shown and without any signal, so the title has to be
// worked out from the environment at each call. A cached title would fail the second expectation.
TEST_F(FinishedPanelTest, TheNotSentTitleFollowsTheSetting)
{
    auto& panel = show(finishedMeeting());
    environment.autoDeliver = false;
    EXPECT_EQ(panel.delivery()->phaseTitle(), text("mac.finished.delivery.notSent.title"));
    environment.autoDeliver = true;
    EXPECT_EQ(panel.delivery()->phaseTitle(), text("mac.finished.delivery.cancelled.title"));
    // Pending elsewhere the stored reason of a hold-back is not shown.
    panel.meeting()->setDeliveryError(QStringLiteral("Audio ancora in chiusura"));
    EXPECT_TRUE(panel.delivery()->errorLine().isEmpty());
}

// One meeting is taken through countdown, cancel, send, sending and failure, so the environment's
// lists grow along the way and later expectations count earlier steps.
TEST_F(FinishedPanelTest, TheCountdownsTrackTitleAndKeys)
{
    auto meeting = finishedMeeting();
    // Chooses the wording of the send button's help, which names sending the text. The shortcut is
    // appended in brackets, with the return arrow as the key.
    meeting->setDeliverAsText(true);
    auto& panel = show(meeting);
    environment.setCountdown(5, meeting->id());
    EXPECT_EQ(panel.delivery()->phase(), Phase::countdown);
    EXPECT_DOUBLE_EQ(panel.delivery()->countdownFraction(), 1.0) << "full at five seconds";
    EXPECT_EQ(panel.delivery()->phaseTitle(), text("mac.finished.delivery.countdown.title %lld", 5));
    EXPECT_EQ(panel.delivery()->phaseDetail(), text("mac.finished.delivery.countdown.text"));
    environment.setCountdown(1, meeting->id());
    // The fraction is the seconds left over five: 5 gives 1.0 and 1 gives 0.2. It does not reach
    // zero while a second is still left.
    EXPECT_DOUBLE_EQ(panel.delivery()->countdownFraction(), 0.2) << "a fifth at one second";
    EXPECT_EQ(panel.delivery()->sendHelp(), text("mac.common.sendTextToCrm") + QStringLiteral(" (Ctrl+\u21A9)"));

    // A countdown of another meeting is not this one's.
    environment.setCountdown(4, QStringLiteral("another"));
    // The environment runs one countdown at a time and names its meeting. The panel compares that
    // id with its own, so here it falls back to the phase of the pending state.
    EXPECT_EQ(panel.delivery()->phase(), Phase::notSent);
    // The shortcuts return whether they did something. False means the key was not used, and the
    // empty cancelled list confirms that the other meeting's countdown was left running.
    EXPECT_FALSE(panel.delivery()->cancelShortcut()) << "Escape cancels only the countdown";
    EXPECT_TRUE(environment.cancelled.isEmpty());

    environment.setCountdown(3, meeting->id());
    EXPECT_TRUE(panel.delivery()->cancelShortcut());
    EXPECT_EQ(environment.cancelled, QStringList{meeting->id()});
    EXPECT_EQ(panel.delivery()->phase(), Phase::notSent);

    // Ctrl+Return sends from the countdown, not sent, failed and offline, never from sending.
    environment.setCountdown(2, meeting->id());
    EXPECT_TRUE(panel.delivery()->sendShortcut());
    EXPECT_EQ(environment.delivered, QStringList{meeting->id()});
    EXPECT_FALSE(environment.countdown) << "send now stops the countdown first";
    // The state is moved by hand because the scripted delivery records the request and does not
    // carry it out. The same is done for the failure that follows.
    meeting->setDeliveryState(DeliveryState::sending);
    EXPECT_FALSE(panel.delivery()->sendShortcut());
    meeting->setDeliveryState(DeliveryState::failed);
    EXPECT_TRUE(panel.delivery()->sendShortcut());
    // One send came from the countdown and one from the failed state. The attempt while sending
    // added none, which the count proves along with the false returned above.
    EXPECT_EQ(environment.delivered.size(), 2);
}

// The signal follows the kind of phase and not the title, whose text changes with each second.
// Five ticks, the end of the countdown, sending and delivered make eight changes but four
// announcements.
TEST_F(FinishedPanelTest, OneAnnouncementPerKindOfPhaseNotPerSecond)
{
    auto meeting = finishedMeeting();
    auto& panel = show(meeting);
    QStringList announced;
    // Connected after show(), so whatever happens when the meeting is first set does not enter the
    // list.
    QObject::connect(&panel, &FinishedMeetingPanelModel::announcement,
                     [&](const QString& title) { announced.append(title); });
    for (int seconds = 5; seconds >= 1; --seconds)
        environment.setCountdown(seconds, meeting->id());
    // Ending the countdown without a send leaves the meeting pending. With automatic delivery on,
    // that phase carries the "cancelled" title expected as the second announcement.
    environment.setCountdown(std::nullopt, {});
    meeting->setDeliveryState(DeliveryState::sending);
    meeting->setDeliveryState(DeliveryState::delivered);
    ASSERT_EQ(announced.size(), 4);
    // The title is the one at the moment the phase began, so the announcement names five seconds
    // and the later ones are not heard.
    EXPECT_EQ(announced.at(0), text("mac.finished.delivery.countdown.title %lld", 5));
    EXPECT_EQ(announced.at(1), text("mac.finished.delivery.cancelled.title"));
    EXPECT_EQ(announced.at(2), text("mac.delivery.state.sending"));
    EXPECT_EQ(announced.at(3), text("mac.finished.delivery.delivered.title"));
}

// The review, the delivery card, the coaching card and the tabs each have a changed signal of
// their own. A part that passed on every change of the meeting or the environment would fail here,
// because each step checks all four counters and not just the one expected to move.
TEST_F(FinishedPanelTest, EachPartSignalsOnlyWhenWhatItShowsChanged)
{
    auto meeting = finishedMeeting();
    auto& panel = show(meeting);
    int review = 0;
    int delivery = 0;
    int missed = 0;
    int tabs = 0;
    QObject::connect(&panel, &FinishedMeetingPanelModel::changed, [&] { ++review; });
    QObject::connect(panel.delivery(), &DeliveryCardModel::changed, [&] { ++delivery; });
    QObject::connect(panel.missedCoaching(), &MissedCoachingCardModel::changed, [&] { ++missed; });
    QObject::connect(panel.tabs(), &FinishedMeetingTabsModel::changed, [&] { ++tabs; });
    // The order is review, delivery, missed, tabs. The counters are never reset, so each expected
    // array holds the totals so far: {0, 2, 0, 1} after picking a tab still contains the two
    // countdown changes.
    const auto counts = [&] { return std::array{review, delivery, missed, tabs}; };

    environment.setCountdown(5, meeting->id());
    EXPECT_EQ(counts(), (std::array{0, 1, 0, 0})) << "the countdown starts: the delivery card alone";
    environment.setCountdown(4, meeting->id());
    EXPECT_EQ(counts(), (std::array{0, 2, 0, 0})) << "a second of the countdown";
    environment.setCountdown(4, meeting->id());
    EXPECT_EQ(counts(), (std::array{0, 2, 0, 0})) << "the same second again changes nothing shown";

    // An empty meeting opens on the transcript tab, so picking the notes is a real change. Picking
    // it again is not.
    panel.tabs()->pickTab(int(Tab::myNotes));
    EXPECT_EQ(counts(), (std::array{0, 2, 0, 1})) << "a tab picked: the tabs alone";
    panel.tabs()->pickTab(int(Tab::myNotes));
    EXPECT_EQ(counts(), (std::array{0, 2, 0, 1})) << "the tab shown picked again";

    CoachCallSummary summary;
    summary.meetingID = meeting->id();
    // At least one missed item is needed for a visible change: a summary with no items and no
    // reason for a missing evaluation keeps the card hidden.
    summary.missedItems = {CopilotItem{CopilotKey::goals}};
    environment.setSummary(summary);
    EXPECT_EQ(counts(), (std::array{0, 2, 1, 1})) << "the coach's summary: its card alone";

    meeting->setSystemAudioMissing(true);
    EXPECT_EQ(counts(), (std::array{1, 2, 1, 1})) << "a notice: the review's own list";
}

// Two conditions have to hold together: the CRM's transcript id, and a stored origin equal to one
// of the two backends known to the environment. Either one missing hides the link, so it cannot be
// built from an id alone.
TEST_F(FinishedPanelTest, TheCrmLinkNeedsATranscriptIdAndAKnownBackend)
{
    auto meeting = finishedMeeting(DeliveryState::delivered);
    auto& panel = show(meeting);
    EXPECT_FALSE(panel.delivery()->showsOpenInCrm()) << "no transcript id";

    // The slash and the space are deliberate. Left unencoded, the slash would add a level to the
    // path; the expected address has tr%2F7%20a as a single segment.
    meeting->setRemoteTranscriptID(QStringLiteral("tr/7 a"));
    meeting->setRemoteOrigin(environment.pair.newBackend.toString());
    ASSERT_TRUE(panel.delivery()->showsOpenInCrm());
    panel.delivery()->openInCrm();
    ASSERT_EQ(environment.opened.size(), 1);
    // Compared fully encoded because QUrl's default text form decodes the space, which would hide
    // whether it had been encoded.
    EXPECT_EQ(environment.opened.first().toString(QUrl::FullyEncoded),
              QStringLiteral("https://nuovo.crm.example/transcripts/tr%2F7%20a"))
        << "the id is one encoded path segment";

    meeting->setRemoteOrigin(QStringLiteral("https://altro.example"));
    EXPECT_FALSE(panel.delivery()->showsOpenInCrm()) << "an origin that is neither backend";
}

TEST_F(FinishedPanelTest, SignInWaitsForABusySignIn)
{
    auto& panel = show(finishedMeeting(DeliveryState::pending, std::nullopt));
    environment.signInBusy = true;
    EXPECT_FALSE(panel.delivery()->canSignIn());
    // Called although canSignIn() is false: the method has to check for itself, so a click
    // arriving late does not start a second sign-in. The count of zero shows that it does.
    panel.delivery()->signIn();
    EXPECT_EQ(environment.signIns, 0);
    environment.signInBusy = false;
    panel.delivery()->signIn();
    EXPECT_EQ(environment.signIns, 1);
}

// Checks how the first tab is chosen: a summary opens the AI note even beside a transcript, turns
// or raw text open the transcript, notes alone open the notes, and an empty meeting falls back to
// the transcript. Blank text does not count as a summary.
TEST_F(FinishedPanelTest, TheDefaultTabAndWhatEachTabShows)
{
    // The form raw text has when it holds nothing but the user's notes: a blank start, the
    // section's heading and stamped lines. It is not empty, yet it must count as no transcript;
    // otherwise the panel would open on a transcript tab with only the notes in it.
    const QString notesOnly = QStringLiteral("\n--- Appunti presi durante la riunione ---\n[00:10] Budget 20k");
    struct Case {
        const char* name;
        std::function<void(library::StoredMeeting&)> prepare;
        Tab tab;
        FinishedMeetingTabsModel::TranscriptContent transcript;
    };
    using Content = FinishedMeetingTabsModel::TranscriptContent;
    const Case cases[] = {
        {"a summary",
         [&](auto& m) {
             m.setAiSummary(QStringLiteral("Rossi vuole un'offerta."));
             m.setSegments(twoTurns());
         },
         Tab::aiNote, Content::turns},
        {"a blank summary is none", [&](auto& m) { m.setAiSummary(QStringLiteral("  ")); }, Tab::transcript,
         Content::nothing},
        {"a transcript only", [&](auto& m) { m.setSegments(twoTurns()); }, Tab::transcript, Content::turns},
        {"text only", [&](auto& m) { m.setRawText(QStringLiteral("Io: Buongiorno.")); }, Tab::transcript,
         Content::rawText},
        {"notes only", [&](auto& m) { m.setNotes({note(QStringLiteral("Budget"), 10)}); }, Tab::myNotes,
         Content::nothing},
        {"raw text holding only the notes section",
         [&](auto& m) {
             m.setRawText(notesOnly);
             m.setNotes({note(QStringLiteral("Budget 20k"), 10)});
         },
         Tab::myNotes, Content::nothing},
        {"nothing", {}, Tab::transcript, Content::nothing},
        {"nothing but audio", [&](auto& m) { m.setMicrophoneAudioPath(audioPath); }, Tab::transcript, Content::pending},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meeting = finishedMeeting();
        if (c.prepare)
            c.prepare(*meeting);
        const auto& panel = show(meeting);
        EXPECT_EQ(panel.tabs()->tab(), c.tab);
        EXPECT_FALSE(panel.tabs()->tabPickedByHand());
        EXPECT_EQ(panel.tabs()->transcriptContent(), c.transcript);
    }

    // The AI note: the hint before a delivery, the writing placeholder after.
    auto meeting = finishedMeeting();
    auto& panel = show(meeting);
    EXPECT_FALSE(panel.tabs()->showsWritingNote());
    // The placeholder needs a delivered meeting, no summary and the delivery still at work. Before
    // the send the same empty note shows only the hint, which is why it was false above.
    environment.setDeliveryWorking(true);
    meeting->setDeliveryState(DeliveryState::delivered);
    EXPECT_TRUE(panel.tabs()->showsWritingNote());
    EXPECT_FALSE(panel.tabs()->noteMissing());
    meeting->setAiSummary(QStringLiteral("Offerta entro venerdì."));
    meeting->setAiActionItems({QStringLiteral("Mandare l'offerta")});
    // The delivery is still marked as working here, so it is the summary's arrival alone that ends
    // the placeholder.
    EXPECT_FALSE(panel.tabs()->showsWritingNote());
    EXPECT_EQ(panel.tabs()->actionItems(), QStringList{QStringLiteral("Mandare l'offerta")});

    // The entries are maps with the title under "text", in the order note, transcript, notes. The
    // order has to match the Tab values, because tabs are picked by number.
    const QVariantList tabs = panel.tabs()->tabs();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs.at(0).toMap().value(QStringLiteral("text")).toString(), text("mac.finished.tab.note"));
    EXPECT_EQ(tabs.at(2).toMap().value(QStringLiteral("text")).toString(), text("mac.finished.tab.notes"));
}

// Separates a note still being fetched from one that did not come. The meeting is delivered in
// both cases; only whether the delivery is working differs, and it decides the detail text, the
// placeholder and whether a retry is offered.
TEST_F(FinishedPanelTest, AnAiNoteThatDidNotComeSaysSoAndIsAskedForAgain)
{
    auto meeting = finishedMeeting(DeliveryState::delivered);
    environment.deliveryWorking = true;
    auto& panel = show(meeting);
    panel.tabs()->pickTab(int(Tab::aiNote));
    // While the delivery asks for it, it is on its way.
    EXPECT_TRUE(panel.tabs()->showsWritingNote());
    EXPECT_FALSE(panel.tabs()->noteMissing());
    EXPECT_EQ(panel.delivery()->phaseDetail(), text("mac.finished.delivery.delivered.text"));
    EXPECT_FALSE(panel.delivery()->showsRetry());

    // The asking ended without it.
    environment.setDeliveryWorking(false);
    // The phase stays delivered since the meeting did reach the CRM. The missing note only changes
    // the detail and adds a secondary retry, which has no shortcut in its help because Ctrl+Return
    // does nothing here.
    EXPECT_EQ(panel.delivery()->phase(), Phase::delivered);
    EXPECT_FALSE(panel.tabs()->showsWritingNote());
    EXPECT_TRUE(panel.tabs()->noteMissing());
    EXPECT_EQ(panel.delivery()->phaseDetail(), text("mac.finished.delivery.noteMissing.text"));
    ASSERT_TRUE(panel.delivery()->showsRetry());
    EXPECT_FALSE(panel.delivery()->retryIsPrimary());
    EXPECT_EQ(panel.delivery()->retryLabel(), text("mac.finished.retryNote"));
    EXPECT_TRUE(panel.delivery()->retryHelp().isEmpty());
    EXPECT_FALSE(panel.delivery()->sendShortcut()) << "Ctrl+Return sends; it does not ask for the note";

    panel.delivery()->retry();
    // In this phase retry() asks for the note, while after a failure the same method sends the
    // meeting. Taking the wrong branch would put the meeting into the delivered list.
    EXPECT_EQ(environment.noteFetches, QStringList{QString::fromLatin1(meetingID)});
    EXPECT_TRUE(environment.delivered.isEmpty()) << "a delivered meeting is not sent again for its note";

    // It arrives: nothing is missing any more.
    meeting->setAiSummary(QStringLiteral("Offerta entro venerdì."));
    EXPECT_FALSE(panel.tabs()->noteMissing());
    EXPECT_FALSE(panel.delivery()->showsRetry());
    EXPECT_EQ(panel.delivery()->phaseDetail(), text("mac.finished.delivery.delivered.text"));

    // A failed delivery's retry still sends.
    auto failed = finishedMeeting(DeliveryState::failed);
    // This destroys the first model, so the earlier panel reference is dead from here on. The
    // environment stays, and its delivered list was still empty, so the single entry expected at
    // the end comes from this retry.
    auto& failedPanel = show(failed);
    EXPECT_EQ(failedPanel.delivery()->retryLabel(), text("mac.finished.retrySend"));
    EXPECT_EQ(failedPanel.delivery()->retryHelp(), failedPanel.delivery()->sendHelp());
    failedPanel.delivery()->retry();
    EXPECT_EQ(environment.delivered, QStringList{QString::fromLatin1(meetingID)});
}

// The tab follows the content until the user chooses. After that a late summary must not pull the
// reader away from the tab being read.
TEST_F(FinishedPanelTest, TheArrivingSummarySwitchesTheTabOnlyWhenTheUserPickedNone)
{
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked by hand" : "not picked");
        auto meeting = finishedMeeting(DeliveryState::delivered);
        meeting->setSegments(twoTurns());
        auto& panel = show(meeting);
        ASSERT_EQ(panel.tabs()->tab(), Tab::transcript);
        if (picked)
            panel.tabs()->pickTab(int(Tab::transcript));
        meeting->setAiSummary(QStringLiteral("Nota pronta."));
        EXPECT_EQ(panel.tabs()->tab(), picked ? Tab::transcript : Tab::aiNote);
    }

    // Another meeting shown in the same panel starts again on its own default.
    auto first = finishedMeeting();
    auto& panel = show(first);
    // A choice that differs from the next meeting's default. If it outlived the change of meeting,
    // the panel would stay on the notes instead of opening the transcript.
    panel.tabs()->pickTab(int(Tab::myNotes));
    auto second = library::StoredMeeting::make(QStringLiteral("other"), QStringLiteral("Altra"), Date{1'760'000'000},
                                               QStringLiteral("it"), QStringLiteral("kp_ada"));
    second->setSegments(twoTurns());
    panel.setMeeting(second);
    EXPECT_EQ(panel.tabs()->tab(), Tab::transcript);
    EXPECT_FALSE(panel.tabs()->tabPickedByHand());
}

// The button needs a speech model and something to gain: no transcript, or a live one known to be
// partial. The hint on a failed delivery follows the same cases, and is a warning only where there
// is audio but no way to transcribe it here.
TEST_F(FinishedPanelTest, TheTranscribeButtonFollowsTheSpeechCapability)
{
    struct Case {
        const char* name;
        bool speech;
        bool segments;
        // Three values: true for a transcript with gaps, false for a whole one, and no value where
        // nothing was recorded about it, as in the rows with audio only.
        std::optional<bool> partial;
        bool button;
        const char* hint; // of a failed delivery, with its tone
        // Compared only when a hint is expected; in the rows with a null hint the value has no
        // effect.
        designkit::CalloutTone tone;
    };
    using designkit::CalloutTone;
    const Case cases[] = {
        {"no speech models, audio only", false, false, std::nullopt, false, "mac.finished.failedNoLocalHint",
         CalloutTone::warning},
        {"speech models, audio only", true, false, std::nullopt, true, "mac.finished.failedLocalHint",
         CalloutTone::info},
        {"speech models, a whole live transcript", true, true, false, false, nullptr, CalloutTone::info},
        {"speech models, a partial live transcript", true, true, true, true, "mac.finished.failedLocalHint",
         CalloutTone::info},
        {"no speech models, a transcript", false, true, std::nullopt, false, nullptr, CalloutTone::info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.speech = c.speech;
        auto meeting = finishedMeeting(DeliveryState::failed);
        meeting->setMicrophoneAudioPath(audioPath);
        if (c.segments)
            meeting->setSegments(twoTurns());
        meeting->setLiveTranscriptPartial(c.partial);
        auto& panel = show(meeting);
        EXPECT_EQ(panel.showsTranscribeButton(), c.button);
        const auto hint = panel.failedDeliveryHint();
        ASSERT_EQ(hint.has_value(), c.hint != nullptr);
        if (hint) {
            EXPECT_EQ(hint->text, text(c.hint));
            EXPECT_EQ(hint->tone, c.tone);
        }
    }

    // While it runs the button waits; a failure shows as an error notice.
    environment.speech = true;
    // Pending and not failed, so that no delivery hint joins the list and the transcription error
    // is the one notice counted below.
    auto meeting = finishedMeeting();
    meeting->setMicrophoneAudioPath(audioPath);
    auto& panel = show(meeting);
    environment.transcribingID = meeting->id();
    EXPECT_TRUE(panel.isTranscribing());
    // Ignored while a transcription of this meeting runs, so a second click does not start
    // another. Once it has ended the same call goes through, even with a failure on record: an
    // error leaves the way open to try again.
    panel.transcribeLocally();
    EXPECT_TRUE(environment.transcribed.isEmpty());
    environment.transcribingID.reset();
    environment.transcriptionFailure = {meeting->id(), QStringLiteral("Modello vocale assente")};
    panel.transcribeLocally();
    EXPECT_EQ(environment.transcribed, QStringList{meeting->id()});
    const QVariantList notices = panel.notices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("Modello vocale assente"));
    EXPECT_EQ(notices.first().toMap().value(QStringLiteral("tone")).toInt(), int(designkit::CalloutTone::error));
}

// Sets up three notices at once to fix their order: the missing system audio, the failed
// transcription, then the hint about the failed delivery. No speech model is available, so the
// last one is the variant without a local way out.
TEST_F(FinishedPanelTest, TheNoticesInOrder)
{
    environment.speech = false;
    auto meeting = finishedMeeting(DeliveryState::failed);
    meeting->setSystemAudioMissing(true);
    meeting->setMicrophoneAudioPath(audioPath);
    environment.transcriptionFailure = {meeting->id(), QStringLiteral("Trascrizione fallita")};
    auto& panel = show(meeting);
    QStringList texts;
    for (const QVariant& notice : panel.notices())
        texts.append(notice.toMap().value(QStringLiteral("text")).toString());
    EXPECT_EQ(texts,
              (QStringList{text("mac.notes.onlyMicShort"), QStringLiteral("Trascrizione fallita"),
                           text("mac.finished.failedNoLocalHint")}));

    // Nothing to say: no notices.
    environment.transcriptionFailure.reset();
    auto quiet = finishedMeeting(DeliveryState::delivered);
    EXPECT_FALSE(show(quiet).showsNotices());
}

// The export's message belongs to the meeting it was made for: the next
// meeting's review starts without it, and it does not come back.
TEST_F(FinishedPanelTest, TheExportsMessageGoesWithItsMeeting)
{
    // Stands in for the file dialog and answers with a path in the temporary folder. It is
    // declared before the model, which holds a pointer to it, and so outlives it.
    document_tests::ScriptedSavePanel panel;
    panel.answer = path(QStringLiteral("2025-03-04 Chiamata con Rossi.md"));
    FinishedMeetingPanelModel::Dependencies deps;
    deps.environment = &environment;
    deps.navigation = &navigation;
    deps.savePanel = &panel;
    deps.settings = settings.get();
    FinishedMeetingPanelModel review(std::move(deps));
    const auto texts = [&] {
        QStringList list;
        for (const QVariant& notice : review.notices())
            list.append(notice.toMap().value(QStringLiteral("text")).toString());
        return list;
    };
    // The message names the file without its folder. It is checked right after exportAs() with no
    // event loop in between, so the notice has to be there when the call returns.
    const QString saved = text("mac.export.saved %@", QStringLiteral("2025-03-04 Chiamata con Rossi.md"));

    const auto first = finishedMeeting(DeliveryState::delivered);
    review.setMeeting(first);
    review.shareMenu()->exportAs(ExportFormat::markdown);
    ASSERT_EQ(texts(), QStringList{saved});

    auto next = library::StoredMeeting::make(QStringLiteral("7A9619FF-8B86-D011-B42D-00C04FC964FF"),
                                             QStringLiteral("Demo Bianchi"), Date{1'760'090'000}, QStringLiteral("it"),
                                             QStringLiteral("kp_ada"));
    next->setCaptureState(library::CaptureState::completed);
    next->setDeliveryState(DeliveryState::delivered);
    review.setMeeting(next);
    EXPECT_EQ(texts(), QStringList()) << "another meeting";
    // Returning to the first meeting shows that the message was dropped at the change and not
    // merely hidden while another meeting was on screen.
    review.setMeeting(first);
    EXPECT_EQ(texts(), QStringList()) << "gone for good";

    // The same meeting shown again, as the panel does when it refreshes: the message stays.
    review.shareMenu()->exportAs(ExportFormat::markdown);
    // A new object with the same id. What counts as the same meeting is the id and not the
    // pointer; comparing pointers would lose the message on every refresh.
    review.setMeeting(library::StoredMeeting::make(first->id(), first->title(), first->startedAt(),
                                                   QStringLiteral("it"), QStringLiteral("kp_ada")));
    EXPECT_EQ(texts(), QStringList{saved});
}

TEST_F(FinishedPanelTest, TheMissedCoachingCard)
{
    auto meeting = finishedMeeting();
    meeting->setLinkedDealID(QStringLiteral("deal 9"));
    auto& panel = show(meeting);
    // By default the summary is for the shown meeting, with both tracks and no reason against the
    // evaluation, so each call spells out only what its case changes.
    const auto summaryOf = [&](QList<CopilotItem> items, std::optional<CopilotNotEvaluatedReason> reason = {},
                               bool singleTrack = false, QString id = QString::fromLatin1(meetingID)) {
        CoachCallSummary summary;
        summary.meetingID = id;
        summary.missedItems = std::move(items);
        summary.notEvaluated = reason;
        summary.singleTrack = singleTrack;
        return summary;
    };
    const CopilotItem goals{CopilotKey::goals};
    const CopilotItem urgency{CopilotKey::urgency};
    const CopilotItem budget{CopilotKey::budget};

    environment.setSummary(summaryOf({goals}, std::nullopt, false, QStringLiteral("another meeting")));
    EXPECT_FALSE(panel.missedCoaching()->showsMissedCard()) << "another meeting's summary";
    EXPECT_TRUE(panel.missedCoaching()->missedChecklist()->rows().isEmpty());

    // A single track is a remark about the evaluation, not a reason to show the card. With missed
    // items, further down, the same flag does bring up its notice.
    environment.setSummary(summaryOf({}, std::nullopt, true));
    EXPECT_FALSE(panel.missedCoaching()->showsMissedCard()) << "a single track alone";

    // A reason why nothing was evaluated shows the card even with no missed item. Being blocked is
    // an error, while having had no checks is only a warning.
    environment.setSummary(
        summaryOf({}, CopilotNotEvaluatedReason::blocked(coach::CopilotUnavailableReason::notSignedIn)));
    EXPECT_TRUE(panel.missedCoaching()->showsMissedCard());
    EXPECT_EQ(panel.missedCoaching()->notEvaluatedText(), text("mac.copilot.missed.notEvaluated.blocked"));
    EXPECT_EQ(panel.missedCoaching()->notEvaluatedTone(), int(designkit::CalloutTone::error));
    EXPECT_TRUE(panel.missedCoaching()->missedNextTextNow().isEmpty()) << "no follow-up row without missed items";

    environment.setSummary(summaryOf({}, CopilotNotEvaluatedReason::of(CopilotNotEvaluatedReason::Kind::noChecks)));
    EXPECT_EQ(panel.missedCoaching()->notEvaluatedTone(), int(designkit::CalloutTone::warning));

    environment.setSummary(summaryOf({goals, urgency}, std::nullopt, true));
    EXPECT_TRUE(panel.missedCoaching()->showsSingleTrackNotice());
    // -1 stands for no tone at all, used when the evaluation did take place. It lies outside the
    // tones that the other cases return.
    EXPECT_EQ(panel.missedCoaching()->notEvaluatedTone(), -1);
    EXPECT_EQ(panel.missedCoaching()->missedNextTextNow(),
              text("mac.copilot.missed.next %@",
                   copilotKeyShortLabel(CopilotKey::goals) + QStringLiteral(", ")
                       + copilotKeyShortLabel(CopilotKey::urgency)));
    EXPECT_EQ(panel.missedCoaching()->missedDetailText(), text("mac.copilot.missed.detail %lld", 2));
    {
        SCOPED_TRACE("the topics as the in-call checklist lists them, without ask buttons");
        const QVariantList rows = panel.missedCoaching()->missedChecklist()->rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toMap().value(QStringLiteral("label")).toString(), copilotKeyLabel(CopilotKey::goals));
        EXPECT_EQ(rows[1].toMap().value(QStringLiteral("label")).toString(), copilotKeyLabel(CopilotKey::urgency));
        for (const QVariant& row : rows) {
            EXPECT_FALSE(row.toMap().value(QStringLiteral("showsAsk")).toBool());
            EXPECT_FALSE(row.toMap().value(QStringLiteral("fromCRM")).toBool());
        }
        EXPECT_FALSE(panel.missedCoaching()->missedChecklist()->compact());
    }
    // Called statically with budget in the middle of the list, so the result cannot depend on it
    // being first or last. Without budget the line joins the short labels in the order given, as
    // checked above.
    EXPECT_EQ(MissedCoachingCardModel::missedNextText({goals, budget, urgency}), text("mac.copilot.missed.next.budget"))
        << "budget anywhere gives the budget line";

    // Follow-up: the deal's page on the meeting's backend.
    meeting->setRemoteOrigin(environment.pair.legacy.toString());
    EXPECT_EQ(panel.missedCoaching()->followUpHelp(), text("mac.copilot.missed.prepareFollowUp.deal"));
    panel.missedCoaching()->prepareFollowUp();
    ASSERT_EQ(environment.opened.size(), 1);
    EXPECT_EQ(environment.opened.first().toString(QUrl::FullyEncoded),
              QStringLiteral("https://crm.example/deals/deal%209"));
    EXPECT_EQ(environment.libraryRaises, 0);

    // On a backend that cannot be told, or without a deal: the meeting in the library.
    meeting->setRemoteOrigin(QStringLiteral("https://altro.example"));
    // The deal is still linked, but no address can be built for an unknown origin. The count of
    // opened pages stays at one, and the meeting is selected in the library and the library raised
    // instead.
    panel.missedCoaching()->prepareFollowUp();
    EXPECT_EQ(environment.opened.size(), 1);
    EXPECT_EQ(navigation.selectedMeetingID(), meeting->id());
    EXPECT_EQ(environment.libraryRaises, 1);
    meeting->setLinkedDealID(std::nullopt);
    EXPECT_EQ(panel.missedCoaching()->followUpHelp(), text("mac.copilot.missed.prepareFollowUp.meeting"));
}

// The block is asked for with the meeting's id and whether a move may be proposed. Asking again on
// every change would replace it while in use, so a new request is due only when one of the two
// differs.
TEST_F(FinishedPanelTest, TheCallOutcomeBlockIsMadeAgainOnlyForAnotherMeetingOrMoveRule)
{
    auto meeting = finishedMeeting();
    auto& panel = show(meeting);
    using Request = std::pair<QString, bool>;
    EXPECT_EQ(environment.callOutcomeRequests, (QList<Request>{{meeting->id(), true}}));
    EXPECT_EQ(panel.callOutcome(), nullptr) << "the environment made none";

    // Both steps reach the panel and turn its card into the offline one, yet neither touches the
    // id or the move rule, so the single request made at the start remains.
    environment.setOffline(true);
    meeting->setDeliveryState(DeliveryState::failed);
    EXPECT_EQ(environment.callOutcomeRequests.size(), 1) << "kept while only the delivery moves";

    environment.onSelectedBackend = false;
    // The field was written directly, so the signal is sent by hand; without it the panel would
    // have no occasion to compare the rule again.
    Q_EMIT environment.connectivityChanged();
    EXPECT_EQ(environment.callOutcomeRequests.last(), Request(meeting->id(), false));

    auto other = library::StoredMeeting::make(QStringLiteral("other"), QStringLiteral("Altra"), Date{1'760'000'500},
                                              QStringLiteral("it"), QStringLiteral("kp_ada"));
    panel.setMeeting(other);
    EXPECT_EQ(environment.callOutcomeRequests.last(), Request(QStringLiteral("other"), false));
    // One for the start, one for the changed rule and one for the other meeting. The total also
    // rules out a repeated request hidden behind the last one.
    EXPECT_EQ(environment.callOutcomeRequests.size(), 3);
}

TEST_F(FinishedPanelTest, DoneClosesTheMeetingAndThePanel)
{
    auto& panel = show(finishedMeeting());
    panel.done();
    EXPECT_EQ(environment.closes, 0) << "not while the button that asked is still handling its click";
    // Closing is queued by done() and runs only when events are processed. Closing at once could
    // destroy the button in the middle of its own click.
    QCoreApplication::processEvents();
    EXPECT_EQ(environment.closes, 1);
    EXPECT_TRUE(panel.proposesMove());
    environment.onSelectedBackend = false;
    EXPECT_FALSE(panel.proposesMove());
}

// Runs without the fixture, so it loads the texts itself and sets the default locale, which the
// expected start time reads through QLocale().
TEST(FinishedMeetingHeader, TheSummaryLine)
{
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
    const document_tests::DocumentLocale locale(QLocale::Italian);
    auto meeting = finishedMeeting();
    FinishedMeetingHeaderModel header;
    header.setMeeting(meeting);
    EXPECT_EQ(header.durationText(), QStringLiteral("00:00"));
    EXPECT_FALSE(header.showsNotes());
    EXPECT_FALSE(header.showsAttendees());
    // The expected text is computed from the same instant in local time, so the test holds in any
    // time zone. The instant falls in 2025, which is why finding that year would betray a date.
    EXPECT_EQ(header.startTimeText(),
              QLocale().toString(meeting->startedAt().toQDateTime().toLocalTime().time(), QLocale::ShortFormat));
    EXPECT_FALSE(header.startTimeText().contains(QStringLiteral("2025"))) << "no date";

    int changed = 0;
    QObject::connect(&header, &FinishedMeetingHeaderModel::changed, [&] { ++changed; });
    meeting->setDurationSeconds(3700);
    // 3700 seconds are 61 minutes and 40 seconds, so the minutes simply pass 59. A meeting without
    // a duration reads 00:00.
    EXPECT_EQ(header.durationText(), QStringLiteral("61:40")) << "minutes are not carried into hours";
    meeting->setNotes({note(QStringLiteral("Uno"), 3), note(QStringLiteral("Due"), 9)});
    EXPECT_TRUE(header.showsNotes());
    EXPECT_EQ(header.notesText(), text("mac.menubar.notesCount %lld", 2));
    // One change for the duration and one for the notes. It is a lower bound, so a further signal
    // along the way does not break the test.
    EXPECT_GE(changed, 2) << "a note added while the panel is open shows at once";

    QList<meeting::MeetingAttendee> attendees(3);
    attendees[0].name = QStringLiteral("Ada Neri");
    // The user's own entry is marked but still counts: the number is 3 and the names include it,
    // in the order of the list.
    attendees[0].isSelf = true;
    attendees[1].name = QStringLiteral("Mario Rossi");
    attendees[2].name = QStringLiteral("Giulia Bianchi");
    meeting->setAttendees(attendees);
    EXPECT_EQ(header.attendeesText(), QStringLiteral("3"));
    EXPECT_EQ(header.attendeeNames(), QStringLiteral("Ada Neri, Mario Rossi, Giulia Bianchi"));
    meeting->setAttendees({attendees[1]});
    EXPECT_EQ(header.attendeeNames(), QStringLiteral("Mario Rossi"));
}

} // namespace
} // namespace talvo::desk::finished_tests
