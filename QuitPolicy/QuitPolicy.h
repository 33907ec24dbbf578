#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The quit decision: pure value types and functions. The application delegate
// gathers the facts of the moment, asks for an action and carries it out; this
// module knows nothing of windows, alerts, files or the meeting session.
namespace talvo::quit {

// The states of the meeting session, as the policy weighs them; the delegate
// maps the session's own to these case by case (AppDelegate::quitPhase).
enum class RecordingPhase { idle, starting, recording, finishing };
inline constexpr std::array<RecordingPhase, 4> allRecordingPhases{RecordingPhase::idle, RecordingPhase::starting,
                                                                  RecordingPhase::recording, RecordingPhase::finishing};

enum class QuitOrigin {
    user,          // menu, keyboard shortcut, a quit request without a session-end reason
    systemSession, // log-out, restart or shut-down of the user session
    signal,        // SIGTERM
};

enum class QuitProgress {
    none,     // no quit under way
    saving,   // a protected quit is saving the meeting
    approved, // the quit was approved: the next request must pass
};

enum class QuitAction {
    terminateNow,        // let the application terminate at once
    askUser,             // a recording runs: ask whether to stop it and quit (see actionAfterStopPrompt)
    saveThenQuit,        // protected quit; refuse this request, the app terminates itself after the save
    saveThenReplyLater,  // protected quit; answer this request when the save ends
    absorb,              // a save is under way: refuse this request and do nothing else
    joinWithLaterReply,  // a save is under way: answer this request when it ends
    cancel,              // refuse the request
    refuseExplaining,    // refuse and tell the user why (recording without an environment to save it)
    refuseSilently,      // refuse without any dialog
    confirmUnsavedQuit,  // meetings failed to save: ask to confirm (see actionAfterUnsavedPrompt)
    rescueThenTerminate, // meetings failed to save: write the rescue copy and terminate at once
};

// A 32-bit four-character code, the first character in the most significant byte.
constexpr std::uint32_t fourCharCode(const char (&code)[5])
{
    return (std::uint32_t(static_cast<unsigned char>(code[0])) << 24)
        | (std::uint32_t(static_cast<unsigned char>(code[1])) << 16)
        | (std::uint32_t(static_cast<unsigned char>(code[2])) << 8)
        | std::uint32_t(static_cast<unsigned char>(code[3]));
}

// The case names, as the log lines print them.
QString caseName(RecordingPhase phase);
QString caseName(QuitOrigin origin);
QString caseName(QuitAction action);

struct QuitPolicy {
    QuitPolicy() = delete;

    // Never returns cancel: only the two prompt rules below refuse that way.
    static QuitAction decide(RecordingPhase phase, QuitOrigin origin, bool environmentAttached, bool hasUnsavedMeetings,
                             bool isAudioClosing, QuitProgress progress);

    // True when the quit reason of the request says the user session is ending.
    // An absent reason is an ordinary quit.
    static bool isSystemSessionReason(std::optional<std::uint32_t> reason);

    // The seven session-end reason codes; built once, safe against concurrent first use.
    static const QSet<std::uint32_t>& systemSessionReasons();

    static constexpr QuitAction actionAfterStopPrompt(bool confirmed)
    {
        return confirmed ? QuitAction::saveThenQuit : QuitAction::cancel;
    }
    static constexpr QuitAction actionAfterUnsavedPrompt(bool confirmed)
    {
        return confirmed ? QuitAction::terminateNow : QuitAction::cancel;
    }
};

} // namespace talvo::quit
