#pragma once

// The strip's reading of the coach: one summary of its situation (the mode)
// and what the strip says and offers in it (the status line, the icon, the
// header and its trailing action). Pure functions of one reading of the
// coordinator and the session, so that the strip and its pane decide alike.
// Texts follow the interface's language. Main thread (the text tables).

#include "CallCoach/CopilotFrequency.h"
#include "CallCoach/State/CopilotState.h"
#include "Support/Date.h"

#include <QString>

#include <optional>

namespace talvo::desk {

struct CopilotStripMode {
    enum class Kind { unavailable, off, liveOff, stoppedForAccount, paused, rateLimited, rejected, listening, ready };
    Kind kind = Kind::off;
    coach::CopilotUnavailableReason reason = coach::CopilotUnavailableReason::serverUnavailable; // unavailable only

    static CopilotStripMode of(Kind kind) { return {kind, coach::CopilotUnavailableReason::serverUnavailable}; }
    static CopilotStripMode unavailable(coach::CopilotUnavailableReason reason) { return {Kind::unavailable, reason}; }

    // The coach listens or has spoken: it may coach now.
    bool isActive() const { return kind == Kind::listening || kind == Kind::ready; }
    // The coach has a running state whose objection may be shown.
    bool isEngaged() const
    {
        return isActive() || kind == Kind::paused || kind == Kind::rateLimited || kind == Kind::rejected;
    }
    bool isUnavailable(coach::CopilotUnavailableReason why) const { return kind == Kind::unavailable && reason == why; }

    friend bool operator==(const CopilotStripMode& a, const CopilotStripMode& b)
    {
        return a.kind == b.kind && (a.kind != Kind::unavailable || a.reason == b.reason);
    }
};

// One reading of what the strip depends on.
struct CopilotStripReading {
    coach::CopilotState state;
    bool liveTranscriptionWorks = true;
    bool stoppedForAccount = false;
    bool recording = false;
    bool liveTranscribing = false;
    std::optional<coach::CopilotObjectionType> resolvedNotice;
    coach::CopilotFrequency frequency = coach::CopilotFrequency::everyPause;
    bool zefGateActive = false;
    Date now;
};

// How the status icon is drawn.
struct CopilotStatusIcon {
    enum class Kind { symbol, ring, dot };
    enum class Tint { accent, accentInk, positive, caution, secondary, secondaryFaint };
    Kind kind = Kind::symbol;
    QString symbol; // for a symbol only
    Tint tint = Tint::secondary;
    friend bool operator==(const CopilotStatusIcon&, const CopilotStatusIcon&) = default;
};

// The control at the end of the static header.
enum class CopilotTrailingAction { none, changeDeal, signIn, enable, retry, howToggle };

namespace copilotstrip {

CopilotStripMode mode(const CopilotStripReading& reading);
// Off, and a system without live transcription, never open the expanded area.
bool canExpand(CopilotStripMode mode);
// The provisional objection the strip shows: only while engaged, and not
// when an objection of its type is already confirmed.
std::optional<coach::CopilotState::ProvisionalObjection> shownProvisional(CopilotStripMode mode,
                                                                          const coach::CopilotState& state);
// An objection stands out in the status text.
bool showsObjection(CopilotStripMode mode, const coach::CopilotState& state);
QString statusLine(CopilotStripMode mode, const CopilotStripReading& reading);
// Why the coach holds back its suggestions now; none when nothing does.
std::optional<QString> pacingLine(const CopilotStripReading& reading);
// The line of a mode that is neither off, listening nor ready; empty for those three.
QString modeMessage(CopilotStripMode mode);
QString suggestionLine(const coach::CopilotSuggestion& suggestion);
CopilotStatusIcon statusIcon(CopilotStripMode mode, const CopilotStripReading& reading);
// The header that toggles the expanded area rather than the static one.
bool hasToggleHeader(CopilotStripMode mode, bool isExpanded);
CopilotTrailingAction trailingAction(CopilotStripMode mode);
// A type's label with its first character upper-cased.
QString capitalizedTypeLabel(coach::CopilotObjectionType type);

} // namespace copilotstrip

} // namespace talvo::desk
