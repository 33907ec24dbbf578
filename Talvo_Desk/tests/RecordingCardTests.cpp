// The card of the meeting being recorded: the live line cut on character
// boundaries (an emoji is never split), the coach's signal over its nine
// rules, what the card reads of the session (clock, badge, notes, guard,
// live line, the transcript button), its buttons (the given finish or the
// environment's stop, returning at once; the focus panel only while
// recording), and the card drawn offscreen in both languages and schemes,
// recording and closing (saved as screenshots).

#include "LiveTranscriptDoubles.h"
#include "MeetingDocumentTestSupport.h"
#include "RecordingCardDoubles.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QQuickItem>

#include <string_view>

#include <gtest/gtest.h>

namespace talvo::desk::recording_card_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using coach::CopilotItem;
using coach::CopilotKey;
using coach::CopilotObjectionType;
using coach::CopilotStatus;
using coach::CopilotUnavailableReason;
using Phase = RecordingPhase;
using testing::ScriptedLiveSession;
using testing::ScriptedRecordingCardEnvironment;

// Adds the unit whole each time, so a character made of several code points stays in one piece. A
// count of zero or less gives an empty string.
QString repeatedText(const QString& unit, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

// The rule has a limit of 120 characters. A longer line keeps its last 120, then drops everything
// up to and including the first space of that tail, so that it begins with a whole word. The
// ellipsis and its space come on top, so a line without spaces ends up with 122 characters.
TEST(RecordingCardLiveLineTest, LongLinesKeepTheirEndFromAWordOnCharacterBoundaries)
{
    // In a `QString` this one character takes 8 code units: two for each of the three faces and
    // one for each of the two joiners. A cut made by index could land inside it.
    const QString family = QStringLiteral("👨‍👩‍👧"); // one character of five code points
    const QString a120 = repeatedText(QStringLiteral("a"), 120);
    // 3 + 118 = 121 characters, one too many. The last 120 are `y`, the space and the 118 letters;
    // what follows the first space is the 118 letters alone.
    const QString word121 = QStringLiteral("xy ") + repeatedText(QStringLiteral("b"), 118); // 121 characters
    const QString noSpace200 = repeatedText(QStringLiteral("c"), 200);
    // 130 characters: ten letters, then a family emoji and a space repeated; the cut falls
    // right after an emoji, and the first space of the tail comes after the next one.
    const QString emojis = repeatedText(QStringLiteral("d"), 10) + repeatedText(family + QStringLiteral(" "), 60);
    const QString ellipsis = QStringLiteral("… ");
    struct Case {
        const char* name;
        QString input;
        QString expected;
    } cases[] = {
        {"120 characters stay whole", a120, a120},
        {"121 characters: the tail after its first space", word121, ellipsis + repeatedText(QStringLiteral("b"), 118)},
        {"200 without a space: the last 120", noSpace200, ellipsis + repeatedText(QStringLiteral("c"), 120)},
        {"emoji never cut", emojis, ellipsis + repeatedText(family + QStringLiteral(" "), 59)},
        {"a short line", QStringLiteral("Buongiorno"), QStringLiteral("Buongiorno")},
    };
    // In the emoji case 10 + 60 x 2 = 130 characters lose their first ten, the letters. The tail
    // then starts with an emoji, goes on after the first space, and 59 of the 60 pairs are left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordingcard::liveLineText(c.input), c.expected);
    }
}

// The starting point of the coach's tests: switched on, an answer received and every topic
// covered. Left alone it gives the "all covered" signal, so whatever else a test sees comes from
// its own change.
coach::CopilotState engagedCoach()
{
    coach::CopilotState state(true);
    state.hasResponse = true;
    state.items = CopilotItem::initialChecklist();
    for (CopilotItem& item : state.items)
        item.status = CopilotStatus::covered;
    return state;
}

// The order of the rules is what counts here. Several cases make more than one rule true at once,
// and the expected signal names the one that must win.
TEST(RecordingCardSignalTest, TheFirstRuleThatAppliesGivesTheSignal)
{
    // Set before anything else, because the expected texts below are read while the table is being
    // built. With a later switch of language they would no longer match.
    const document_tests::DocumentLocale locale(QLocale::Italian);
    coach::CopilotObjection objection;
    objection.type = CopilotObjectionType::price;
    struct Case {
        const char* name;
        std::function<void(CopilotSignalReading&)> set;
        std::optional<CopilotSignal> expected;
    };
    const std::optional<CopilotSignal> none;
    const CopilotSignal stopped{text("mac.copilot.signal.stopped"), QStringLiteral("pause.circle")};
    const CopilotSignal paused{text("mac.copilot.signal.paused"), QStringLiteral("pause.circle")};
    const Case cases[] = {
        {"recording without live transcription stops the coach even with an objection",
         [&](CopilotSignalReading& r) {
             // Two rules hold together: the recording has no live transcription and there is an
             // objection to show. The stop comes first, so the objection must not appear.
             r.recording = true;
             r.liveTranscribing = false;
             r.state.objection = objection;
         },
         stopped},
        {"stopped for the account change", [](CopilotSignalReading& r) { r.stoppedForAccountChange = true; }, stopped},
        {"no speech model: rule 1 does not apply",
         [](CopilotSignalReading& r) {
             // The same recording without live transcription, but on a machine that cannot have
             // it. That is not a stop, so the reading falls through to the topics, all of them
             // covered.
             r.canTranscribeLive = false;
             r.recording = true;
             r.liveTranscribing = false;
         },
         CopilotSignal{text("mac.copilot.signal.allCovered"), QStringLiteral("checkmark.circle")}},
        {"an objection while ready", [&](CopilotSignalReading& r) { r.state.objection = objection; },
         CopilotSignal{text("mac.copilot.objection.title %@", copilotObjectionTypeLabel(CopilotObjectionType::price)),
                       QStringLiteral("exclamationmark.bubble")}},
        {"server unavailable",
         [](CopilotSignalReading& r) { r.state.unavailableReason = CopilotUnavailableReason::serverUnavailable; },
         paused},
        {"unavailable for another reason",
         [](CopilotSignalReading& r) { r.state.unavailableReason = CopilotUnavailableReason::dealExcluded; }, none},
        {"ready with two topics open",
         [](CopilotSignalReading& r) {
             // A topic still missing and one covered in part both count as open, which gives 2.
             r.state.items[0].status = CopilotStatus::missing;
             r.state.items[1].status = CopilotStatus::partial;
         },
         CopilotSignal{text("mac.copilot.signal.missing %lld", 2), QStringLiteral("sparkles")}},
        {"ready, all covered", [](CopilotSignalReading&) {},
         CopilotSignal{text("mac.copilot.signal.allCovered"), QStringLiteral("checkmark.circle")}},
        {"paused by an error",
         [](CopilotSignalReading& r) { r.state.error = coach::CopilotServiceError::rejected(500); }, paused},
        {"off",
         [](CopilotSignalReading& r) {
             // Switched off comes before every other rule: even the stop for the account change,
             // which alone gives the pause sign, must show nothing.
             r.state.isEnabled = false;
             r.stoppedForAccountChange = true;
         },
         none},
        {"listening", [](CopilotSignalReading& r) { r.state.hasResponse = false; },
         CopilotSignal{text("mac.copilot.signal.listening"), QStringLiteral("sparkles")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotSignalReading reading;
        // Each case starts from a new reading with a recording and live transcription both
        // running; `set` then changes only what its rule is about, so no case depends on the one
        // before it.
        reading.state = engagedCoach();
        reading.recording = true;
        reading.liveTranscribing = true;
        c.set(reading);
        EXPECT_EQ(recordingcard::copilotSignal(reading), c.expected);
    }
}

// The card under test is real; the session and the live transcript behind it are scripted. A test
// changes their fields or calls their setters, then reads the card's properties.
class RecordingCardTest : public ::testing::Test {
protected:
    void SetUp() override { environment.copilot = engagedCoach(); }

    // Puts a new card in the place of the last one. A reference from an earlier call is no longer
    // valid after this, and neither is a page still bound to that card.
    RecordingInProgressCardModel& makeCard(RecordingInProgressCardModel::Options options = {})
    {
        card = std::make_unique<RecordingInProgressCardModel>(environment, live, std::move(options), clock);
        return *card;
    }

    // The order of these members matters. `live` is built from `clock`, and members are destroyed
    // from the last to the first, so `card` goes before the environment, the transcript and the
    // clock it was given.
    tt::TestClock clock;
    ScriptedLiveSession live{clock};
    ScriptedRecordingCardEnvironment environment;
    std::unique_ptr<RecordingInProgressCardModel> card;
};

// Goes through a whole recording with one card: no start time yet, the running clock, the warning,
// the live line, its loss, the closing and the end. The steps build on each other, so their order
// has to stay.
TEST_F(RecordingCardTest, ReadsTheSessionAsItChanges)
{
    const document_tests::DocumentLocale locale(QLocale::Italian);
    RecordingInProgressCardModel& model = makeCard();
    EXPECT_TRUE(model.isShown());
    EXPECT_EQ(model.clockText(), QStringLiteral("00:00")) << "no start reads 00:00";
    EXPECT_EQ(model.notesText(), text("mac.menubar.notesCount %lld", 0));
    EXPECT_EQ(model.badgeText(), text("mac.menubar.liveTranscription"));

    // 61 minutes and 4 seconds ago; after one more second the clock must read 61:05. Minutes go on
    // past 59, with no hours.
    environment.started = clock.now().addingSeconds(-(61 * 60 + 4));
    int ticks = 0;
    QObject::connect(&model, &RecordingInProgressCardModel::clockChanged, [&ticks] { ++ticks; });
    clock.advance(1s);
    EXPECT_EQ(ticks, 1) << "the clock ticks once a second";
    EXPECT_EQ(model.clockText(), QStringLiteral("61:05"));

    // The guard's time shows only with its warning.
    environment.guard = capture::RecordingGuardStatus{};
    // Set straight in the double with no signal sent, and still seen by the next check: the card
    // reads the guard anew each time it is asked. 600 seconds are left, but without the warning
    // the text stays empty.
    environment.guard->remaining = 600;
    EXPECT_TRUE(model.remainingText().isEmpty());
    environment.guard->isWarning = true;
    EXPECT_EQ(model.remainingText(),
              text("mac.menubar.remaining %@", capture::RecordingGuardStatus::durationText(600)));

    // The live line: the last final turn, "you" for the microphone.
    EXPECT_FALSE(model.showsLiveLine()) << "no final turn yet";
    // The last turn holds a final part and a part still being recognised. Only the final one,
    // "Perfetto", may reach the line.
    live.setTurns({testing::otherTurn(QStringLiteral("t1"), 0, QStringLiteral("Il budget è approvato")),
                   testing::ownTurn(QStringLiteral("t2"), 3, QStringLiteral("Perfetto"), QStringLiteral("e poi"))});
    EXPECT_TRUE(model.showsLiveLine());
    EXPECT_EQ(model.liveSpeaker(), text("mac.live.you"));
    EXPECT_EQ(model.liveText(), QStringLiteral("Perfetto"));
    // With the microphone's turn gone, the last final turn is the other person's, so the line
    // shows a name in place of "you".
    live.setTurns({testing::otherTurn(QStringLiteral("t1"), 0, QStringLiteral("Il budget è approvato"))});
    EXPECT_EQ(model.liveSpeaker(), QStringLiteral("Giulia"));
    EXPECT_TRUE(model.showsTranscriptButton());

    // Without live transcription: neither the line nor the button.
    live.setLive(false);
    EXPECT_FALSE(model.showsLiveLine());
    EXPECT_FALSE(model.showsTranscriptButton());
    EXPECT_EQ(model.badgeText(), text("mac.recording.badge"));

    // Closing: the badge says so and the clock stops.
    environment.setPhase(Phase::finishing);
    EXPECT_TRUE(model.isFinishing());
    EXPECT_EQ(model.badgeText(), text("mac.library.recording.closing"));
    // Back to zero, so that the three seconds that follow count only ticks sent while closing.
    ticks = 0;
    clock.advance(3s);
    EXPECT_EQ(ticks, 0) << "no clock while the recording closes";
    environment.setPhase(Phase::idle);
    EXPECT_FALSE(model.isShown());
}

// The card has parts its owner can leave out. The live line is tested with a final turn ready to
// be shown, so its absence comes from the option and not from a lack of text.
TEST_F(RecordingCardTest, TheTrayCardShowsNoLiveLineAndItsSignalAsTheSettingSays)
{
    live.setTurns({testing::otherTurn(QStringLiteral("t1"), 0, QStringLiteral("Il budget è approvato"))});
    // The options go by position: the finish action, left empty here, then whether the coach's
    // signal shows, then whether the live parts do.
    RecordingInProgressCardModel& model = makeCard({{}, false, false});
    EXPECT_FALSE(model.showsLiveLine());
    EXPECT_FALSE(model.showsTranscriptButton());
    EXPECT_FALSE(model.showsCopilotSignal());
    int changes = 0;
    QObject::connect(&model, &RecordingInProgressCardModel::copilotChanged, [&changes] { ++changes; });
    // The setting can change while the card is up: the same card must start to show the signal and
    // announce it exactly once.
    model.setShowsCopilotSignal(true);
    EXPECT_TRUE(model.showsCopilotSignal());
    EXPECT_EQ(changes, 1);
}

// The button's action is a coroutine that the card starts but does not wait for; `finishDone()`
// tells when it has ended.
TEST_F(RecordingCardTest, FinishReturnsAtOnceAndRunsTheGivenActionOrTheStop)
{
    // Without an action: the environment's stop.
    {
        RecordingInProgressCardModel& model = makeCard();
        model.finishRecording();
        // Checked with no wait. The double counts the stop and moves to `finishing` before its
        // first suspension, so both show as soon as the call returns.
        EXPECT_EQ(environment.stops, 1);
        EXPECT_TRUE(model.isFinishing()) << "the button returned while the stop runs";
        EXPECT_FALSE(model.finishDone().isFinished());
        model.finishRecording();
        EXPECT_EQ(environment.stops, 1) << "no second stop while closing";
        // Only now does the stop go on: the phase turns to `idle`, the card hides and
        // `finishDone()` is marked finished.
        environment.stopRelease.markFinished();
        ASSERT_TRUE(tt::waitUntil([&model] { return model.finishDone().isFinished(); }));
        EXPECT_FALSE(model.isShown());
    }
    // With an action: only the action.
    environment.currentPhase = Phase::recording;
    int actions = 0;
    RecordingInProgressCardModel::Options options;
    // This action leaves the session alone, so the environment's count of stops staying at 1 shows
    // that the card did not call both.
    options.finish = [&actions]() -> QCoro::Task<> {
        ++actions;
        co_return;
    };
    RecordingInProgressCardModel& model = makeCard(std::move(options));
    model.finishRecording();
    ASSERT_TRUE(tt::waitUntil([&model] { return model.finishDone().isFinished(); }));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(environment.stops, 1);
}

TEST_F(RecordingCardTest, TheFocusPanelOpensOnlyWhileRecording)
{
    RecordingInProgressCardModel& model = makeCard();
    model.openTranscript();
    model.openNotes();
    EXPECT_EQ(environment.focusPanels, 1);
    EXPECT_EQ(environment.notePanels, 1);
    // Together with `recording`, checked above, these are the phases in which the transcript
    // button can be pressed late, for example just as the stop begins. The call must then do
    // nothing at all.
    for (const Phase phase : {Phase::finishing, Phase::idle, Phase::starting}) {
        environment.setPhase(phase);
        model.openTranscript();
    }
    EXPECT_EQ(environment.focusPanels, 1) << "nothing unless recording";
}

// The card keeps an empty place for a part that may still come, so that its arrival does not push
// the buttons. The place is given up only when the part cannot come: no speech model, a reason why
// live transcription is unavailable, the coach off, or an option that leaves the part out.
TEST_F(RecordingCardTest, TheLiveAndCoachPlacesAreKeptWhileTheirPartsMayCome)
{
    struct Case {
        const char* name;
        std::function<void()> set;
        RecordingInProgressCardModel::Options options;
        bool livePlaces;
        bool coachPlace;
    };
    const RecordingInProgressCardModel::Options library;
    // The two ways the card is used: the library's shows everything, while the tray's keeps the
    // coach's signal and leaves the live parts out.
    const RecordingInProgressCardModel::Options tray{{}, true, false};
    // The second and third cases differ only in the reason. Live transcription that is merely not
    // running yet keeps its place; one that has said why it is unavailable does not.
    const Case cases[] = {
        {"live transcription runs", [] {}, library, true, true},
        {"live transcription still to start", [this] { live.setLive(false); }, library, true, true},
        {"no speech model for the meeting's language",
         [this] { live.setLive(false, LiveUnavailableReason::notSupported); }, library, false, true},
        {"the model failed to start", [this] { live.setLive(false, LiveUnavailableReason::modelUnavailable); }, library,
         false, true},
        {"no speech model on this machine",
         [this] {
             environment.liveCapable = false;
             live.setLive(false);
         },
         library, false, true},
        {"the coach is off", [this] { environment.copilot.isEnabled = false; }, library, true, false},
        {"the coach has nothing to say: its place stays",
         [this] { environment.copilot.unavailableReason = CopilotUnavailableReason::dealExcluded; }, library, true,
         true},
        {"the tray's card shows no live parts", [] {}, tray, false, true},
        {"the tray's card without the coach's line", [] {}, {{}, false, false}, false, false},
        {"idle", [this] { environment.setPhase(Phase::idle); }, library, false, false},
    };
    // The doubles are shared by all the cases, so each round first puts back whatever a case may
    // change. The change comes after the card is made, so a card already up has to follow it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.currentPhase = Phase::recording;
        environment.liveCapable = true;
        environment.copilot = engagedCoach();
        live.setLive(true);
        RecordingInProgressCardModel& model = makeCard(c.options);
        c.set();
        EXPECT_EQ(model.keepsLivePlaces(), c.livePlaces);
        EXPECT_EQ(model.keepsCopilotPlace(), c.coachPlace);
    }
}

// A button that has just appeared or moved ignores the pointer for `finishSettle`, so that a press
// meant for something else does not end the recording. This test covers the card's own timing; the
// tests with a page cover real presses.
TEST_F(RecordingCardTest, TheFinishButtonTakesThePointerOnceItHasStoodStill)
{
    // Starts idle, so that the appearing of the card happens within the test. Until then the
    // button counts as settled.
    environment.currentPhase = Phase::idle;
    RecordingInProgressCardModel& model = makeCard();
    EXPECT_TRUE(model.finishTakesPointer());
    int changes = 0;
    QObject::connect(&model, &RecordingInProgressCardModel::finishTakesPointerChanged, [&changes] { ++changes; });
    // The card appears.
    environment.setPhase(Phase::recording);
    EXPECT_FALSE(model.finishTakesPointer());
    clock.advance(RecordingInProgressCardModel::finishSettle - 1ms);
    EXPECT_FALSE(model.finishTakesPointer());
    clock.advance(1ms);
    EXPECT_TRUE(model.finishTakesPointer());
    // One change when the card appeared and one when the wait was over; nothing in between.
    EXPECT_EQ(changes, 2);
    // Each move starts the wait again.
    model.finishMoved();
    // Half a wait, a second move, then another half. A full wait has passed since the first move
    // but only half since the second, so the button must still refuse; the third half completes
    // it.
    clock.advance(RecordingInProgressCardModel::finishSettle / 2);
    model.finishMoved();
    clock.advance(RecordingInProgressCardModel::finishSettle / 2);
    EXPECT_FALSE(model.finishTakesPointer()) << "moved again half-way";
    clock.advance(RecordingInProgressCardModel::finishSettle / 2);
    EXPECT_TRUE(model.finishTakesPointer());
    // A session that stays shown does not count as appearing again.
    environment.setPhase(Phase::finishing);
    EXPECT_TRUE(model.finishTakesPointer());
}

// The smallest page that can hold the card, 300 wide with a margin of 12 on each side, which
// leaves 276 for the card. `steady` stands for the wish for less motion. The properties are
// required, so whoever loads the page must give all three.
const QByteArray recordingCardPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property bool dark
    required property bool steady
    required property RecordingInProgressCardModel model

    width: 300
    height: 520
    color: ViewAppearance.palette.color(AppPalette.nightBackground)
    ViewAppearance.scheme: page.dark ? Appearance.Dark : Appearance.Light
    ViewAppearance.reduceMotion: page.steady

    RecordingCardSlot {
        objectName: "slot"
        x: 12
        y: 12
        width: page.width - 24
        card: page.model
    }
}
)";

// Adds a real page to the scripted session. The harness is local to each test, so it goes before
// the card, the clock and the appearance, which belong to the fixture.
class RecordingCardViewsTest : public RecordingCardTest {
protected:
    // The card of `model` on its page, in the harness's window.
    bool show(tt::ViewHarness& view, RecordingInProgressCardModel& model, bool dark, bool steady)
    {
        // Done before the page is loaded, because its imports need the views. The clock joined
        // next is the one the card runs on: `view.advance` then moves both the animations and the
        // card's own waits.
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        return view.loadData(recordingCardPage,
                             {{QStringLiteral("model"), QVariant::fromValue(&model)},
                              {QStringLiteral("dark"), dark},
                              {QStringLiteral("steady"), steady}});
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

// The state is chosen so that every optional part of the card shows at once, the tightest case for
// the layout. Each round then takes the same card from recording through closing to gone.
TEST_F(RecordingCardViewsTest, TheCardRecordingAndClosingInEveryLanguageAndScheme)
{
    environment.notes = 3;
    environment.guard = capture::RecordingGuardStatus{};
    environment.guard->remaining = 540;
    environment.guard->isWarning = true;
    environment.copilot.items[0].status = CopilotStatus::missing;
    live.systemMissing = true;
    live.setTurns({testing::otherTurn(
        QStringLiteral("t1"), 0,
        QStringLiteral("Per noi il punto è la tempistica: se firmiamo entro marzo riusciamo a partire con il "
                       "primo gruppo già ad aprile, altrimenti slitta tutto a dopo l'estate 🙂"))});
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("recording-card").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // 754 seconds are 12 minutes and 34 seconds. The 600 ms that pass before the check do not
        // reach the next second, so the clock still reads 12:34.
        environment.started = clock.now().addingSeconds(-754);
        environment.setPhase(Phase::recording);
        RecordingInProgressCardModel& model = makeCard();
        // Held by a pointer so that it can be destroyed at a chosen point, before the doubles are
        // reset and before the next round replaces the card its page is bound to.
        auto owned = std::make_unique<tt::ViewHarness>(QSize(300, 520));
        tt::ViewHarness& view = *owned;
        ASSERT_TRUE(show(view, model, variant.dark, false));
        view.advance(600ms);
        EXPECT_EQ(view.textOf(QStringLiteral("recordingCard.clock")), QStringLiteral("12:34"));
        for (const char* name : {"recordingCard.liveLine", "recordingCard.onlyMic", "recordingCard.remaining",
                                 "recordingCard.copilot", "recordingCard.transcript"})
            EXPECT_TRUE(view.require(QString::fromLatin1(name))->isVisible()) << name;
        // Nothing runs past the card.
        QQuickItem* transcript = view.require(QStringLiteral("recordingCard.transcript"));
        // The page's margin and an equal space inside the card leave 300 - 24 = 276 for the
        // button's right edge; half a pixel is allowed for rounding.
        EXPECT_LE(transcript->mapToScene(QPointF(transcript->width(), 0)).x(), 300.0 - 12 - 12 + 0.5);
        // Each button's symbol before its text, the text whole.
        const std::pair<const char*, const char*> symbols[] = {{"recordingCard.finish", "stop.fill"},
                                                               {"recordingCard.notesButton", "square.and.pencil"},
                                                               {"recordingCard.transcript", "waveform"}};
        for (const auto& [button, symbol] : symbols) {
            EXPECT_EQ(view_pages::buttonSymbol(view, QString::fromLatin1(button)), QString::fromLatin1(symbol))
                << button;
            EXPECT_FALSE(
                view.require(QString::fromLatin1(button) + QStringLiteral(".label"))->property("truncated").toBool())
                << button;
        }
        EXPECT_FALSE(view.saveScreenshot(variant.name("recording-card")).isEmpty());

        view.click(view.require(QStringLiteral("recordingCard.transcript")));
        EXPECT_EQ(environment.focusPanels, 1);
        // Counted anew in each round, as the doubles are the same for all variants.
        environment.focusPanels = 0;
        view.click(view.require(QStringLiteral("recordingCard.finish")));
        // The stop is now pending, which holds the card in its closing look long enough to be
        // checked and saved as a picture.
        EXPECT_EQ(environment.stops, 1);
        view.advance(100ms);
        EXPECT_TRUE(view.require(QStringLiteral("recordingCard.spinner"))->isVisible());
        EXPECT_FALSE(view.require(QStringLiteral("recordingCard.clock"))->isVisible());
        for (const char* name : {"recordingCard.finish", "recordingCard.notesButton", "recordingCard.transcript"})
            EXPECT_FALSE(view.require(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_FALSE(view.saveScreenshot(variant.name("recording-card-closing")).isEmpty());
        environment.stopRelease.markFinished();
        ASSERT_TRUE(tt::waitUntil([&model] { return model.finishDone().isFinished(); }));
        view.advance(1000ms);
        EXPECT_FALSE(view.require(QStringLiteral("slot"))->isVisible()) << "the card goes once the session is idle";
        view.checkNoWarnings();
        owned.reset();
        environment.stops = 0;
        // A completion stays finished once marked. Without a new one the next variant's stop would
        // end at once, and its closing look would never be seen.
        environment.stopRelease = WorkCompletion();
    }
}

// Where an item stands in the window.
QRectF placeOf(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The same written out, as a failure shows it.
QString placeText(QQuickItem* item)
{
    // Position and size as one string, so that a single comparison covers all four numbers and a
    // failure prints both places.
    const QRectF place = placeOf(item);
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// The first seconds of a recording, as the card fills in: live transcription
// starts, its first line comes, the coach speaks up and falls silent, the
// system audio turns out missing, the capture puts silence in a gap, a track
// stalls and comes back. None of it moves the buttons.
TEST_F(RecordingCardViewsTest, TheButtonsStayWhereTheyAreWhileTheCardFillsIn)
{
    // The call has just begun: live transcription is off and the coach has not answered yet.
    // Places for both are kept from the start, which is why the buttons need not move when they
    // fill.
    environment.started = clock.now();
    environment.copilot.hasResponse = false;
    const QString longLine = QStringLiteral("Per noi il punto è la tempistica: se firmiamo entro marzo riusciamo a "
                                            "partire con il primo gruppo già ad aprile");
    // `apply` makes the change, `part` names the item it concerns, and `partShown` says whether
    // that item must then be visible. This shows that the step really changed the card; buttons
    // standing still over an unchanged card would prove nothing.
    struct Step {
        const char* name;
        std::function<void()> apply;
        const char* part;
        bool partShown;
    };
    // The steps run in this order on one card, and each starts from what the one before it left.
    // The second notice, for example, comes while the microphone's is still there.
    const Step steps[] = {
        {"live transcription starts", [&] { live.setLive(true); }, "recordingCard.transcript", true},
        {"its first line", [&] { live.setTurns({testing::ownTurn(QStringLiteral("t1"), 0, QStringLiteral("Sì"))}); },
         "recordingCard.liveLine", true},
        {"a line of two rows", [&] { live.setTurns({testing::otherTurn(QStringLiteral("t2"), 3, longLine)}); },
         "recordingCard.liveLine", true},
        {"the coach has nothing to say",
         [&] {
             // The coach's state is a plain field of the double, so the signal has to be sent by
             // hand for the page to read it again. The same goes for the live status and the
             // capture health below.
             environment.copilot.unavailableReason = CopilotUnavailableReason::dealExcluded;
             Q_EMIT environment.copilotChanged();
         },
         "recordingCard.copilot", false},
        {"the coach speaks again",
         [&] {
             environment.copilot.unavailableReason.reset();
             Q_EMIT environment.copilotChanged();
         },
         "recordingCard.copilot", true},
        {"the system audio turns out missing",
         [&] {
             live.systemMissing = true;
             Q_EMIT live.liveStatusChanged();
         },
         "recordingCard.onlyMic", true},
        {"silence put in a gap of the microphone",
         [&] {
             live.health.microphone.isActive = true;
             live.health.microphone.insertedSilence = 2;
             Q_EMIT live.captureHealthChanged();
         },
         "health.recordingLine.0", true},
        {"the system track stalls too",
         [&] {
             live.health.system.isActive = true;
             live.health.system.stalledSince = clock.now();
             live.health.system.lostWrites = 3;
             Q_EMIT live.captureHealthChanged();
         },
         "health.recordingLine.2", true},
        {"the capture is whole again",
         [&] {
             live.health = {};
             Q_EMIT live.captureHealthChanged();
         },
         "health.banner", false},
    };
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("recording-card-starting").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // Puts back what the steps of the previous variant changed in the transcript. The coach
        // needs no such line, since the step in which it speaks again has already cleared its
        // reason.
        live.setLive(false);
        live.setTurns({});
        live.systemMissing = false;
        live.health = {};
        RecordingInProgressCardModel& model = makeCard();
        tt::ViewHarness view(QSize(300, 520));
        ASSERT_TRUE(show(view, model, variant.dark, false));
        view.advance(1000ms);
        EXPECT_FALSE(view.shown(QStringLiteral("recordingCard.transcript")));
        EXPECT_FALSE(view.shown(QStringLiteral("recordingCard.liveLine")));
        EXPECT_FALSE(view.saveScreenshot(variant.name("recording-card-starting")).isEmpty());
        QQuickItem* finish = view.require(QStringLiteral("recordingCard.finish"));
        QQuickItem* notes = view.require(QStringLiteral("recordingCard.notesButton"));
        // Taken after the first second, when the card has finished appearing. All the later steps
        // are compared with these two places, so a slow drift over several steps would show as
        // well.
        const QString finishAt = placeText(finish);
        const QString notesAt = placeText(notes);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.apply();
            view.advance(300ms);
            EXPECT_EQ(view.shown(QString::fromLatin1(step.part)), step.partShown);
            EXPECT_EQ(placeText(finish), finishAt);
            EXPECT_EQ(placeText(notes), notesAt);
            // The picture is tied to the step by its name, so a change of that name must be made
            // here too, or the picture is no longer taken.
            if (std::string_view(step.name) == "the system track stalls too") {
                EXPECT_FALSE(view.saveScreenshot(variant.name("recording-card-notices")).isEmpty());
            }
        }
        // Each move would have started the wait again, so a button that takes the pointer here
        // confirms, by another way, that none happened.
        EXPECT_TRUE(model.finishTakesPointer()) << "the finish button never moved";
        EXPECT_FALSE(view.saveScreenshot(variant.name("recording-card-filled")).isEmpty());
        view.checkNoWarnings();
    }
}

// What the card keeps no place for (the coach's line, once the user turns
// the coach on in the middle of the call) still pushes the buttons down, and
// a card that appears pushes aside what the pointer was after: a press that
// comes at once was meant for what stood there before, and stops nothing.
// The keyboard presses the focused button wherever it stands.
TEST_F(RecordingCardViewsTest, AFinishButtonThatHasJustMovedTakesNoPressFromThePointer)
{
    const document_tests::DocumentLocale locale(QLocale::Italian);
    environment.started = clock.now();
    RecordingInProgressCardModel& model = makeCard();
    tt::ViewHarness view(QSize(300, 520));
    ASSERT_TRUE(show(view, model, true, false));
    view.advance(1000ms);
    // The constant is brought to milliseconds once, for the calls to `view.advance` below.
    const auto settle =
        std::chrono::duration_cast<std::chrono::milliseconds>(RecordingInProgressCardModel::finishSettle);
    QQuickItem* finish = view.require(QStringLiteral("recordingCard.finish"));
    QQuickItem* notes = view.require(QStringLiteral("recordingCard.notesButton"));
    // The coach is turned on or off: its line comes or goes, and the buttons move.
    environment.copilot.isEnabled = false;
    Q_EMIT environment.copilotChanged();
    view.advance(16ms);
    // Switches the coach on or off and tells whether the finish button moved. The line is off at
    // this point, so the first call brings it in and pushes the buttons down, and the second takes
    // it away again. The 16 ms give the page about one frame to lay itself out.
    const auto moveButtons = [&] {
        const QRectF before = placeOf(finish);
        environment.copilot.isEnabled = !environment.copilot.isEnabled;
        Q_EMIT environment.copilotChanged();
        view.advance(16ms);
        return placeOf(finish).top() != before.top();
    };

    // A press on the notes button, by its edge next to the finish button,
    // which slides under the pointer before the release.
    const QPointF byTheEdge = notes->mapToScene(QPointF(notes->width() / 2, 1));
    view.press(notes, QPointF(notes->width() / 2, 1));
    ASSERT_TRUE(moveButtons());
    // Without this the test would prove little: the finish button must really be under the pointer
    // when the press is let go.
    ASSERT_TRUE(placeOf(finish).contains(byTheEdge));
    // Released through the page's root at the remembered point. Given relative to the notes
    // button, the release would follow that button down instead of staying where the pointer is.
    view.release(view.root(), view.root()->mapFromScene(byTheEdge));
    EXPECT_EQ(environment.stops, 0) << "the press began on another button";

    // A press on the finish button as it arrives under the pointer.
    view.advance(settle);
    ASSERT_TRUE(moveButtons());
    view.click(finish);
    // The second press comes half a wait after the move, still too early. The refused presses do
    // not start the wait again: one more `settle` after this is enough for the next press to
    // count.
    view.advance(settle / 2);
    view.click(finish);
    EXPECT_EQ(environment.stops, 0) << "the button came to its place a moment ago";

    // Once it has stood still, the press stops the recording.
    view.advance(settle);
    view.click(finish);
    EXPECT_EQ(environment.stops, 1);
    environment.stopRelease.markFinished();
    ASSERT_TRUE(tt::waitUntil([&model] { return model.finishDone().isFinished(); }));

    // The next recording's card appears under the pointer: the same wait;
    // the keyboard presses the focused button at once.
    environment.stopRelease = WorkCompletion();
    environment.setPhase(Phase::recording);
    view.advance(16ms);
    view.click(finish);
    EXPECT_EQ(environment.stops, 1) << "the card has just appeared";
    // The key goes to whichever item has the focus, so a moving layout cannot send it to the wrong
    // button. That is why the wait applies to the pointer only, and the count rises although the
    // click just before was ignored.
    finish->forceActiveFocus(Qt::TabFocusReason);
    view.pressKey(Qt::Key_Space);
    EXPECT_EQ(environment.stops, 2);
    environment.stopRelease.markFinished();
    ASSERT_TRUE(tt::waitUntil([&model] { return model.finishDone().isFinished(); }));
    view.checkNoWarnings();
}

// The only test here that loads the page with `steady` on. It checks that appearing takes a single
// step, with the full height and opacity there at once.
TEST_F(RecordingCardViewsTest, WithLessMotionTheCardJustAppears)
{
    environment.currentPhase = Phase::idle;
    RecordingInProgressCardModel& model = makeCard();
    tt::ViewHarness view(QSize(300, 520));
    ASSERT_TRUE(show(view, model, true, true));
    view.advance(100ms);
    EXPECT_FALSE(view.require(QStringLiteral("slot"))->isVisible());
    environment.setPhase(Phase::recording);
    // About one frame. An animation would still be near its beginning after 16 ms, so full opacity
    // and a height above 100 can only mean that none ran.
    view.advance(16ms);
    QQuickItem* slot = view.require(QStringLiteral("slot"));
    EXPECT_TRUE(slot->isVisible());
    EXPECT_EQ(slot->opacity(), 1.0) << "no fade with less motion";
    EXPECT_GT(slot->height(), 100.0) << "no growing with less motion";
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::recording_card_tests
