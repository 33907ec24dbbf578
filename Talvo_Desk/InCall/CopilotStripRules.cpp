/*
 * Works out everything the strip says and offers from a single reading, without storing anything
 * between calls. A caller first asks mode() for the situation, then passes that mode, with the
 * same reading where needed, to the functions for text, icon, header and trailing action. Several
 * of these are ladders in which the first match wins, so the order of the tests is part of the
 * behaviour. Time comes only from the reading, which lets one reading give the same answers each
 * time.
 */
#include "Talvo_Desk/InCall/CopilotStripRules.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"

namespace talvo::desk::copilotstrip {

using coach::CopilotServiceError;
using coach::CopilotState;
using coach::CopilotUnavailableReason;
using Kind = CopilotStripMode::Kind;

// The system and account checks come before the coach's own phase, so they win whatever the phase
// says.
CopilotStripMode mode(const CopilotStripReading& reading)
{
    if (!reading.liveTranscriptionWorks)
        return CopilotStripMode::unavailable(CopilotUnavailableReason::needsMacOS26);
    if (reading.stoppedForAccount)
        return CopilotStripMode::of(Kind::stoppedForAccount);
    const CopilotState::Phase phase = reading.state.phase();
    // Missing live transcription counts only during a recording, and only replaces ready and
    // listening. Recording without it in phase listening gives liveOff, while phase off stays off.
    const bool liveOff = reading.recording && !reading.liveTranscribing;
    switch (phase.kind) {
    case CopilotState::Phase::Kind::unavailable:
        return CopilotStripMode::unavailable(phase.reason);
    case CopilotState::Phase::Kind::ready:
        return CopilotStripMode::of(liveOff ? Kind::liveOff : Kind::ready);
    case CopilotState::Phase::Kind::listening:
        return CopilotStripMode::of(liveOff ? Kind::liveOff : Kind::listening);
    case CopilotState::Phase::Kind::off:
        return CopilotStripMode::of(Kind::off);
    case CopilotState::Phase::Kind::pausedByError:
        // The error's reason is consulted only for an unavailable error. An unavailable error with
        // a reason other than serverUnavailable is not a pause: it falls through to rejected,
        // which offers no retry.
        if (phase.error.kind == CopilotServiceError::Kind::unavailable
            && phase.error.reason == CopilotUnavailableReason::serverUnavailable)
            return CopilotStripMode::of(Kind::paused);
        if (phase.error.kind == CopilotServiceError::Kind::rateLimited)
            return CopilotStripMode::of(Kind::rateLimited);
        return CopilotStripMode::of(Kind::rejected);
    }
    // Each case above returns, so only a phase kind without a case gets here; it is treated as
    // off.
    return CopilotStripMode::of(Kind::off);
}

bool canExpand(CopilotStripMode mode)
{
    // Other unavailable reasons, such as notSignedIn, can still expand.
    return mode.kind != Kind::off && !mode.isUnavailable(CopilotUnavailableReason::needsMacOS26);
}

std::optional<CopilotState::ProvisionalObjection> shownProvisional(CopilotStripMode mode, const CopilotState& state)
{
    if (!mode.isEngaged() || !state.provisionalObjection)
        return std::nullopt;
    // A confirmed objection replaces the provisional one only when the types match. With a
    // confirmed objection of one type and a provisional one of another, the provisional one is
    // shown and comes first in the status line.
    if (state.objection && state.objection->type == state.provisionalObjection->type)
        return std::nullopt;
    return state.provisionalObjection;
}

bool showsObjection(CopilotStripMode mode, const CopilotState& state)
{
    return shownProvisional(mode, state).has_value() || (mode.isEngaged() && state.objection.has_value());
}

QString capitalizedTypeLabel(coach::CopilotObjectionType type)
{
    QString label = copilotObjectionTypeLabel(type);
    if (!label.isEmpty())
        label.replace(0, 1, label.left(1).toUpper());
    return label;
}

// A nudge brings its own question; any other suggestion is named by the short label of its key.
QString suggestionLine(const coach::CopilotSuggestion& suggestion)
{
    if (suggestion.source.isNudge())
        return text("mac.copilot.line.nudge %@", suggestion.question);
    return text("mac.copilot.line.askNow %@", copilotKeyShortLabel(suggestion.key));
}

// Several causes can hold at once and only the first is reported: a queued state that has also
// reached its cap reads as queued.
std::optional<QString> pacingLine(const CopilotStripReading& reading)
{
    const CopilotState& state = reading.state;
    if (reading.zefGateActive)
        return text("mac.copilot.line.gateUnavailable");
    if (state.queued)
        return text("mac.copilot.line.queued");
    if (state.isSilencedForCall)
        return text("mac.copilot.line.silencedForCall");
    // Reaching the limit is enough: with a maximum of 5, the line appears once shownCount is 5.
    if (state.shownCount >= state.pacing.maxSuggestionsPerMeeting)
        return text("mac.copilot.line.capReached %lld", state.pacing.maxSuggestionsPerMeeting);
    // The end is exclusive, so at the exact moment of startupSilenceUntil this line is gone. An
    // unset end means no startup silence.
    if (state.startupSilenceUntil && reading.now < *state.startupSilenceUntil)
        return text("mac.copilot.line.startupSilence");
    return std::nullopt;
}

QString modeMessage(CopilotStripMode mode)
{
    switch (mode.kind) {
    case Kind::liveOff:
        return text("mac.copilot.unavailable.liveOff");
    case Kind::stoppedForAccount:
        return text("mac.copilot.line.stoppedForAccount");
    case Kind::paused:
        return text("mac.copilot.line.paused");
    case Kind::rateLimited:
        return text("mac.copilot.line.rateLimited");
    case Kind::rejected:
        return text("mac.copilot.line.rejected");
    case Kind::unavailable:
        return copilotUnavailableMessage(mode.reason);
    case Kind::off:
    case Kind::listening:
    case Kind::ready:
        break;
    }
    return {};
}

// An objection outranks the rest while the coach is active, then a suggestion outranks pacing, and
// the general line of the mode comes last.
QString statusLine(CopilotStripMode mode, const CopilotStripReading& reading)
{
    const CopilotState& state = reading.state;
    // Paused, rate-limited and rejected are engaged but not active, so they skip this block and
    // reach modeMessage(), even with an objection in the state.
    if (mode.isActive()) {
        if (const auto provisional = shownProvisional(mode, state))
            return text("mac.copilot.objection.provisionalWithQuestion %@ %@", capitalizedTypeLabel(provisional->type),
                        provisional->question);
        if (state.objection) {
            const QString label = copilotObjectionTypeLabel(state.objection->type);
            if (!state.objection->response.isEmpty())
                return text("mac.copilot.objection.titleWithQuestion %@ %@", label, state.objection->response);
            return text("mac.copilot.objection.title %@", label);
        }
    }
    if (mode.kind == Kind::ready) {
        // No objection is present here, since the block above would have returned. Only ready
        // announces a resolved one; listening does not look at the notice.
        if (reading.resolvedNotice)
            return text("mac.copilot.objection.resolved %@", copilotObjectionTypeLabel(*reading.resolvedNotice));
        // Tested before pacing, so a suggestion already in the state stays readable when, for
        // example, the cap has been reached.
        if (state.suggestion)
            return suggestionLine(*state.suggestion);
        if (const auto pacing = pacingLine(reading))
            return *pacing;
        const QList<coach::CopilotKey> open = state.openKeys();
        if (open.isEmpty())
            return text("mac.copilot.line.allCovered");
        QStringList labels;
        // Names at most the first two open keys, in the order openKeys() gives them: three open
        // keys yield two labels, and a single one yields a label without a separator.
        for (qsizetype i = 0; i < std::min<qsizetype>(2, open.size()); ++i)
            labels.append(copilotKeyShortLabel(open[i]));
        return text("mac.copilot.line.missing %@", labels.join(QStringLiteral(", ")));
    }
    if (mode.kind == Kind::listening) {
        if (state.suggestion)
            return suggestionLine(*state.suggestion);
        if (const auto pacing = pacingLine(reading))
            return *pacing;
        return reading.frequency == coach::CopilotFrequency::onRequestOnly ? text("mac.copilot.line.onRequest")
                                                                           : text("mac.copilot.line.listening");
    }
    if (mode.kind == Kind::off)
        return text("mac.copilot.line.off");
    // Off, listening and ready have returned by now, so the message is not one of the empty ones.
    return modeMessage(mode);
}

// Follows the priorities of statusLine() so that icon and text tell the same story; a change of
// order in one needs the same change in the other.
CopilotStatusIcon statusIcon(CopilotStripMode mode, const CopilotStripReading& reading)
{
    using Tint = CopilotStatusIcon::Tint;
    auto symbol = [](const char* name, Tint tint) {
        return CopilotStatusIcon{CopilotStatusIcon::Kind::symbol, QString::fromLatin1(name), tint};
    };
    const CopilotState& state = reading.state;
    // shownProvisional() also answers for paused, rate-limited and rejected modes. The isActive()
    // test keeps their own icons in place, such as the hourglass.
    if (mode.isActive() && shownProvisional(mode, state))
        return symbol("bolt.fill", Tint::accentInk);
    switch (mode.kind) {
    case Kind::off:
        return {CopilotStatusIcon::Kind::ring, {}, Tint::secondary};
    case Kind::paused:
        return symbol("wifi.slash", Tint::caution);
    case Kind::rateLimited:
        return symbol("hourglass", Tint::secondary);
    case Kind::listening:
        if (state.objection)
            return symbol("exclamationmark.bubble.fill", Tint::accentInk);
        return {CopilotStatusIcon::Kind::dot, {}, Tint::secondaryFaint};
    case Kind::ready:
        // The objection must be absent because statusLine() puts it ahead of the notice; otherwise
        // a checkmark would stand beside an objection's text.
        if (reading.resolvedNotice && !state.objection)
            return symbol("checkmark.circle.fill", Tint::positive);
        if (state.objection)
            return symbol("exclamationmark.bubble.fill", Tint::accentInk);
        return {CopilotStatusIcon::Kind::dot, {}, Tint::accent};
    case Kind::unavailable:
    case Kind::liveOff:
    case Kind::stoppedForAccount:
    case Kind::rejected:
        break;
    }
    return symbol("exclamationmark.circle", Tint::secondary);
}

bool hasToggleHeader(CopilotStripMode mode, bool isExpanded)
{
    // An inactive mode keeps the toggle only while the area is open, so that it can still be
    // collapsed. Paused and expanded gives the toggle; once collapsed, the static header with its
    // retry returns.
    return mode.isActive() || (isExpanded && canExpand(mode));
}

CopilotTrailingAction trailingAction(CopilotStripMode mode)
{
    // The reason is read only under unavailable, because for other kinds it merely holds a
    // default.
    switch (mode.kind) {
    case Kind::unavailable:
        switch (mode.reason) {
        case CopilotUnavailableReason::dealExcluded:
        case CopilotUnavailableReason::dealForbidden:
            return CopilotTrailingAction::changeDeal;
        case CopilotUnavailableReason::notSignedIn:
            return CopilotTrailingAction::signIn;
        case CopilotUnavailableReason::needsMacOS26:
        case CopilotUnavailableReason::salesMethodNotEnabled:
        case CopilotUnavailableReason::aiConsentMissing:
        case CopilotUnavailableReason::serverUnavailable:
            return CopilotTrailingAction::howToggle;
        }
        // Reached only by a reason without a case above, which then gets no action.
        break;
    case Kind::off:
        return CopilotTrailingAction::enable;
    case Kind::paused:
        return CopilotTrailingAction::retry;
    case Kind::liveOff:
        return CopilotTrailingAction::howToggle;
    case Kind::stoppedForAccount:
    case Kind::rateLimited:
    case Kind::rejected:
    case Kind::listening:
    case Kind::ready:
        break;
    }
    return CopilotTrailingAction::none;
}

} // namespace talvo::desk::copilotstrip
