// The copilot strip and its pane. The strip's decisions as tables over coach
// states (every mode, line, icon and header), the pane's pure pieces
// (evidence lines, deal names, focus lines), and the strip over the real
// coordinator against the fake coach routes and a real recording meeting
// session: enabling the coach, the sign-in, a missing speech model, the
// reactions of the expanded area and the pane, the deal proposal with a
// locked candidate, the stage card and objectives of a prepared deal, a
// suggestion and a confirmed objection from the service, and the ask pane's
// playbook answers.

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/tests/CoachNetworkFixture.h"
#include "Talvo_Desk/tests/MeetingDocumentTestSupport.h"
#include "Talvo_Desk/tests/MenuChecks.h"
#include "Talvo_Desk/tests/SessionDoubles.h"
#include "Talvo_Desk/tests/ViewPages.h"

#include "DesignKit/Appearance.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Copilot/MeetingSessionCopilotView.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityLinkTarget.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/InCall/CallObjectivesModel.h"
#include "Talvo_Desk/InCall/CallStageModel.h"
#include "Talvo_Desk/InCall/CopilotAskModel.h"
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"
#include "Talvo_Desk/InCall/CopilotDealRowModel.h"
#include "Talvo_Desk/InCall/CopilotObjectionCards.h"
#include "Talvo_Desk/InCall/CopilotPaneModel.h"
#include "Talvo_Desk/InCall/CopilotStripEnvironment.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

#include <gtest/gtest.h>

namespace talvo::desk::copilot_strip_tests {
namespace {

using namespace std::chrono_literals;
using coach::CopilotKey;
using coach::CopilotObjection;
using coach::CopilotObjectionType;
using coach::CopilotServiceError;
using coach::CopilotState;
using coach::CopilotStatus;
using coach::CopilotSuggestion;
using coach::CopilotSuggestionSource;
using coach::CopilotUnavailableReason;
using talvo::testing::FakeReply;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;
using Kind = CopilotStripMode::Kind;

// ---------------------------------------------------------------- the strip's rules

CopilotState enabledState()
{
    // The constructor's flag is the coach's on or off switch: CopilotState(false) is the off state
    // in the tables below. The checklist must be filled by hand here, because the lines about
    // missing topics are read from items.
    CopilotState state(true);
    state.items = coach::CopilotItem::initialChecklist();
    return state;
}

// Builds the whole input of the strip's rules from one state. By default the call records with a
// live transcript, so a table row passes a flag only when its case is about that flag. The clock
// is a fixed instant, not the wall clock, which lets the startup silence cases compute exact ends
// such as now plus 30 seconds.
CopilotStripReading readingOf(CopilotState state, bool recording = true, bool live = true)
{
    CopilotStripReading reading;
    reading.state = std::move(state);
    reading.recording = recording;
    reading.liveTranscribing = live;
    reading.now = Date{1'000'000};
    return reading;
}

// A suggestion's source matters as much as its key: a model source gives the line that names the
// topic, while a rule of kind nudge gives the line that repeats its words.
CopilotSuggestion suggestionOf(CopilotKey key, QString question, CopilotSuggestionSource source)
{
    CopilotSuggestion suggestion;
    suggestion.key = key;
    suggestion.question = std::move(question);
    suggestion.source = std::move(source);
    return suggestion;
}

// The default response is not empty, so a confirmed objection takes the status line that carries a
// question. Pass QString() to get the line with the type alone.
CopilotObjection objectionOf(CopilotObjectionType type, QString response = QStringLiteral("Rispetto a cosa?"))
{
    CopilotObjection objection;
    objection.type = type;
    objection.quote = QStringLiteral("Costa troppo");
    objection.response = std::move(response);
    return objection;
}

// The suspected form of an objection, before the service confirms it. It carries a question where
// the confirmed one carries a quote and a response, and its own question text keeps the two lines
// apart in a failed comparison.
CopilotState::ProvisionalObjection provisionalOf(CopilotObjectionType type)
{
    CopilotState::ProvisionalObjection provisional;
    provisional.type = type;
    provisional.question = QStringLiteral("Rispetto a quale budget?");
    return provisional;
}

// Checks the order in which the mode is decided: speech model first, then the account, then off,
// then what the state and the transcript say. Each row differs from an ordinary reading in just
// the fields its rule looks at.
TEST(CopilotStripRules, ModeFollowsTheCapabilityTheAccountAndThePhase)
{
    // An error inside an enabled state. The mode depends on which error it is: an unreachable
    // server gives paused, a rate limit gives rateLimited, and the other errors in the table give
    // rejected.
    auto paused = [](CopilotServiceError error) {
        CopilotState state = enabledState();
        state.error = error;
        return state;
    };
    // This sets the state's own unavailableReason, not an error. The reason then travels inside
    // the mode, whereas the same enum wrapped in a CopilotServiceError ends as paused or rejected.
    auto unavailable = [](CopilotUnavailableReason reason) {
        CopilotState state = enabledState();
        state.unavailableReason = reason;
        return state;
    };
    // hasResponse is the one difference between listening and ready: the plain enabled state
    // listens, this copy is ready.
    CopilotState answered = enabledState();
    answered.hasResponse = true;
    struct Case {
        const char* name;
        CopilotStripReading reading;
        CopilotStripMode expected;
    };
    // Two conditions hold at once, no working transcription and a changed account, so the row
    // proves which one wins. With only the first set it would say nothing about precedence.
    CopilotStripReading noModel = readingOf(answered);
    noModel.liveTranscriptionWorks = false;
    noModel.stoppedForAccount = true;
    // Starts from a coach that is off, so the expected stoppedForAccount also shows that the
    // account change is looked at before the off switch.
    CopilotStripReading accountChanged = readingOf(CopilotState(false));
    accountChanged.stoppedForAccount = true;
    // The rows without a live transcript come in pairs on purpose: while recording it gives
    // liveOff, with or without a first response, but with recording false the same missing
    // transcript leaves the mode at listening.
    const QList<Case> cases = {
        {"no speech model wins over everything", noModel,
         CopilotStripMode::unavailable(CopilotUnavailableReason::needsMacOS26)},
        {"an account change wins over every phase", accountChanged, CopilotStripMode::of(Kind::stoppedForAccount)},
        {"off", readingOf(CopilotState(false)), CopilotStripMode::of(Kind::off)},
        {"listening", readingOf(enabledState()), CopilotStripMode::of(Kind::listening)},
        {"ready", readingOf(answered), CopilotStripMode::of(Kind::ready)},
        {"ready while recording without live transcript", readingOf(answered, true, false),
         CopilotStripMode::of(Kind::liveOff)},
        {"listening while recording without live transcript", readingOf(enabledState(), true, false),
         CopilotStripMode::of(Kind::liveOff)},
        {"not recording: no live transcript is no fault", readingOf(enabledState(), false, false),
         CopilotStripMode::of(Kind::listening)},
        {"server unavailable pauses",
         readingOf(paused(CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable))),
         CopilotStripMode::of(Kind::paused)},
        {"rate limited whatever the delay", readingOf(paused(CopilotServiceError::rateLimited(12))),
         CopilotStripMode::of(Kind::rateLimited)},
        {"another unavailability is a rejection",
         readingOf(paused(CopilotServiceError::unavailable(CopilotUnavailableReason::dealForbidden))),
         CopilotStripMode::of(Kind::rejected)},
        {"a refused call", readingOf(paused(CopilotServiceError::rejected(500))), CopilotStripMode::of(Kind::rejected)},
        {"an invalid answer", readingOf(paused(CopilotServiceError::of(CopilotServiceError::Kind::invalidResponse))),
         CopilotStripMode::of(Kind::rejected)},
        {"signed out", readingOf(unavailable(CopilotUnavailableReason::notSignedIn)),
         CopilotStripMode::unavailable(CopilotUnavailableReason::notSignedIn)},
    };
    // The case name is streamed into the failure message, since a table test otherwise reports the
    // same source line for every row.
    for (const Case& c : cases)
        EXPECT_EQ(copilotstrip::mode(c.reading), c.expected) << c.name;
}

// The rule goes by mode, and for unavailable modes by reason too: a missing speech model cannot
// expand, a missing sign-in can. A new mode kind has to be added to the list by hand to be
// covered.
TEST(CopilotStripRules, OnlyOffAndAMissingSpeechModelNeverExpand)
{
    EXPECT_FALSE(copilotstrip::canExpand(CopilotStripMode::of(Kind::off)));
    EXPECT_FALSE(copilotstrip::canExpand(CopilotStripMode::unavailable(CopilotUnavailableReason::needsMacOS26)));
    for (Kind kind : {Kind::liveOff, Kind::stoppedForAccount, Kind::paused, Kind::rateLimited, Kind::rejected,
                      Kind::listening, Kind::ready})
        EXPECT_TRUE(copilotstrip::canExpand(CopilotStripMode::of(kind))) << int(kind);
    // Shows that unavailable as a kind does not block the area: the reason decides.
    EXPECT_TRUE(copilotstrip::canExpand(CopilotStripMode::unavailable(CopilotUnavailableReason::notSignedIn)));
}

// The status line is a chain of rules where the first that applies gives the text. Many rows
// therefore set two conditions at once, and the expected text tells which rule stands earlier in
// the chain.
TEST(CopilotStripRules, StatusLineTakesTheFirstRuleThatSpeaks)
{
    // The provisional line receives the type's label with its first letter raised, the confirmed
    // and resolved lines receive it unchanged. Only the first character is touched, so the rest of
    // a label of several words keeps its case.
    const QString price = copilotObjectionTypeLabel(CopilotObjectionType::price);
    const QString capitalPrice = price.left(1).toUpper() + price.mid(1);
    CopilotState ready = enabledState();
    ready.hasResponse = true;

    // Copies the ready state before each change, so rows cannot leak fields into one another. All
    // rows built this way already have a response and start in ready mode unless the change sets
    // an error.
    auto with = [&](auto change) {
        CopilotState state = ready;
        change(state);
        return state;
    };
    struct Case {
        const char* name;
        CopilotStripReading reading;
        QString expected;
    };
    // The resolved notice lives in the reading, not in the coach's state, so it has to be set
    // after readingOf.
    CopilotStripReading resolved = readingOf(ready);
    resolved.resolvedNotice = CopilotObjectionType::timing;
    // Built from the state without a response, because the on-request wording replaces the
    // listening line. A ready state would go on to the rules about topics.
    CopilotStripReading onRequest = readingOf(enabledState());
    onRequest.frequency = coach::CopilotFrequency::onRequestOnly;
    // Three rules could speak here: the gate, the queued objection and the silenced call. The
    // gate's line is expected, and the row after it drops the gate to show queued standing before
    // silenced.
    CopilotStripReading gate = readingOf(with([](CopilotState& s) {
        s.queued = CopilotState::Candidate(objectionOf(CopilotObjectionType::price));
        s.isSilencedForCall = true;
    }));
    gate.zefGateActive = true;
    // The silence ends 30 seconds after the reading's own now, so this reading lies inside it.
    CopilotStripReading startup = readingOf(ready);
    startup.state.startupSilenceUntil = startup.now.addingSeconds(30);
    // Moves now to exactly the end of the silence. The expected line is already the one about
    // missing topics, so the end instant does not belong to the silence: at second 29 the silence
    // speaks, at second 30 it no longer does.
    CopilotStripReading startupOver = startup;
    startupOver.now = startup.now.addingSeconds(30);
    // Four shown out of a maximum of four: the cap counts as reached on equality, not one later.
    // The silence is still running in this copy, which proves that the cap is checked first.
    CopilotStripReading capDuringStartup = startup;
    capDuringStartup.state.shownCount = 4;
    capDuringStartup.state.pacing.maxSuggestionsPerMeeting = 4;
    // An objection would give its title in ready mode. With the server unreachable the mode is
    // paused, and a paused strip says its own line without looking at the objection.
    CopilotStripReading pausedWithObjection = readingOf(with([](CopilotState& s) {
        s.objection = objectionOf(CopilotObjectionType::price);
        s.error = CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable);
    }));

    // The order of rows follows the chain of rules from the top: objections, the resolved notice,
    // suggestions, the gate, queued, silenced, the cap, the startup silence, topics. The last rows
    // leave ready mode, where each mode has its own line.
    const QList<Case> cases = {
        {"a provisional objection and its question",
         readingOf(with([](CopilotState& s) { s.provisionalObjection = provisionalOf(CopilotObjectionType::price); })),
         text("mac.copilot.objection.provisionalWithQuestion %@ %@", capitalPrice,
              QStringLiteral("Rispetto a quale budget?"))},
        {"a provisional of the confirmed type is hidden: the confirmed title", readingOf(with([](CopilotState& s) {
             // Both objections have type price. A provisional of another type would still be shown
             // in front of the confirmed one, so the equal types are what this row depends on.
             s.provisionalObjection = provisionalOf(CopilotObjectionType::price);
             s.objection = objectionOf(CopilotObjectionType::price);
         })),
         text("mac.copilot.objection.titleWithQuestion %@ %@", price, QStringLiteral("Rispetto a cosa?"))},
        {"a confirmed objection with an empty response",
         readingOf(with([](CopilotState& s) { s.objection = objectionOf(CopilotObjectionType::price, QString()); })),
         text("mac.copilot.objection.title %@", price)},
        {"a resolved objection", resolved,
         text("mac.copilot.objection.resolved %@", copilotObjectionTypeLabel(CopilotObjectionType::timing))},
        {"a nudge says its own words", readingOf(with([](CopilotState& s) {
             // The key is budget, as in the next row, yet the line holds the question's own words.
             // The source alone switches between the two texts.
             s.suggestion = suggestionOf(
                 CopilotKey::budget, QStringLiteral("Rallenta"),
                 CopilotSuggestionSource::rule(QStringLiteral("r1"), coach::CopilotRuleKind::nudge, std::nullopt));
         })),
         text("mac.copilot.line.nudge %@", QStringLiteral("Rallenta"))},
        {"a model question names its topic", readingOf(with([](CopilotState& s) {
             s.suggestion = suggestionOf(CopilotKey::budget, QStringLiteral("Qual è il budget?"),
                                         CopilotSuggestionSource::model());
         })),
         text("mac.copilot.line.askNow %@", copilotKeyShortLabel(CopilotKey::budget))},
        {"the gate wins over queued and silenced", gate, text("mac.copilot.line.gateUnavailable")},
        {"queued wins over silenced", readingOf(with([](CopilotState& s) {
             // The same queued and silenced pair as in the gate row, with the gate left out. The
             // line about the queued objection wins.
             s.queued = CopilotState::Candidate(objectionOf(CopilotObjectionType::price));
             s.isSilencedForCall = true;
         })),
         text("mac.copilot.line.queued")},
        {"silenced", readingOf(with([](CopilotState& s) { s.isSilencedForCall = true; })),
         text("mac.copilot.line.silencedForCall")},
        {"the cap reached during the startup silence", capDuringStartup, text("mac.copilot.line.capReached %lld", 4)},
        {"the startup silence", startup, text("mac.copilot.line.startupSilence")},
        {"the startup silence ends at its end", startupOver,
         text("mac.copilot.line.missing %@",
              copilotKeyShortLabel(CopilotKey::goals) + QStringLiteral(", ")
                  + copilotKeyShortLabel(CopilotKey::decisionCriteria))},
        {"one uncovered topic", readingOf(with([](CopilotState& s) {
             // A partial topic counts as uncovered. With nothing missing, urgency is named
             // although it is already half answered.
             for (auto& item : s.items)
                 item.status = item.key == CopilotKey::urgency ? CopilotStatus::partial : CopilotStatus::covered;
         })),
         text("mac.copilot.line.missing %@", copilotKeyShortLabel(CopilotKey::urgency))},
        {"missing before partial", readingOf(with([](CopilotState& s) {
             // At most two topics are named, and missing ones go before partial ones. Goals comes
             // first in the checklist but is only partial, so urgency and budget fill both places,
             // in checklist order, and goals is left out.
             for (auto& item : s.items)
                 item.status = item.key == CopilotKey::goals ? CopilotStatus::partial
                     : item.key == CopilotKey::budget        ? CopilotStatus::missing
                     : item.key == CopilotKey::urgency       ? CopilotStatus::missing
                                                             : CopilotStatus::covered;
         })),
         text("mac.copilot.line.missing %@",
              copilotKeyShortLabel(CopilotKey::urgency) + QStringLiteral(", ")
                  + copilotKeyShortLabel(CopilotKey::budget))},
        {"all covered", readingOf(with([](CopilotState& s) {
             // Every item has to be covered for this line; the single partial item of an earlier
             // row is enough to get the line about missing topics instead.
             for (auto& item : s.items)
                 item.status = CopilotStatus::covered;
         })),
         text("mac.copilot.line.allCovered")},
        {"listening", readingOf(enabledState()), text("mac.copilot.line.listening")},
        {"listening on request only", onRequest, text("mac.copilot.line.onRequest")},
        {"off", readingOf(CopilotState(false)), text("mac.copilot.line.off")},
        {"paused keeps its own line even with an objection", pausedWithObjection, text("mac.copilot.line.paused")},
        {"no live transcript", readingOf(ready, true, false), text("mac.copilot.unavailable.liveOff")},
    };
    // The mode is computed from the same reading instead of being written into the table, so a row
    // checks both functions as the strip combines them. A wrong mode shows up here as a wrong
    // line.
    for (const Case& c : cases) {
        const CopilotStripMode mode = copilotstrip::mode(c.reading);
        EXPECT_EQ(copilotstrip::statusLine(mode, c.reading), c.expected) << c.name;
    }
}

// The icon follows the mode first. Within ready it goes by what is held: an objection or a
// suspected one, then the resolved notice, then the plain dot.
TEST(CopilotStripRules, IconsByModeAndWhatTheStateHolds)
{
    using Icon = CopilotStatusIcon;
    // Shortens the rows whose icon is a named symbol. Ring and dot carry no name, and their rows
    // spell out the empty string.
    auto symbol = [](const char* name, Icon::Tint tint) {
        return Icon{Icon::Kind::symbol, QString::fromLatin1(name), tint};
    };
    CopilotState ready = enabledState();
    ready.hasResponse = true;
    CopilotState withObjection = ready;
    withObjection.objection = objectionOf(CopilotObjectionType::price);
    CopilotState withProvisional = ready;
    withProvisional.provisionalObjection = provisionalOf(CopilotObjectionType::timing);
    // The delay is left unknown here, while the mode table uses 12. The icon is an hourglass all
    // the same, because it goes by the mode and the mode ignores the delay.
    CopilotState rateLimited = ready;
    rateLimited.error = CopilotServiceError::rateLimited(std::nullopt);
    CopilotState paused = ready;
    paused.error = CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable);
    CopilotStripReading resolved = readingOf(ready);
    resolved.resolvedNotice = CopilotObjectionType::price;
    // An objection about price is held while the notice speaks of timing. The different types make
    // sure that the objection wins because it is held and not because the two match.
    CopilotStripReading resolvedButHeld = readingOf(withObjection);
    resolvedButHeld.resolvedNotice = CopilotObjectionType::timing;

    struct Case {
        const char* name;
        CopilotStripReading reading;
        Icon expected;
    };
    const QList<Case> cases = {
        {"off: the ring", readingOf(CopilotState(false)), {Icon::Kind::ring, {}, Icon::Tint::secondary}},
        {"listening: a faint dot", readingOf(enabledState()), {Icon::Kind::dot, {}, Icon::Tint::secondaryFaint}},
        {"ready: the accent dot", readingOf(ready), {Icon::Kind::dot, {}, Icon::Tint::accent}},
        {"ready with a resolved notice", resolved, symbol("checkmark.circle.fill", Icon::Tint::positive)},
        {"a held objection wins over the notice", resolvedButHeld,
         symbol("exclamationmark.bubble.fill", Icon::Tint::accentInk)},
        {"a provisional objection", readingOf(withProvisional), symbol("bolt.fill", Icon::Tint::accentInk)},
        {"paused", readingOf(paused), symbol("wifi.slash", Icon::Tint::caution)},
        {"rate limited", readingOf(rateLimited), symbol("hourglass", Icon::Tint::secondary)},
        {"no live transcript", readingOf(ready, true, false), symbol("exclamationmark.circle", Icon::Tint::secondary)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(copilotstrip::statusIcon(copilotstrip::mode(c.reading), c.reading), c.expected) << c.name;
}

// Covers the modes in which the strip is not active. Each offers at most one action in the header,
// and the header itself becomes the toggle only under the conditions checked after the loop.
TEST(CopilotStripRules, HeaderAndTrailingActionPerMode)
{
    struct Case {
        CopilotStripMode mode;
        CopilotTrailingAction action;
    };
    // The deal reasons lead to changing the deal, a missing sign-in to signing in. Where the
    // seller has nothing to press, after an account change, a rate limit or a refusal, the action
    // is none.
    const QList<Case> cases = {
        {CopilotStripMode::unavailable(CopilotUnavailableReason::dealExcluded), CopilotTrailingAction::changeDeal},
        {CopilotStripMode::unavailable(CopilotUnavailableReason::dealForbidden), CopilotTrailingAction::changeDeal},
        {CopilotStripMode::unavailable(CopilotUnavailableReason::notSignedIn), CopilotTrailingAction::signIn},
        {CopilotStripMode::of(Kind::off), CopilotTrailingAction::enable},
        {CopilotStripMode::of(Kind::paused), CopilotTrailingAction::retry},
        {CopilotStripMode::unavailable(CopilotUnavailableReason::needsMacOS26), CopilotTrailingAction::howToggle},
        {CopilotStripMode::unavailable(CopilotUnavailableReason::aiConsentMissing), CopilotTrailingAction::howToggle},
        {CopilotStripMode::of(Kind::liveOff), CopilotTrailingAction::howToggle},
        {CopilotStripMode::of(Kind::stoppedForAccount), CopilotTrailingAction::none},
        {CopilotStripMode::of(Kind::rateLimited), CopilotTrailingAction::none},
        {CopilotStripMode::of(Kind::rejected), CopilotTrailingAction::none},
    };
    // Every mode in the table is also checked with the open area closed, where none of them may
    // have a toggle header. Kind and reason are printed as numbers, since several rows share the
    // kind and differ only in the reason.
    for (const Case& c : cases) {
        EXPECT_EQ(copilotstrip::trailingAction(c.mode), c.action) << int(c.mode.kind) << " " << int(c.mode.reason);
        EXPECT_FALSE(copilotstrip::hasToggleHeader(c.mode, false));
    }
    // Active modes always toggle; the others only while their open area shows.
    EXPECT_TRUE(copilotstrip::hasToggleHeader(CopilotStripMode::of(Kind::listening), false));
    // An open area needs a way to close it, so a paused strip keeps the toggle while open. Off and
    // a missing speech model never have an open area, and for them the flag changes nothing.
    EXPECT_TRUE(copilotstrip::hasToggleHeader(CopilotStripMode::of(Kind::paused), true));
    EXPECT_FALSE(copilotstrip::hasToggleHeader(CopilotStripMode::of(Kind::off), true));
    EXPECT_FALSE(
        copilotstrip::hasToggleHeader(CopilotStripMode::unavailable(CopilotUnavailableReason::needsMacOS26), true));
}

// Two conditions decide: the mode must be one in which the coach still works on the call, and no
// confirmed objection may have the same type. Being rate limited still counts as working, having
// no live transcript does not.
TEST(CopilotStripRules, ProvisionalShowsOnlyWhileEngagedAndNotConfirmed)
{
    CopilotState state = enabledState();
    state.provisionalObjection = provisionalOf(CopilotObjectionType::price);
    EXPECT_TRUE(copilotstrip::shownProvisional(CopilotStripMode::of(Kind::listening), state));
    EXPECT_TRUE(copilotstrip::shownProvisional(CopilotStripMode::of(Kind::rateLimited), state));
    EXPECT_FALSE(copilotstrip::shownProvisional(CopilotStripMode::of(Kind::liveOff), state));
    // First a confirmed objection of another type, which leaves the suspicion about price visible,
    // then one of the same type, which hides it.
    state.objection = objectionOf(CopilotObjectionType::timing);
    EXPECT_TRUE(copilotstrip::shownProvisional(CopilotStripMode::of(Kind::ready), state)) << "another type";
    state.objection = objectionOf(CopilotObjectionType::price);
    EXPECT_FALSE(copilotstrip::shownProvisional(CopilotStripMode::of(Kind::ready), state));
}

// ---------------------------------------------------------------- the pane's pure pieces

TEST(CopilotChecklistEvidence, CutsTheCrmPrefixOnlyForCrmTopicsAndInItsOwnCase)
{
    // The text is kept as const char* and read as UTF-8 in the loop, so that the raw bytes can be
    // streamed into the failure message.
    struct Case {
        const char* evidence;
        bool fromCRM;
        QString expected;
    };
    // The prefix goes only if the topic is marked as coming from the CRM, the text starts with it
    // and the letter case matches. After the cut the rest is trimmed: a tab, Q3, a space and a tab
    // become Q3. Only an empty text gets the placeholder; three blanks stay three blanks.
    const QList<Case> cases = {
        {"", false, text("mac.copilot.noEvidence")},
        {"", true, text("mac.copilot.noEvidence")},
        {"   ", false, QStringLiteral("   ")},
        {"Dal CRM: budget 20k", true, QStringLiteral("budget 20k")},
        {"Dal CRM: budget 20k", false, QStringLiteral("Dal CRM: budget 20k")},
        {"From CRM:\tQ3 \t", true, QStringLiteral("Q3")},
        {"From the CRM: the CFO", true, QStringLiteral("the CFO")},
        {"dal crm: budget 20k", true, QStringLiteral("dal crm: budget 20k")},
        {"FROM CRM: x", true, QStringLiteral("FROM CRM: x")},
        {"Budget dal CRM: 20k", true, QStringLiteral("Budget dal CRM: 20k")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopilotChecklistModel::evidenceText(QString::fromUtf8(c.evidence), c.fromCRM), c.expected)
            << c.evidence << " " << c.fromCRM;
}

// One content covers all statuses: goals covered, decisionCriteria partial with CRM evidence, the
// others untouched. After the reversal those two are rows 5 and 4, and budget is row 1.
TEST(CopilotChecklistRows, AskButtonsFollowStatusFormAndTheHostsTest)
{
    QList<coach::CopilotItem> items = coach::CopilotItem::initialChecklist();
    items[0].status = CopilotStatus::covered;
    items[1].status = CopilotStatus::partial;
    items[1].evidence = QStringLiteral("Dal CRM: ROI");
    // Turned round so that the rows can prove that the model keeps the order it is given and does
    // not sort by its own idea of the checklist.
    std::reverse(items.begin(), items.end());
    QList<CopilotKey> asked;
    CopilotChecklistModel::Content content;
    content.items = items;
    // The CRM mark comes from this set of keys, not from the evidence text. With it the prefix is
    // cut and the row shows just ROI.
    content.crmKeys = {CopilotKey::decisionCriteria};
    content.askQuestion = [&](CopilotKey key) { asked.append(key); };
    content.canAskQuestion = [](CopilotKey key) { return key != CopilotKey::budget; };
    // The model gets a function, not a copy, and asks it again at each call of rows. That is why
    // the changes to content further down take effect without telling the model.
    CopilotChecklistModel model([&] { return content; });

    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].toMap().value("key").toString(), QStringLiteral("competition")) << "the given order";
    const QVariantMap covered = rows[5].toMap();
    EXPECT_FALSE(covered.value("showsAsk").toBool()) << "a covered topic has no ask button";
    const QVariantMap partial = rows[4].toMap();
    EXPECT_TRUE(partial.value("fromCRM").toBool());
    EXPECT_EQ(partial.value("evidence").toString(), QStringLiteral("ROI"));
    EXPECT_TRUE(partial.value("showsAsk").toBool());
    // Two separate flags: showsAsk says whether the row has a button at all, canAsk whether the
    // host allows it at the moment. A refusal by the host disables the button and leaves it in
    // place.
    const QVariantMap budget = rows[1].toMap();
    EXPECT_TRUE(budget.value("showsAsk").toBool());
    EXPECT_FALSE(budget.value("canAsk").toBool()) << "shown but disabled";
    // The model checks again on the call itself instead of relying on disabled buttons. Budget is
    // refused by the host's test, goals is covered, and only urgency reaches askQuestion.
    model.ask(QStringLiteral("budget"));
    model.ask(QStringLiteral("goals"));
    model.ask(QStringLiteral("urgency"));
    EXPECT_EQ(asked, QList<CopilotKey>{CopilotKey::urgency});

    // Compact drops the buttons and the evidence of all rows at once, though neither the items nor
    // the host's functions have changed.
    content.compact = true;
    for (const QVariant& row : model.rows()) {
        EXPECT_FALSE(row.toMap().value("showsAsk").toBool());
        EXPECT_TRUE(row.toMap().value("evidence").toString().isEmpty());
    }
    EXPECT_TRUE(model.rows()[4].toMap().value("fromCRM").toBool()) << "the CRM tag stays when compact";
    // Compact is switched back off first. Otherwise the missing buttons below would be due to the
    // compact form and prove nothing about the missing action.
    content.compact = false;
    content.askQuestion = nullptr;
    for (const QVariant& row : model.rows())
        EXPECT_FALSE(row.toMap().value("showsAsk").toBool()) << "no action, no buttons";
}

// The separator belongs to the company: with an empty company name the title stands alone, with no
// dangling dot after it.
TEST(CopilotDealRowNames, CompanyOnlyWhenItHasOne)
{
    coach::CopilotDealCandidate candidate;
    candidate.title = QStringLiteral("Rinnovo 2025");
    EXPECT_EQ(CopilotDealRowModel::displayName(candidate), QStringLiteral("Rinnovo 2025"));
    candidate.companyName = QStringLiteral("Acme");
    EXPECT_EQ(CopilotDealRowModel::displayName(candidate), QStringLiteral("Rinnovo 2025 · Acme"));
}

// The line has two sources. A written approach is used when it has text, otherwise the focus
// labels are joined, and with neither the line is empty.
TEST(CallStageFocus, ApproachWinsThenUpToThreeFocusLabels)
{
    EXPECT_TRUE(CallStageModel::focusLine(std::nullopt).isEmpty());
    coach::CallProfileView profile;
    // Five entries test three things. Budget is a checklist topic and takes its short label, pain
    // has a text of its own, and roadmap is unknown and appears as written. Champion and goals
    // come fourth and fifth and are dropped.
    profile.focus = {QStringLiteral("budget"), QStringLiteral("pain"), QStringLiteral("roadmap"),
                     QStringLiteral("champion"), QStringLiteral("goals")};
    EXPECT_EQ(CallStageModel::focusLine(profile),
              text("mac.copilot.stage.focus %@",
                   copilotKeyShortLabel(CopilotKey::budget) + QStringLiteral(", ") + text("mac.copilot.focus.pain")
                       + QStringLiteral(", roadmap")));
    // The focus labels are still set, so the approach is shown to win over them. Its first line
    // with any text is taken and trimmed; the blank lines before it and the later line about the
    // demo are left out.
    profile.approach = QStringLiteral("\n \t\n  Apri con i numeri del trimestre\t\nPoi la demo");
    EXPECT_EQ(CallStageModel::focusLine(profile), QStringLiteral("Apri con i numeri del trimestre"));
    profile.approach.clear();
    profile.focus.clear();
    EXPECT_TRUE(CallStageModel::focusLine(profile).isEmpty());
}

// ---------------------------------------------------------------- over the real coordinator

// The app's environment as the strip sees it: the sign-in and the call's picker.
class StripEnvironmentDouble final : public CopilotStripEnvironment {
public:
    // The picker is passed in as a factory because it needs the fixture's network and session,
    // which this class does not know. It runs at each request, so every search starts with a fresh
    // picker.
    explicit StripEnvironmentDouble(std::function<std::unique_ptr<EntityPickerViewModel>(QObject*)> picker)
        : picker_(std::move(picker))
    {
    }
    bool busy = false;
    int signIns = 0;
    int sheets = 0;

    bool isSignInBusy() const override { return busy; }
    void signIn() override { ++signIns; }
    std::unique_ptr<DealSheetViewModel> makeDealSheet(QObject*) override
    {
        // Only the request is counted. The pane tests need to know that a sheet was asked for, not
        // what it shows, so no view model is built.
        ++sheets;
        return nullptr;
    }
    std::unique_ptr<EntityPickerViewModel> makeDealPicker(QObject* parent) override { return picker_(parent); }
    void setBusy(bool on)
    {
        // The flag changes before the signal goes out, because a listener reads isSignInBusy while
        // handling it and would otherwise still see the old value.
        busy = on;
        Q_EMIT signInBusyChanged();
    }

private:
    std::function<std::unique_ptr<EntityPickerViewModel>(QObject*)> picker_;
};

// The recording session as the coach reads it, with words a test puts in
// the counterpart's mouth after those the session transcribed.
class SpokenWordsSession final : public CopilotSession {
public:
    // Reads go through the same view class the app uses for a session, so everything except the
    // spoken words behaves as it does there. The fixture destroys this object before the session
    // it was built over.
    explicit SpokenWordsSession(MeetingSession& session) : real_(session) {}

    // Adds a two second segment on the counterpart's track and tells the coach straight away. The
    // lists are built anew from the session at each call, so its own segments come first and all
    // words spoken so far follow. Segments transcribed later join the merged list at the next
    // call.
    void say(const QString& words, Date at, double start)
    {
        merged_ = real_.segments();
        arrivals_ = real_.segmentArrivals();
        // Segment and arrival are appended together. The coach gets two parallel lists, and one
        // without the other would shift all arrivals after it.
        spoken_.append(meeting::CapturedSegment(meeting::SpeakerTrack::system, start, start + 2, words));
        spokenAt_.append(at);
        merged_.append(spoken_);
        arrivals_.append(spokenAt_);
        // Nothing has changed in the real session, so it sends no notice of its own. Without this
        // call the coach would not look at the new words.
        if (onChange_)
            onChange_();
    }

    RecordingPhase state() const override { return real_.state(); }
    std::optional<Date> startedAt() const override { return real_.startedAt(); }
    const QList<meeting::CapturedSegment>& segments() const override
    {
        // Until a test speaks, the live list of the session is passed on. The arrivals below
        // switch on the same condition, so both lists always come from the same side and keep the
        // same length.
        return spoken_.isEmpty() ? real_.segments() : merged_;
    }
    const QList<Date>& segmentArrivals() const override
    {
        return spoken_.isEmpty() ? real_.segmentArrivals() : arrivals_;
    }
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override { return real_.counterpartVolatile(); }
    bool isLiveTranscribing() const override { return real_.isLiveTranscribing(); }
    std::optional<QString> linkedDealID() const override { return real_.linkedDealID(); }
    std::optional<capture::DetectedMeeting> sourceMeeting() const override { return real_.sourceMeeting(); }
    std::optional<QString> templateKey() const override { return real_.templateKey(); }
    bool templateChosenByHand() const override { return real_.templateChosenByHand(); }
    void setTemplateKey(const QString& key) override { real_.setTemplateKey(key); }
    void linkDeal(const std::optional<QString>& id, const std::optional<QString>& label) override
    {
        real_.linkDeal(id, label);
    }
    void setOnTranscriptChanged(std::function<void()> callback) override
    {
        // The callback is copied first and moved on afterwards; in the other order the copy would
        // be taken from an emptied function. Both holders are needed: the real session reports its
        // transcript, say reports the added words.
        onChange_ = callback;
        real_.setOnTranscriptChanged(std::move(callback));
    }

private:
    MeetingSessionCopilotView real_;
    QList<meeting::CapturedSegment> spoken_;
    QList<Date> spokenAt_;
    // The merged lists are members because segments and segmentArrivals return references; a list
    // built inside those functions would be gone when the caller reads it.
    QList<meeting::CapturedSegment> merged_;
    QList<Date> arrivals_;
    std::function<void()> onChange_;
};

// The first place takes a JSON boolean, without quotes, the second the reason as a string. The
// deal now stands at qualified while the resolution chooses proposal_sent, so tests can tell the
// current stage from the recommended one. The open stages become rows 0 to 2: lead, qualified,
// proposal_sent.
const QString prepareWithStage = QStringLiteral(R"({"dealId":"d1","title":"Rinnovo","stage":{
    "pipeline":"vendite","current":{"key":"qualified","label":"Qualificato"},
    "chosen":{"key":"proposal_sent","label":"Proposta","sortOrder":3},
    "next":{"key":"proposal_sent","label":"Proposta"},
    "open":[{"key":"lead","label":"Lead","sortOrder":1},{"key":"qualified","label":"Qualificato","sortOrder":2},
            {"key":"proposal_sent","label":"Proposta","sortOrder":3}],
    "source":"deal","confident":%1,"reason":"%2"},
  "profile":{"focus":["budget","pain"],"approach":""},
  "objectives":[{"id":"o1","text":"Capire chi firma","origin":"stage"}]})");

class CopilotStripTest : public talvo::testing::TempFolderTest {
protected:
    // Builds what must exist before the session: settings, the fake network and the service over
    // its transport. Tests may still change switches and replies after this, since the coordinator
    // does not exist until make runs.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settingsStore = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        // The key ends in the subject that make reports as signed in, so this stored choice
        // belongs to the account under test.
        settingsStore->set(QStringLiteral("copilotEnabled.sub-1"), true);
        // With the startup silence on, the opening of a call would hold suggestions back, and the
        // tests would have to pass that time first.
        settingsStore->set(QStringLiteral("copilotStartupSilence"), false);
        appSettings = std::make_unique<AppSettings>(*settingsStore, false);
        net = std::make_unique<testing::CoachNetwork>();
        service = std::make_unique<coach::CopilotService>(net->transport());
    }

    // Takes things down from the user to the used: the strip points to the coordinator and the
    // session, the coordinator to the view, service, clock and settings, and the service to the
    // network. It accepts members that were never built, because the view tests call it before
    // their first make.
    void TearDown() override
    {
        if (strip)
            strip.reset();
        // Tests that end the recording themselves arrive here with a stopped session, and a second
        // stop is skipped. The coordinator hears of the end before the session stops, as in the
        // test about the end of the recording.
        if (session && session->state() == MeetingSession::State::recording) {
            if (coordinator)
                coordinator->meetingDidEnd();
            (void)runToCompletion(session->stop({nullptr, std::nullopt, std::nullopt}));
        }
        // Work still running would come back to a coordinator that no longer exists, so it is
        // awaited before the reset.
        if (coordinator)
            settle();
        coordinator.reset();
        // Delivers what was queued during the shutdown while the view, session and service are
        // still alive.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        view.reset();
        session.reset();
        service.reset();
        net.reset();
        appSettings.reset();
        settingsStore.reset();
        TempFolderTest::TearDown();
    }

    // The meeting session, with a live transcript unless told otherwise, the coordinator and the strip.
    CopilotStripModel& make(bool liveTranscript = true)
    {
        const QString recordings = path(QStringLiteral("recordings"));
        QDir().mkpath(recordings);
        // Shared between the session and the fixture: the session records with it, and the tests
        // use the same object to push speech on either track.
        recorder = std::make_shared<testing::ScriptedRecorder>(recordings);
        MeetingSession::Dependencies deps;
        deps.recorder = recorder;
        deps.recordingsDirectory = recordings;
        // Session, coordinator and strip all run on the fake network's clock, and the view tests
        // attach it to the view as well. One advance therefore moves them all together, and no
        // part drifts ahead.
        deps.clock = &net->clock;
        // Without this factory the session records but has no live transcript, which is exactly
        // the liveOff mode. One transcriber per track keeps the seller's and the counterpart's
        // words apart.
        if (liveTranscript)
            deps.makeLiveTranscription = [] {
                return std::make_unique<capture::LiveTranscriptionSession>(
                    std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::microphone,
                                                               testing::EchoTranscriber::Script{}),
                    std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::system,
                                                               testing::EchoTranscriber::Script{}));
            };
        deps.liveSummaryEnabled = [] { return false; };
        session = std::make_unique<MeetingSession>(std::move(deps));
        view = std::make_unique<SpokenWordsSession>(*session);

        CopilotCoordinator::Dependencies copilot;
        copilot.service = service.get();
        copilot.session = view.get();
        copilot.clock = &net->clock;
        copilot.settings = appSettings.get();
        // Sign-in and speech model are read from the fixture each time they are asked for, not
        // copied at this point. Subject and email stay fixed, and the subject matches the settings
        // key of SetUp.
        copilot.isSignedIn = [this] { return signedIn; };
        copilot.currentSubject = [] { return std::optional<QString>(QStringLiteral("sub-1")); };
        copilot.currentEmail = [] { return std::optional<QString>(QStringLiteral("io@talvo.it")); };
        copilot.liveTranscriptionAvailable = [this] { return speechModel; };
        coordinator = std::make_unique<CopilotCoordinator>(copilot);
        // The seller's own choice, as the shell restores it for the account.
        coordinator->setEnabled(coachOn);

        // The picker's target is the session itself, so a choice in the search links the running
        // call. The lambda reads the fixture's network and session when the search opens.
        environment = std::make_unique<StripEnvironmentDouble>([this](QObject* parent) {
            return std::make_unique<EntityPickerViewModel>(
                *net->api, net->clock, std::make_unique<SessionDealLinkTarget>(*session), nullptr, parent);
        });
        // The strip takes plain pointers and owns none of these objects. All of them must outlive
        // it, hence its place at the head of TearDown.
        CopilotStripModel::Dependencies deps2;
        deps2.copilot = coordinator.get();
        deps2.session = session.get();
        deps2.environment = environment.get();
        deps2.clock = &net->clock;
        strip = std::make_unique<CopilotStripModel>(deps2);
        return *strip;
    }

    // Starts the session first and the coach second, then waits until the coach is quiet, so a
    // test's first check sees a settled strip. It returns void because the ASSERT macros can only
    // be used in such functions.
    void startRecording()
    {
        MeetingSession::StartOptions options;
        options.requestedTitle = QStringLiteral("Demo");
        // Empty for most tests. The deal proposal test fills it before calling this, so that the
        // recording starts from a calendar meeting.
        options.meeting = calendarMeeting;
        runToCompletion(session->start(options));
        ASSERT_EQ(session->state(), MeetingSession::State::recording);
        // Availability is read before the coach hears of the start. Sign-in and speech model then
        // already hold when the meeting begins, and the strip opens in the right mode.
        runToCompletion(coordinator->refreshAvailability());
        coordinator->meetingDidStart();
        settle();
    }

    // The coach works asynchronously, so a check right after an action could run too early. Call
    // this after each step whose effect passes through the coordinator or the fake service; it
    // fails the test if the coordinator never comes to rest.
    void settle()
    {
        ASSERT_TRUE(waitUntil([&] { return testing::coordinatorSettled(coordinator.get()); }));
    }

    // Goes second by second and lets the work of each second finish before the next. A single jump
    // would let time run past work that one second starts and a later one continues.
    void advance(int secondsToPass)
    {
        for (int i = 0; i < secondsToPass; ++i) {
            net->clock.advance(1s);
            settle();
        }
    }

    // The counterpart speaks, the seller asks for suggestions, and a card the
    // service confirms shows once the counterpart no longer holds the floor.
    void askAfterTheCounterpartSpoke()
    {
        // The request has to find words to work on, so the transcribed segment is awaited before
        // the coach is asked.
        recorder->push(meeting::SpeakerTrack::system, 1.0);
        ASSERT_TRUE(waitUntil([&] { return !session->segments().isEmpty(); }));
        coordinator->refreshSuggestions();
        settle();
        // Passes up to 30 seconds of the fake clock and stops as soon as the objection is shown.
        // Running out of seconds is not reported here; the callers assert the objection
        // themselves.
        for (int i = 0; i < 30 && !coordinator->state().objection; ++i)
            advance(1);
    }

    // Links the call to deal d1 and lets its preparation arrive.
    void linkPreparedDeal(bool confident, const QString& reason = {})
    {
        // The reply is set before the link, because linking is what makes the coach fetch the
        // preparation. Set afterwards, it could miss the request.
        net->coach.setDefault(
            QStringLiteral("/api/copilot/prepare"),
            FakeReply::json(200, prepareWithStage.arg(confident ? "true" : "false", reason).toUtf8()));
        // The link is made on the session and not on the coordinator, the same way a choice in the
        // picker makes it. The coach has to notice it and then fetch the stage.
        session->linkDeal(QStringLiteral("d1"), QStringLiteral("Rinnovo Acme"));
        advance(2);
        ASSERT_TRUE(coordinator->dealLink().stage) << "the preparation carried the stage";
    }

    std::unique_ptr<SettingsStore> settingsStore;
    std::unique_ptr<AppSettings> appSettings;
    std::unique_ptr<testing::CoachNetwork> net;
    std::unique_ptr<coach::CopilotService> service;
    std::shared_ptr<testing::ScriptedRecorder> recorder;
    std::unique_ptr<MeetingSession> session;
    std::unique_ptr<SpokenWordsSession> view;
    std::unique_ptr<CopilotCoordinator> coordinator;
    std::unique_ptr<StripEnvironmentDouble> environment;
    std::unique_ptr<CopilotStripModel> strip;
    // Set these three before make. Sign-in and speech model are read live through lambdas, but
    // coachOn is used once, when the coordinator is built. TearDown and SetUp leave them alone, so
    // a test that rebuilds the fixture in a loop must reset them itself.
    bool signedIn = true;
    bool speechModel = true;
    bool coachOn = true;
    std::optional<capture::DetectedMeeting> calendarMeeting;
};

// Besides the off state this follows the expanded flag through enabling: it is set while the strip
// cannot expand, stays without effect, and takes effect once the coach is on.
TEST_F(CopilotStripTest, CoachOffShowsTheRingAndEnableReachesTheCoordinator)
{
    coachOn = false;
    CopilotStripModel& s = make();
    startRecording();
    EXPECT_EQ(s.mode().kind, Kind::off);
    EXPECT_EQ(s.iconKind(), CopilotStripModel::RingIcon);
    EXPECT_EQ(s.statusLine(), text("mac.copilot.line.off"));
    EXPECT_FALSE(s.hasToggleHeader());
    EXPECT_EQ(s.trailingAction(), CopilotTrailingAction::enable);
    EXPECT_EQ(s.trailingText(), text("mac.copilot.action.enable"));
    // The flag is stored although nothing opens. The last check of this test relies on it still
    // being set.
    s.setExpanded(true);
    EXPECT_FALSE(s.showsExpandedArea()) << "off never expands";

    // Goes through the strip's own action, so it covers the way from the button to the coordinator
    // and on to the stored setting.
    s.triggerTrailing();
    settle();
    EXPECT_TRUE(coordinator->state().isEnabled);
    EXPECT_EQ(settingsStore->boolValue(QStringLiteral("copilotEnabled.sub-1")), std::optional<bool>(true));
    EXPECT_TRUE(s.mode().isActive());
    EXPECT_TRUE(s.hasToggleHeader());
    EXPECT_TRUE(s.showsAskButton());
    EXPECT_TRUE(s.showsExpandedArea()) << "the host's flag survived: the first values triggered nothing";
}

// needsMacOS26 is the reason the strip carries whenever live transcription is not available, and
// the test finds it by turning speechModel off.
TEST_F(CopilotStripTest, WithoutASpeechModelTheHeaderIsStaticWithTheHowToggle)
{
    speechModel = false;
    CopilotStripModel& s = make();
    startRecording();
    EXPECT_TRUE(s.mode().isUnavailable(CopilotUnavailableReason::needsMacOS26));
    EXPECT_EQ(s.statusLine(), text("mac.copilot.unavailable.needsMacOS26"));
    EXPECT_EQ(s.iconSymbol(), QStringLiteral("exclamationmark.circle"));
    EXPECT_EQ(s.trailingText(), text("mac.copilot.action.howItWorks"));
    // The host may ask for the open area at any time. For this reason the request has no visible
    // effect, neither a toggle header nor an area.
    s.setExpanded(true);
    EXPECT_FALSE(s.hasToggleHeader());
    EXPECT_FALSE(s.showsExpandedArea());
    // The how action works in place: the explanation shows and the same button now offers to hide
    // it.
    s.triggerTrailing();
    EXPECT_TRUE(s.showsHowText());
    EXPECT_EQ(s.trailingText(), text("mac.copilot.action.hideHow"));
}

TEST_F(CopilotStripTest, RecordingWithoutLiveTranscriptIsLiveOffWithoutTheAskButton)
{
    CopilotStripModel& s = make(false);
    startRecording();
    EXPECT_EQ(s.mode().kind, Kind::liveOff);
    EXPECT_EQ(s.statusLine(), text("mac.copilot.unavailable.liveOff"));
    EXPECT_FALSE(s.showsAskButton());
    EXPECT_EQ(s.trailingAction(), CopilotTrailingAction::howToggle);
    // Open by the host, it keeps the toggle header and the pane says why.
    s.setExpanded(true);
    // Opening changes the header's role. Closed, it offered the how toggle; open, the toggle
    // header takes over, the trailing action goes and the explanation moves into the pane.
    EXPECT_TRUE(s.hasToggleHeader());
    EXPECT_EQ(s.trailingAction(), CopilotTrailingAction::none);
    EXPECT_TRUE(s.paneContent()->showsStatusRow());
    EXPECT_EQ(s.paneContent()->modeMessage(), text("mac.copilot.unavailable.liveOff"));
    EXPECT_FALSE(s.paneContent()->ask()->refreshEnabled());
    EXPECT_FALSE(s.paneContent()->ask()->silenceEnabled());
    // With no transcript and no playbook answer loaded there is nothing to answer from, so all the
    // chips have to be disabled, not only the first.
    for (const QVariant& chip : s.paneContent()->ask()->chips())
        EXPECT_FALSE(chip.toMap().value("enabled").toBool());
}

TEST_F(CopilotStripTest, SignedOutOffersSignInDisabledWhileBusy)
{
    signedIn = false;
    CopilotStripModel& s = make();
    startRecording();
    EXPECT_TRUE(s.mode().isUnavailable(CopilotUnavailableReason::notSignedIn));
    EXPECT_EQ(s.statusLine(), text("mac.copilot.unavailable.notSignedIn"));
    EXPECT_EQ(s.trailingText(), text("mac.common.signIn"));
    EXPECT_TRUE(s.trailingEnabled());
    // Counts the strip's change signals. The busy flag belongs to the environment, so without a
    // forwarded signal the button would keep its old look.
    int redraws = 0;
    QObject::connect(&s, &CopilotStripModel::changed, [&] { ++redraws; });
    environment->setBusy(true);
    EXPECT_GE(redraws, 1);
    EXPECT_FALSE(s.trailingEnabled());
    // The trigger itself is refused while busy, not only the button drawn as disabled. The counter
    // stays at 0, and the same call gives 1 once the sign-in is free again.
    s.triggerTrailing();
    EXPECT_EQ(environment->signIns, 0);
    environment->setBusy(false);
    s.triggerTrailing();
    EXPECT_EQ(environment->signIns, 1);
}

// The coach is active before the change, so the stop is the effect of accountDidChange and not of
// the setup. No action is offered, not even a retry.
TEST_F(CopilotStripTest, AnAccountChangeStopsTheCoachWithNoControl)
{
    CopilotStripModel& s = make();
    startRecording();
    ASSERT_TRUE(s.mode().isActive());
    coordinator->accountDidChange();
    settle();
    EXPECT_EQ(s.mode().kind, Kind::stoppedForAccount);
    EXPECT_EQ(s.statusLine(), text("mac.copilot.line.stoppedForAccount"));
    EXPECT_EQ(s.trailingAction(), CopilotTrailingAction::none);
}

// Covers the host's choices that must not outlive their reason: the deal sheet and the stage
// picker need a linked deal, and the open area needs a mode that can expand.
TEST_F(CopilotStripTest, ClosingWhenItCanNoLongerExpandAndThePaneBackOnUnlink)
{
    CopilotStripModel& s = make();
    startRecording();
    s.setExpanded(true);
    ASSERT_TRUE(s.showsExpandedArea());
    EXPECT_FALSE(s.showsPanePicker()) << "no linked deal";

    session->linkDeal(QStringLiteral("d1"), QStringLiteral("Rinnovo Acme"));
    settle();
    EXPECT_TRUE(s.showsPanePicker());
    // The sheet is asked for explicitly because it is made on demand; the counter shows that one
    // request made one sheet.
    s.setPane(CopilotStripModel::SheetPane);
    EXPECT_TRUE(s.showsDealSheet());
    (void)s.dealSheet();
    EXPECT_EQ(environment->sheets, 1);
    s.setChoosingStage(true);
    // Unlinking takes away the ground for both the sheet and the stage choice, so the strip
    // returns to the coach's pane by itself.
    session->linkDeal(std::nullopt, std::nullopt);
    settle();
    EXPECT_EQ(s.pane(), CopilotStripModel::CopilotPane);
    EXPECT_FALSE(s.isChoosingStage());

    // Here the strip goes from expandable to not expandable, and this change clears the flag. In
    // the test that starts with the coach off there is no such change, and the flag set by the
    // host survives.
    coordinator->setEnabled(false);
    settle();
    EXPECT_FALSE(s.isExpanded()) << "off can no longer expand: the area closes";
    coordinator->setEnabled(true);
    settle();
    EXPECT_FALSE(s.isExpanded()) << "a change back to expandable opens nothing";
}

// The deal stays linked to the end, so the return to the coach's pane is caused by the end of the
// recording alone and not by an unlink.
TEST_F(CopilotStripTest, TheEndOfTheRecordingReturnsThePane)
{
    CopilotStripModel& s = make();
    startRecording();
    session->linkDeal(QStringLiteral("d1"), QStringLiteral("Rinnovo Acme"));
    settle();
    s.setExpanded(true);
    s.setPane(CopilotStripModel::SheetPane);
    s.setChoosingStage(true);
    // The order is that of the fixture's TearDown: first the coach, then the session. The events
    // are processed afterwards so that queued notices reach the strip before the checks.
    coordinator->meetingDidEnd();
    (void)runToCompletion(session->stop({nullptr, std::nullopt, std::nullopt}));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.pane(), CopilotStripModel::CopilotPane);
    EXPECT_FALSE(s.isChoosingStage());
    EXPECT_FALSE(s.paneContent()->showsDealLine()) << "no deal line once the recording ended";
}

TEST_F(CopilotStripTest, TheDealProposalListsEveryCandidateAndLocksTheReservedOne)
{
    // One candidate may use the coach and one may not. With a single open candidate the row
    // proposes it by name, while the list still shows both.
    net->coach.script(QStringLiteral("/api/copilot/deal-candidates"), FakeReply::json(200, R"({"candidates":[
                          {"dealId":"d1","title":"Rinnovo","companyName":"Acme","stage":"Proposta",
                           "matchedContacts":2,"copilotAllowed":true},
                          {"dealId":"d2","title":"Pilota","companyName":"","matchedContacts":1,
                           "copilotAllowed":false}]})"));
    capture::DetectedMeeting meeting;
    meeting.title = QStringLiteral("Demo Acme");
    meeting::MeetingAttendee anna;
    anna.email = QStringLiteral("anna@acme.it");
    meeting.attendees = {anna};
    // Must be set before startRecording, which copies it into the options of the session.
    calendarMeeting = meeting;
    CopilotStripModel& s = make();
    startRecording();
    coordinator->requestDealCandidates();
    settle();
    ASSERT_TRUE(s.showsDealRow());
    CopilotDealRowModel& row = *s.dealRow();
    EXPECT_EQ(row.proposal(), CopilotDealRowModel::ProposeOne);
    EXPECT_EQ(row.proposalText(), text("mac.copilot.deal.propose %@", QStringLiteral("Rinnovo · Acme")));

    row.toggleList();
    ASSERT_TRUE(row.showsList());
    const QVariantList candidates = row.candidateRows();
    ASSERT_EQ(candidates.size(), 2) << "every candidate, not only the proposed one";
    // The detail column has two meanings: the deal's stage for an open candidate, the notice that
    // it is reserved for a locked one.
    EXPECT_EQ(candidates[0].toMap().value("detail").toString(), QStringLiteral("Proposta"));
    EXPECT_EQ(candidates[1].toMap().value("name").toString(), QStringLiteral("Pilota"));
    EXPECT_TRUE(candidates[1].toMap().value("locked").toBool());
    EXPECT_EQ(candidates[1].toMap().value("detail").toString(), text("mac.copilot.deal.reserved"));
    // The lock is checked in the model, since the id can arrive without passing a disabled row.
    // The refused pick also leaves the list open, and the next toggle closes it.
    row.pick(QStringLiteral("d2"));
    settle();
    EXPECT_FALSE(session->linkedDealID()) << "a locked deal cannot be picked";
    row.toggleList();
    EXPECT_FALSE(row.showsList()) << "change twice closes the list";

    // Searching replaces the list: the list closes and the picker opens, connected to the running
    // call as its target.
    row.toggleList();
    row.search();
    EXPECT_FALSE(row.showsList());
    EXPECT_TRUE(s.isLinkingDeal());
    EXPECT_TRUE(s.dealPicker()->isLiveTarget());
    s.closeDealSearch();
    EXPECT_FALSE(s.isLinkingDeal());

    // Works with the list closed, because the pick goes by deal id and not by a visible row. It
    // follows the same path as the refused one, so the difference lies in the candidate's
    // permission alone.
    row.pick(QStringLiteral("d1"));
    settle();
    EXPECT_EQ(session->linkedDealID(), QStringLiteral("d1"));
    EXPECT_FALSE(s.showsDealRow()) << "the row leaves once the call has a deal";
}

// Follows the stage from the question to the cards and back. The preparation is not sure of its
// choice, so the picker comes first and the cards have to wait until the seller has answered or
// put it off.
TEST_F(CopilotStripTest, AStageNotConfidentIsAskedThenTheCardsShow)
{
    CopilotStripModel& s = make();
    startRecording();
    linkPreparedDeal(false);
    CopilotPaneModel& pane = *s.paneContent();
    EXPECT_EQ(pane.dealText(), text("mac.copilot.deal.linked %@", QStringLiteral("Rinnovo Acme")));
    EXPECT_TRUE(pane.showsStagePicker());
    EXPECT_FALSE(pane.showsStageCards());
    CallStageModel& stage = *pane.stage();
    // The reason names the stage the deal has now, Qualificato, and not the recommended one,
    // Proposta. The different stages in the reply make a mix-up visible.
    EXPECT_EQ(stage.pickerReason(), text("mac.copilot.stage.ask.reason %@", QStringLiteral("Qualificato")));
    const QVariantList rows = stage.stages();
    ASSERT_EQ(rows.size(), 3);
    // Row 2 is proposal_sent, the resolution's choice: selected, recommended and the one row that
    // explains its focus. The mark for the current stage sits on row 1 instead.
    const QVariantMap proposal = rows[2].toMap();
    EXPECT_TRUE(proposal.value("selected").toBool());
    EXPECT_FALSE(proposal.value("recommended").toBool() && proposal.value("current").toBool());
    EXPECT_TRUE(proposal.value("recommended").toBool());
    EXPECT_FALSE(proposal.value("focus").toString().isEmpty()) << "focus under the resolution's choice";
    EXPECT_TRUE(rows[1].toMap().value("current").toBool());

    // Putting it off records that the question was asked, which is enough to swap the picker for
    // the cards. No stage is chosen by it, so reason and badge still point to the deal.
    stage.decideLater();
    settle();
    EXPECT_TRUE(coordinator->dealLink().stageAsked);
    EXPECT_FALSE(pane.showsStagePicker());
    ASSERT_TRUE(pane.showsStageCards());
    EXPECT_EQ(stage.reasonText(), text("mac.copilot.stage.reason.deal %@", QStringLiteral("Qualificato")));
    EXPECT_EQ(stage.badgeText(), text("mac.copilot.stage.source.deal"));

    // The seller picks another stage: reason and badge say so, the focus stays under the resolution's choice.
    stage.chooseChip(QStringLiteral("lead"));
    settle();
    EXPECT_EQ(stage.effectiveKey(), QStringLiteral("lead"));
    EXPECT_EQ(stage.reasonText(), text("mac.copilot.stage.reason.chosen"));
    EXPECT_EQ(stage.badgeText(), text("mac.copilot.stage.source.user"));
    EXPECT_TRUE(stage.stages()[0].toMap().value("selected").toBool());
    // The focus texts were prepared for the recommended stage. Moving the selection to lead does
    // not move them, as they would describe the wrong stage.
    EXPECT_TRUE(stage.stages()[0].toMap().value("focus").toString().isEmpty());

    // The change button brings the picker back; its done closes it.
    stage.change();
    EXPECT_TRUE(pane.showsStagePicker());
    // Picks the stage that is already in effect. Nothing changes in the choice, but the picker has
    // to close all the same.
    stage.pickRow(QStringLiteral("lead"));
    EXPECT_FALSE(pane.showsStagePicker());
}

// Walks the add area through its three forms: the button, the text field and the notice at five
// objectives. The call starts with one objective from the stage, so four more fill it.
TEST_F(CopilotStripTest, ObjectivesAddUpToFiveAndEscapeDiscards)
{
    CopilotStripModel& s = make();
    startRecording();
    // A confident stage skips the question and shows the cards at once. The reason given by the
    // service is used word for word; with an empty one the strip composes its own from the deal's
    // stage.
    linkPreparedDeal(true, QStringLiteral("Dal calendario"));
    CopilotPaneModel& pane = *s.paneContent();
    ASSERT_TRUE(pane.showsStageCards());
    EXPECT_EQ(pane.stage()->reasonText(), QStringLiteral("Dal calendario"));
    CallObjectivesModel& objectives = *pane.objectives();
    EXPECT_EQ(objectives.fromStageText(), text("mac.copilot.objectives.fromStage %@", QStringLiteral("Proposta")));
    ASSERT_EQ(objectives.rows().size(), 1);
    const QVariantMap first = objectives.rows()[0].toMap();
    EXPECT_EQ(first.value("symbol").toString(), QStringLiteral("circle.dotted")) << "no outcome yet";
    EXPECT_EQ(first.value("statusText").toString(), text("mac.copilot.objectiveStatus.unclear"));
    EXPECT_FALSE(first.value("onlyToday").toBool());
    EXPECT_EQ(objectives.addArea(), CallObjectivesModel::AddButton);

    objectives.startAdding();
    EXPECT_EQ(objectives.addArea(), CallObjectivesModel::Field);
    // Blank means nothing but white space, line breaks included. Confirming is refused, and a
    // commit made anyway leaves the list at one.
    objectives.setDraft(QStringLiteral("  \n "));
    EXPECT_FALSE(objectives.canConfirm());
    objectives.commitDraft();
    EXPECT_EQ(objectives.rows().size(), 1) << "a blank draft adds nothing";
    // Cancelling drops text that was fit to be confirmed, closes the field and leaves no draft for
    // the next opening.
    objectives.setDraft(QStringLiteral("Scartato"));
    objectives.cancelDraft();
    EXPECT_FALSE(objectives.isAdding());
    EXPECT_TRUE(objectives.draft().isEmpty());

    objectives.startAdding();
    // Three commits bring the rows from one to four. The draft is emptied each time while the
    // field stays, so several objectives can be typed in a row.
    for (int i = 2; i <= 4; ++i) {
        objectives.setDraft(QStringLiteral("Obiettivo %1").arg(i));
        objectives.commitDraft();
        EXPECT_TRUE(objectives.isAdding()) << "below five the field stays open";
        EXPECT_TRUE(objectives.draft().isEmpty());
    }
    objectives.setDraft(QStringLiteral("Obiettivo 5"));
    objectives.commitDraft();
    ASSERT_EQ(objectives.rows().size(), 5);
    EXPECT_FALSE(objectives.isAdding()) << "the fifth closes the field";
    EXPECT_EQ(objectives.addArea(), CallObjectivesModel::Limit);
    EXPECT_EQ(objectives.limitText(), text("mac.copilot.objectives.max %lld", 5));
    // An objective typed by the seller counts for this call only; the first one came with the
    // stage and is not marked this way.
    EXPECT_TRUE(objectives.rows()[4].toMap().value("onlyToday").toBool());

    // Removes the single objective that came from the stage. The caption naming the stage loses
    // its ground, and with four rows left the add button returns in place of the limit notice.
    objectives.remove(objectives.rows()[0].toMap().value("id").toString());
    EXPECT_EQ(objectives.rows().size(), 4);
    EXPECT_TRUE(objectives.fromStageText().isEmpty()) << "no objective of the stage is left";
    EXPECT_EQ(objectives.addArea(), CallObjectivesModel::AddButton);
}

// Takes one reply of the service all the way: into the coordinator's state, the status line, and
// the card in the pane.
TEST_F(CopilotStripTest, ASuggestionFromTheServiceBecomesTheLineAndTheCard)
{
    net->coach.setDefault(QStringLiteral("/api/copilot/sales-gaps"),
                          FakeReply::json(200, R"({"items":[{"key":"goals","status":"covered","evidence":"Crescere"}],
                              "suggestion":{"key":"budget","question":"Qual è il budget previsto?",
                                            "reason":"Non ne avete parlato"},
                              "gate":"evaluated","consumed":true})"));
    CopilotStripModel& s = make();
    startRecording();
    // Both sides speak, at different times, and two segments are awaited, so the request is made
    // over a conversation and not over a single voice.
    recorder->push(meeting::SpeakerTrack::system, 1.0);
    recorder->push(meeting::SpeakerTrack::microphone, 4.0);
    ASSERT_TRUE(waitUntil([&] { return session->segments().size() >= 2; }));
    coordinator->refreshSuggestions();
    settle();
    ASSERT_TRUE(coordinator->state().suggestion) << "the service's suggestion was taken";
    EXPECT_EQ(s.statusLine(), text("mac.copilot.line.askNow %@", copilotKeyShortLabel(CopilotKey::budget)));
    CopilotPaneModel& pane = *s.paneContent();
    ASSERT_TRUE(pane.showsSuggestion());
    // The card's heading uses the topic's full label, the status line its short one. The two
    // helpers differ by one word, so take care not to swap them.
    EXPECT_EQ(pane.suggestionEyebrow(), text("mac.copilot.suggestion.eyebrow %@", copilotKeyLabel(CopilotKey::budget)));
    EXPECT_EQ(pane.suggestionReason(), QStringLiteral("Non ne avete parlato"));
    EXPECT_FALSE(pane.showsRephrase()) << "a model question has no rephrase";
    EXPECT_TRUE(pane.showsChecklist());
    EXPECT_FALSE(pane.checklist()->compact());
    // Kept so that the last check can compare it. The id changes when the card leaves, which lets
    // a view tell a later suggestion from this one even if the text were the same.
    const int card = pane.suggestionId();

    pane.markAsked();
    EXPECT_FALSE(coordinator->state().suggestion);
    EXPECT_FALSE(pane.showsSuggestion());
    EXPECT_NE(pane.suggestionId(), card) << "a later suggestion is a new card";
}

// The reply carries a suggestion and an objection together, so the test shows which one gets the
// pane. Objections without a playbook card are shown there, those with one in the strip's own
// section.
TEST_F(CopilotStripTest, AConfirmedObjectionWithoutPlaybookCardReplacesTheSuggestionCard)
{
    net->coach.setDefault(QStringLiteral("/api/copilot/sales-gaps"), FakeReply::json(200, R"({"items":[],
                              "suggestion":{"key":"budget","question":"Qual è il budget previsto?"},
                              "objection":{"type":"other","quote":"Non ci serve adesso",
                                           "response":"Cosa dovrebbe cambiare?","steps":["Ascolta","Riformula"]},
                              "gate":"evaluated","consumed":true})"));
    CopilotStripModel& s = make();
    startRecording();
    askAfterTheCounterpartSpoke();
    ASSERT_TRUE(coordinator->state().objection);
    ASSERT_FALSE(coordinator->state().objection->card) << "no playbook card for this type";
    CopilotPaneModel& pane = *s.paneContent();
    EXPECT_TRUE(pane.showsObjectionCard());
    EXPECT_FALSE(pane.showsSuggestion());
    EXPECT_TRUE(pane.checklist()->compact());
    // The strip's header still reacts, with an emphasised line and the objection's symbol. Only
    // the section stays empty, as the card is already in the pane and would appear twice.
    EXPECT_FALSE(s.showsObjectionSection()) << "the status changes, the section stays empty";
    EXPECT_TRUE(s.statusEmphasised());
    EXPECT_EQ(s.iconSymbol(), QStringLiteral("exclamationmark.bubble.fill"));
    CopilotObjectionCards& cards = *s.objections();
    EXPECT_EQ(cards.response(), QStringLiteral("Cosa dovrebbe cambiare?"));
    EXPECT_EQ(cards.steps(), (QStringList{QStringLiteral("Ascolta"), QStringLiteral("Riformula")}));
    EXPECT_EQ(cards.quoteText(), text("mac.copilot.objection.quote %@", QStringLiteral("Non ci serve adesso")));
    // The objection goes at once, with no wait, since settling it is a local step in the
    // coordinator.
    cards.handled();
    EXPECT_FALSE(coordinator->state().objection);
    EXPECT_FALSE(pane.showsObjectionCard());
}

// Shows the two stages of one objection: the suspicion raised on the spot by the words, then the
// confirmation by the service that replaces it.
TEST_F(CopilotStripTest, ASuspectedObjectionThenItsPlaybookCardInTheSection)
{
    // The confirmed type is price, the same as the suspected one. Equal types are what hides the
    // provisional card once the answer is in.
    net->coach.script(QStringLiteral("/api/copilot/objection"),
                      FakeReply::json(200, R"({"decision":"objection","type":"price","confidence":0.9})"));
    CopilotStripModel& s = make();
    startRecording();
    advance(2);
    // The words have to be exact, since the suspicion depends on what was said. They are therefore
    // put straight into the transcript instead of going through the recorder.
    view->say(QStringLiteral("Guardi, per noi è troppo caro."), net->clock.now(), 2);
    ASSERT_TRUE(coordinator->state().provisionalObjection) << "the prefilter suspects at once";
    const QString price = copilotObjectionTypeLabel(CopilotObjectionType::price);
    CopilotObjectionCards& cards = *s.objections();
    ASSERT_TRUE(s.mode().isActive());
    EXPECT_TRUE(s.showsObjectionSection());
    EXPECT_TRUE(cards.showsProvisional());
    EXPECT_EQ(cards.provisionalTitle(),
              text("mac.copilot.objection.provisional %@", price.left(1).toUpper() + price.mid(1)));
    EXPECT_EQ(s.iconSymbol(), QStringLiteral("bolt.fill"));
    EXPECT_TRUE(s.statusEmphasised());

    // Waits for this one task and not for the whole coordinator, because the check before it has
    // to see the state in which the suspicion is still open.
    ASSERT_TRUE(waitUntil([&] { return !coordinator->hasObjectionTask(); }));
    ASSERT_TRUE(coordinator->state().objection);
    ASSERT_TRUE(coordinator->state().objection->card) << "the playbook has a card for the price";
    EXPECT_FALSE(cards.showsProvisional()) << "a provisional card of the confirmed type is hidden";
    EXPECT_TRUE(s.showsObjectionSection());
    EXPECT_TRUE(cards.showsPlaybookCard());
    EXPECT_FALSE(cards.hasPaneCard());
    EXPECT_FALSE(s.paneContent()->showsObjectionCard()) << "the pane shows no card for it";
    EXPECT_EQ(cards.eyebrow(), text("mac.copilot.objection.eyebrow %@", price));
    const coach::ObjectionCard& card = *coordinator->state().objection->card;
    // The expected texts are read from the card itself, in the order acknowledge, question,
    // answer, avoid, with empty ones skipped. The playbook's wording can change without touching
    // this test.
    QStringList expected;
    for (const QString& section : {card.acknowledge, card.question, card.answer, card.avoid}) {
        if (!section.isEmpty())
            expected.append(section);
    }
    QStringList shownSections;
    for (const QVariant& row : cards.sections())
        shownSections.append(row.toMap().value("text").toString());
    EXPECT_EQ(shownSections, expected) << "the non-empty sections, in order";
    const int first = cards.objectionId();

    cards.notNow();
    EXPECT_FALSE(coordinator->state().objection);
    EXPECT_FALSE(s.showsObjectionSection());
    // The id moves on when the card is dismissed, so a later objection of the same type is treated
    // as a new card.
    EXPECT_NE(cards.objectionId(), first);
}

// A playbook answer is at hand without the service, so its chip does not depend on the pause
// between requests. Asking for more does call the service, and then the pause applies to the other
// chips.
TEST_F(CopilotStripTest, PresetChipsStayUsableWhileTheRunHoldsBackAndDeepenAsksTheService)
{
    net->coach.setDefault(QStringLiteral("/api/copilot/objection-cards"),
                          FakeReply::json(200, R"({"cards":[],"askAnswers":{"priceObjection":
                              {"answer":"Riporta al valore","bullets":["ROI in sei mesi"]}}})"));
    CopilotStripModel& s = make();
    startRecording();
    // Gives the coach time to fetch the playbook's answers. The assertion after it makes sure that
    // the chip below is answered from them.
    advance(2);
    CopilotAskModel& ask = *s.paneContent()->ask();
    ASSERT_TRUE(coordinator->presetAnswer(coach::AskTopic::priceObjection)) << "the playbook's answer is in";
    EXPECT_EQ(ask.status(), CopilotAskModel::Hint);

    // Chip 0 stands for the price objection. The answer is there without a wait, and the source
    // line names it as prepared.
    ask.askChip(0);
    EXPECT_EQ(ask.status(), CopilotAskModel::Answer);
    EXPECT_EQ(ask.answerText(), QStringLiteral("Riporta al valore"));
    EXPECT_EQ(ask.bullets(), QStringList{QStringLiteral("ROI in sei mesi")});
    EXPECT_EQ(ask.sourceText(), text("mac.copilot.ask.preset"));
    EXPECT_TRUE(ask.showsDeepen());
    EXPECT_TRUE(ask.chips()[0].toMap().value("selected").toBool());

    ASSERT_TRUE(ask.deepenEnabled());
    ask.deepen();
    settle();
    // Exactly one request over the whole test: the chip itself has sent none, the deeper question
    // has sent one. Answer and source change together, and the offer to go deeper is gone.
    EXPECT_EQ(net->coach.count(QStringLiteral("/api/copilot/ask")), 1);
    EXPECT_EQ(ask.status(), CopilotAskModel::Answer);
    EXPECT_EQ(ask.answerText(), QStringLiteral("Risposta del coach"));
    EXPECT_EQ(ask.sourceText(), text("mac.copilot.brand"));
    EXPECT_FALSE(ask.showsDeepen());
    // Right after an ask the run holds the next one back: only the chip with a playbook answer stays usable.
    ASSERT_FALSE(coordinator->canAskNow());
    EXPECT_TRUE(ask.chips()[0].toMap().value("enabled").toBool());
    EXPECT_FALSE(ask.chips()[1].toMap().value("enabled").toBool());
}

TEST_F(CopilotStripTest, AFailedAskShowsTheRateLimitLineOverTheFailure)
{
    // A 429 sets both flags, the failure and the rate limit. The status has to show the limit,
    // because that line tells the seller more than a general failure.
    net->coach.setDefault(QStringLiteral("/api/copilot/ask"), FakeReply::json(429, "{}"));
    CopilotStripModel& s = make();
    startRecording();
    CopilotAskModel& ask = *s.paneContent()->ask();
    ASSERT_TRUE(ask.isTopicEnabled(coach::AskTopic::whoGuaranteesResults) || coordinator->canAskNow());
    // Asked through the coordinator directly, so the test is about how the pane shows the failure
    // and not about which chip may be pressed.
    coordinator->ask(coach::AskTopic::askBudget, std::nullopt, true);
    settle();
    ASSERT_TRUE(coordinator->askFailed());
    ASSERT_TRUE(coordinator->askRateLimited());
    EXPECT_EQ(ask.status(), CopilotAskModel::RateLimited);
    EXPECT_EQ(ask.statusText(), text("mac.copilot.line.rateLimited"));
}

// ---------------------------------------------------------------- the views, offscreen

using view_pages::modelPage;
using view_pages::ViewVariant;
using view_pages::viewVariants;
namespace tt = ::talvo::testing;

// The body of the page that modelPage builds. It refers to that page by the id page and takes the
// width and the model from it.
const char* const stripBody = "    CopilotStrip { width: page.width; model: page.model; maxExpandedHeight: 560 }";

// The same fixture with a real view on top. Tests here act by clicks and keys and then check the
// coordinator, so the path through the view is covered in both directions.
class CopilotStripViewTest : public CopilotStripTest {
protected:
    // Loads the strip into the given view. The desk's views are installed before the page, which
    // uses them by name. The view gets a plain pointer to the strip, so it has to be gone before
    // TearDown or a new make; the tests keep it local to a loop pass for that reason.
    bool show(tt::ViewHarness& view, QSize size, bool dark)
    {
        installDeskViews(view.engine(), appearance);
        view.attachClock(net->clock);
        return view.loadData(
            modelPage("CopilotStripModel", stripBody, size),
            {{QStringLiteral("model"), QVariant::fromValue(strip.get())}, {QStringLiteral("dark"), dark}});
    }

    // The function answers whether the desktop has a compositor. It says yes here, and the test of
    // the card's menu builds a second appearance that says no.
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(CopilotStripViewTest, TheStripInItsModesWithTheirLineAndAction)
{
    // The table holds text keys, not texts. The lines are looked up inside the loop, because the
    // language changes from one variant to the next.
    struct Case {
        const char* name;
        // Runs after SetUp and before make, so it can change both the fixture's switches and the
        // replies of the new fake network. Steps that need a running call cannot go here and
        // follow by case name below.
        std::function<void()> arrange;
        const char* statusItem;
        QString line;
        const char* action;        // the control that shows, or none
        QString actionSymbol = {}; // the symbol before the button's text, or none
    };
    const QList<Case> cases = {
        {"off", [this] { coachOn = false; }, "copilot.staticStatus", QStringLiteral("mac.copilot.line.off"),
         "copilot.trailing"},
        {"listening", [] {}, "copilot.status", QStringLiteral("mac.copilot.line.listening"), "copilot.ask"},
        {"noModel", [this] { speechModel = false; }, "copilot.staticStatus",
         QStringLiteral("mac.copilot.unavailable.needsMacOS26"), "copilot.how"},
        {"signedOut", [this] { signedIn = false; }, "copilot.staticStatus",
         QStringLiteral("mac.copilot.unavailable.notSignedIn"), "copilot.trailing"},
        {"paused",
         [this] { net->coach.setDefault(QStringLiteral("/api/copilot/sales-gaps"), FakeReply::json(503, "{}")); },
         "copilot.staticStatus", QStringLiteral("mac.copilot.line.paused"), "copilot.trailing",
         QStringLiteral("arrow.clockwise")},
        {"accountChanged", [] {}, "copilot.staticStatus", QStringLiteral("mac.copilot.line.stoppedForAccount"),
         nullptr},
    };
    // Each case is drawn in every variant of language and appearance, each time on a fixture built
    // from scratch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ViewVariant& variant : viewVariants) {
            SCOPED_TRACE(variant.name(c.name).toStdString());
            // Set before the fixture is rebuilt and held to the end of the pass, so that the
            // strip, the view and the expected text all use the same language.
            const document_tests::DocumentLocale locale(variant.language);
            // The previous case may have turned one of these off, and neither TearDown nor SetUp
            // turns it on again.
            coachOn = true;
            signedIn = true;
            speechModel = true;
            TearDown();
            SetUp();
            c.arrange();
            make();
            startRecording();
            // Pausing needs a request that really fails. The 503 reply has no effect until there
            // is speech and a refresh sends it to the service.
            if (QLatin1String(c.name) == QLatin1String("paused")) {
                recorder->push(meeting::SpeakerTrack::system, 1.0);
                ASSERT_TRUE(waitUntil([&] { return !session->segments().isEmpty(); }));
                coordinator->refreshSuggestions();
                settle();
            }
            if (QLatin1String(c.name) == QLatin1String("accountChanged")) {
                coordinator->accountDidChange();
                settle();
            }
            const QString line = text(c.line.toLatin1().constData());
            // Checked on the model before any view exists. If this fails, the fault lies in the
            // setup or the rules and not in the drawing.
            ASSERT_EQ(strip->statusLine(), line);
            tt::ViewHarness view(QSize(420, 120));
            ASSERT_TRUE(show(view, QSize(420, 120), variant.dark));
            view.advance(300ms);
            // The item's text is searched for the line, not compared whole, and the line is
            // escaped as HTML first, so characters such as an ampersand match their form in
            // marked-up text.
            EXPECT_TRUE(view.textOf(c.statusItem).contains(line.toHtmlEscaped()))
                << view.textOf(c.statusItem).toStdString();
            EXPECT_TRUE(view.shown(c.statusItem));
            if (c.action) {
                EXPECT_TRUE(view.shown(c.action));
                if (QLatin1String(c.action) == QLatin1String("copilot.trailing")) {
                    EXPECT_EQ(view_pages::buttonSymbol(view, QString::fromLatin1(c.action)), c.actionSymbol);
                }
            }
            EXPECT_FALSE(view.shown("copilot.expanded"));
            EXPECT_FALSE(view.saveScreenshot(variant.name(c.name)).isEmpty());
        }
    }

    // The enable click reaches the coordinator, and the strip turns into the toggle header.
    coachOn = false;
    // Starts over with the coach off: coachOn keeps its value through the rebuild, and make then
    // applies it.
    TearDown();
    SetUp();
    make();
    startRecording();
    tt::ViewHarness view(QSize(420, 120));
    ASSERT_TRUE(show(view, QSize(420, 120), false));
    view.advance(200ms);
    // First the coordinator finishes its work, then the view gets time to redraw. In the other
    // order the checks would look at the header from before the click.
    view.click(view.require(QStringLiteral("copilot.trailing")));
    settle();
    view.advance(200ms);
    EXPECT_TRUE(coordinator->state().isEnabled);
    EXPECT_TRUE(view.shown("copilot.toggle"));
    EXPECT_FALSE(view.shown("copilot.trailing"));
}

// The expanded pane with real data: one covered topic, one partial, and a suggestion for a third.
// The steps up to the click use the model, the rest goes through what is on screen.
TEST_F(CopilotStripViewTest, TheExpandedPaneWithChecklistAndSuggestion)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("pane").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        TearDown();
        SetUp();
        // Has to follow SetUp, which makes a new fake network and so drops the replies of the
        // previous variant.
        net->coach.setDefault(
            QStringLiteral("/api/copilot/sales-gaps"),
            FakeReply::json(200, R"({"items":[{"key":"goals","status":"covered","evidence":"Crescere del 20%"},
                              {"key":"budget","status":"partial","evidence":"Forse 20k"}],
                              "suggestion":{"key":"decisionMaker","question":"Chi firma il contratto alla fine?",
                                            "reason":"Non è ancora emerso chi decide"},
                              "gate":"evaluated","consumed":true})"));
        make();
        startRecording();
        recorder->push(meeting::SpeakerTrack::system, 1.0);
        recorder->push(meeting::SpeakerTrack::microphone, 4.0);
        ASSERT_TRUE(waitUntil([&] { return session->segments().size() >= 2; }));
        coordinator->refreshSuggestions();
        settle();
        ASSERT_TRUE(coordinator->state().suggestion);
        // Expanded before the view is loaded, so the first frame already has the open area and
        // only its settling has to be waited for.
        strip->setExpanded(true);
        tt::ViewHarness view(QSize(440, 760));
        ASSERT_TRUE(show(view, QSize(440, 760), variant.dark));
        view.advance(400ms);
        EXPECT_TRUE(view.shown("copilot.expanded"));
        EXPECT_TRUE(view.shown("pane.checklist"));
        EXPECT_TRUE(view.shown("pane.suggestion"));
        EXPECT_EQ(view.textOf("pane.suggestion.question"), QStringLiteral("Chi firma il contratto alla fine?"));
        EXPECT_EQ(view.textOf("checklist.row.0.evidence"), QStringLiteral("Crescere del 20%"));
        // Row 0 is goals, which the reply covers. Row 1 is the next topic of the checklist, not
        // named in the reply and so still open.
        EXPECT_TRUE(view.shown("checklist.row.1.ask")) << "an open topic offers a question";
        EXPECT_FALSE(view.shown("checklist.row.0.ask")) << "a covered one does not";
        view.click(view.require(QStringLiteral("pane.suggestion.why.toggle")));
        view.advance(300ms);
        EXPECT_TRUE(view.shown("pane.suggestion.why.content"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("pane")).isEmpty());
        // Compares the drawn pixels with the text items, with the reason unfolded so that its text
        // is included. The result lists what is too faint, and an empty list is the pass.
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("pane.suggestion.asked")), QStringLiteral("checkmark"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("pane.suggestion.notNow")), QString());
        // Left to the end, since it removes the card that the checks above look at.
        view.click(view.require(QStringLiteral("pane.suggestion.asked")));
        view.advance(300ms);
        EXPECT_FALSE(coordinator->state().suggestion) << "the asked click reaches the coordinator";
        EXPECT_FALSE(view.shown("pane.suggestion"));
    }
}

// The type is other, which has no playbook card, so the objection takes the pane. The checklist
// beside it is compact, and even its partial topics have no ask button.
TEST_F(CopilotStripViewTest, TheObjectionCardInThePane)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("objection").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        TearDown();
        SetUp();
        net->coach.setDefault(QStringLiteral("/api/copilot/sales-gaps"),
                              FakeReply::json(200, R"({"items":[{"key":"budget","status":"partial","evidence":"20k"}],
                              "objection":{"type":"other","quote":"Non ci serve adesso",
                                           "response":"Cosa dovrebbe cambiare perché diventi urgente?",
                                           "steps":["Ascolta fino in fondo","Riformula il problema"]},
                              "gate":"evaluated","consumed":true})"));
        make();
        startRecording();
        // Needed in place of a plain refresh: the card waits until the counterpart has stopped
        // speaking, and this helper passes that time.
        askAfterTheCounterpartSpoke();
        ASSERT_TRUE(coordinator->state().objection);
        strip->setExpanded(true);
        tt::ViewHarness view(QSize(440, 700));
        ASSERT_TRUE(show(view, QSize(440, 700), variant.dark));
        view.advance(400ms);
        EXPECT_TRUE(view.shown("pane.objectionCard"));
        EXPECT_EQ(view.textOf("copilot.objection.response"),
                  QStringLiteral("Cosa dovrebbe cambiare perché diventi urgente?"));
        EXPECT_FALSE(view.shown("checklist.row.0.ask")) << "compact beside an objection";
        view.click(view.require(QStringLiteral("copilot.objection.why.toggle")));
        view.advance(300ms);
        EXPECT_FALSE(view.saveScreenshot(variant.name("objection")).isEmpty());
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("copilot.objection.actions.handled")),
                  QStringLiteral("checkmark"));
        view.click(view.require(QStringLiteral("copilot.objection.actions.handled")));
        view.advance(300ms);
        EXPECT_FALSE(coordinator->state().objection);
    }
}

// The objection card's "…" menu opens inside the pane and closes again, on a
// desktop with a compositor and on one without.
TEST_F(CopilotStripViewTest, TheObjectionCardsMenuOpensInsideThePaneWithAndWithoutACompositor)
{
    const document_tests::DocumentLocale locale(QLocale::Italian);
    net->coach.setDefault(QStringLiteral("/api/copilot/sales-gaps"),
                          FakeReply::json(200, R"({"items":[{"key":"budget","status":"partial","evidence":"20k"}],
                          "objection":{"type":"other","quote":"Non ci serve adesso",
                                       "response":"Cosa dovrebbe cambiare perché diventi urgente?",
                                       "steps":["Ascolta fino in fondo"]},
                          "gate":"evaluated","consumed":true})"));
    make();
    startRecording();
    askAfterTheCounterpartSpoke();
    ASSERT_TRUE(coordinator->state().objection);
    strip->setExpanded(true);
    // Differs from the fixture's appearance only in its answer about the compositor, which is what
    // the test is about.
    designkit::Appearance solid{QDBusConnection(QString()), [] { return false; }};
    // Both passes use the same strip and the same objection. The menu may therefore be opened and
    // closed but no entry chosen, or the second pass would find no card.
    for (designkit::Appearance* desktop : {&appearance, &solid}) {
        SCOPED_TRACE(desktop->reduceTransparency() ? "without a compositor" : "with a compositor");
        tt::ViewHarness view(QSize(440, 700));
        // Does by hand what show does, because show always installs the fixture's own appearance.
        installDeskViews(view.engine(), *desktop);
        view.attachClock(net->clock);
        ASSERT_TRUE(view.loadData(
            modelPage("CopilotStripModel", stripBody, QSize(440, 700)),
            {{QStringLiteral("model"), QVariant::fromValue(strip.get())}, {QStringLiteral("dark"), false}}));
        view.advance(400ms);
        ASSERT_TRUE(view.shown("pane.objectionCard"));
        view_pages::expectMenusOpenInside(
            view,
            {{QStringLiteral("copilot.objection.actions.more"), QStringLiteral("copilot.objection.actions.menu"), false,
              QStringLiteral("copilot.objection.actions.menu.notNow")}});
    }
}

// The stage question and the objectives by mouse and keyboard, with the coordinator's state
// checked after each step that should reach it.
TEST_F(CopilotStripViewTest, TheStagePickerThenTheStageAndObjectivesCards)
{
    for (const ViewVariant& variant : viewVariants) {
        SCOPED_TRACE(variant.name("stage").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        TearDown();
        SetUp();
        make();
        startRecording();
        linkPreparedDeal(false);
        strip->setExpanded(true);
        tt::ViewHarness view(QSize(440, 900));
        ASSERT_TRUE(show(view, QSize(440, 900), variant.dark));
        view.advance(400ms);
        EXPECT_TRUE(view.shown("copilot.panePicker"));
        EXPECT_TRUE(view.shown("pane.stagePicker"));
        // The rows follow the open stages of the reply: row 2 is proposal_sent, the recommended
        // one, and row 1 is qualified, where the deal stands.
        EXPECT_TRUE(view.shown("picker.row.2.recommended"));
        EXPECT_TRUE(view.shown("picker.row.1.current"));
        // Each row is one choice of the stages, heard as a radio button checked where the model selects it.
        const QVariantList rows = strip->paneContent()->stage()->stages();
        ASSERT_GE(rows.size(), 2);
        for (int i = 0; i < rows.size(); ++i) {
            // Asks for what a screen reader would get. Role and checked state are compared with
            // the model row by row, so a selection shown only by colour would fail here.
            QAccessibleInterface* row =
                QAccessible::queryAccessibleInterface(view.require(QStringLiteral("picker.row.%1").arg(i)));
            ASSERT_NE(row, nullptr) << i;
            EXPECT_EQ(row->role(), QAccessible::RadioButton) << i;
            EXPECT_EQ(row->state().checked, rows[i].toMap().value(QStringLiteral("selected")).toBool()) << i;
        }
        EXPECT_FALSE(view.saveScreenshot(variant.name("stagePicker")).isEmpty());

        // The row is the recommended one and already selected, so this click confirms it and
        // chooses nothing new.
        view.click(view.require(QStringLiteral("picker.row.2")));
        settle();
        view.advance(400ms);
        EXPECT_FALSE(view.shown("pane.stagePicker"));
        EXPECT_TRUE(view.shown("pane.stageCard"));
        EXPECT_TRUE(view.shown("pane.objectives"));
        // Picking the row already selected counts as a deferral: the badge still names the source.
        EXPECT_EQ(view.textOf("stage.badge.text"), text("mac.copilot.stage.source.deal"));
        // Chip 0 is lead, a stage other than the recommended one. This is a real choice, and the
        // coordinator, the badge and the reason must all change to say that it is the seller's.
        view.click(view.require(QStringLiteral("stage.chip.0")));
        settle();
        view.advance(300ms);
        EXPECT_EQ(coordinator->dealLink().chosenStageKey, QStringLiteral("lead"));
        EXPECT_EQ(view.textOf("stage.badge.text"), text("mac.copilot.stage.source.user"));
        EXPECT_EQ(view.textOf("stage.reason"), text("mac.copilot.stage.reason.chosen"));
        view.click(view.require(QStringLiteral("objectives.add")));
        view.advance(200ms);
        ASSERT_TRUE(view.shown("objectives.field"));
        // Typed without a click into the field, so the test also relies on the field taking the
        // keyboard focus when it opens.
        view.typeText(QStringLiteral("Fissare la demo"));
        view.pressKey(Qt::Key_Return);
        view.advance(300ms);
        // One objective came with the stage, the typed one is the second.
        ASSERT_EQ(coordinator->dealLink().objectives.size(), 2);
        EXPECT_EQ(coordinator->dealLink().objectives[1].text, QStringLiteral("Fissare la demo"));
        EXPECT_TRUE(view.shown("objectives.field")) << "below five the field stays open";
        // The field was emptied by the return key and still has the focus. The text typed now must
        // be discarded by Escape and leave the count at two.
        view.typeText(QStringLiteral("Da scartare"));
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        EXPECT_FALSE(view.shown("objectives.field"));
        EXPECT_EQ(coordinator->dealLink().objectives.size(), 2) << "Escape discards";
        EXPECT_FALSE(view.saveScreenshot(variant.name("stageCards")).isEmpty());
        EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()), QStringList());
    }
}

// A desktop set to a larger font gets larger text in the in-call views: the
// strip, its pane with the stage picker, then the stage and objectives
// cards; nothing is cut or spills out of its place.
TEST_F(CopilotStripViewTest, TheStripAndItsPaneFitTheDesktopsLargerFont)
{
    make();
    startRecording();
    // Makes the loading step that the font check runs on a view of its own. The size is captured
    // by value in the inner function, because the outer one has returned by the time it is called.
    const auto showStrip = [this](QSize size) {
        return [this, size](tt::ViewHarness& view) {
            if (!show(view, size, false))
                return false;
            // Lets the opening movements finish, so that sizes are measured at rest.
            view.advance(400ms);
            return true;
        };
    };
    // The closed strip is measured first, since linking the deal and expanding change the same
    // model for the later checks.
    view_pages::expectFitsTheLargerFont(QStringLiteral("strip"), QSize(420, 120), showStrip(QSize(420, 120)));
    linkPreparedDeal(false);
    strip->setExpanded(true);
    view_pages::expectFitsTheLargerFont(QStringLiteral("stagePicker"), QSize(440, 900), showStrip(QSize(440, 900)));
    CallStageModel& stage = *strip->paneContent()->stage();
    // Guards the access to row 2 in the next line. The pick goes through the model here, as no
    // view exists between two font checks.
    ASSERT_GE(stage.stages().size(), 3);
    stage.pickRow(stage.stages().at(2).toMap().value(QStringLiteral("key")).toString());
    settle();
    view_pages::expectFitsTheLargerFont(QStringLiteral("stageCards"), QSize(440, 900), showStrip(QSize(440, 900)));
}

// Working by keyboard: every control of the strip and its pane that Tab
// reaches shows the palette's focus ring, light and dark: the ask button, the
// pane's tabs, the stage picker's rows, the stage chips, the ask chips and
// the light text actions.
TEST_F(CopilotStripViewTest, TabbingRingsTheControlsOfTheStripAndThePane)
{
    // Each appearance gets a rebuilt fixture, because the pass ends with the stage picker answered
    // and the next one needs it open again.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        TearDown();
        SetUp();
        make();
        startRecording();
        {
            // This view lives only in the inner block. It is gone before the deal is linked and
            // the strip expanded, so the larger view is the only one on the model from then on.
            tt::ViewHarness view(QSize(420, 120));
            ASSERT_TRUE(show(view, QSize(420, 120), dark));
            view.advance(300ms);
            EXPECT_EQ(view_pages::unringedControls(view, view.grab(), {QStringLiteral("copilot.ask")}, dark),
                      QStringList());
        }
        linkPreparedDeal(false);
        strip->setExpanded(true);
        tt::ViewHarness view(QSize(440, 900));
        ASSERT_TRUE(show(view, QSize(440, 900), dark));
        view.advance(400ms);
        // The two pane tabs exist only with a linked deal, and the picker's rows only while the
        // stage is still open. That is why this check stands between the link and the click on the
        // row.
        EXPECT_EQ(view_pages::unringedControls(view, view.grab(),
                                               {QStringLiteral("copilot.pane.0"), QStringLiteral("copilot.pane.1"),
                                                QStringLiteral("picker.row.0"), QStringLiteral("picker.row.2"),
                                                QStringLiteral("picker.decideLater")},
                                               dark),
                  QStringList());
        view.saveScreenshot(QStringLiteral("focus-picker-%1").arg(dark ? "dark" : "light"));
        // Answers the stage question, which replaces the picker's controls with the chips and the
        // ask area checked next.
        view.click(view.require(QStringLiteral("picker.row.2")));
        settle();
        view.advance(400ms);
        ASSERT_TRUE(view.shown("pane.stageCard"));
        EXPECT_EQ(view_pages::unringedControls(view, view.grab(),
                                               {QStringLiteral("stage.chip.0"), QStringLiteral("stage.chip.2"),
                                                QStringLiteral("stage.change"), QStringLiteral("ask.chip.0"),
                                                QStringLiteral("ask.refresh")},
                                               dark),
                  QStringList());
        view.saveScreenshot(QStringLiteral("focus-stage-%1").arg(dark ? "dark" : "light"));
        // Comes last, so that warnings from any of the steps above are caught, the clicks and the
        // tabbing included.
        view.checkNoWarnings();
    }
}

// No deal is linked here, so the button in the deal line is the way to the search.
TEST_F(CopilotStripViewTest, TheDealLinesButtonOpensTheSearchInAWindowOfItsOwn)
{
    make();
    startRecording();
    strip->setExpanded(true);
    tt::ViewHarness view(QSize(440, 600));
    ASSERT_TRUE(show(view, QSize(440, 600), false));
    view.advance(300ms);
    view.click(view.require(QStringLiteral("pane.dealButton")));
    view.advance(300ms);
    ASSERT_TRUE(strip->isLinkingDeal());
    EXPECT_TRUE(strip->dealPicker()->isLiveTarget());
    QWindow* search = nullptr;
    // The search is a window of its own and not an item of the strip's page, so the view's lookup
    // by name cannot find it. It is looked for among the application's windows by its object name.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == u"copilot.dealSearch")
            search = window;
    }
    ASSERT_TRUE(search) << "the picker's window";
    EXPECT_TRUE(search->isVisible());
    // The transient parent ties the search to the strip's window, so the window system treats it
    // as belonging to that window. The cast gives both sides of the comparison the same pointer
    // type.
    EXPECT_EQ(search->transientParent(), static_cast<QWindow*>(view.window()));
    // Closed from the model's side, with time for the view to follow, so no search window is left
    // open when the strip is destroyed.
    strip->closeDealSearch();
    view.advance(300ms);
    EXPECT_FALSE(strip->isLinkingDeal());
}

} // namespace
} // namespace talvo::desk::copilot_strip_tests
