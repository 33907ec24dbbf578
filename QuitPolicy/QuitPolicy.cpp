#include "QuitPolicy/QuitPolicy.h"

namespace talvo::quit {

namespace {

// A session end is the only origin answered later; the user is the only one
// ever asked or shown an explanation.
QuitAction protectedQuitFor(QuitOrigin origin)
{
    switch (origin) {
    case QuitOrigin::systemSession:
        return QuitAction::saveThenReplyLater;
    case QuitOrigin::user:
    case QuitOrigin::signal:
        return QuitAction::saveThenQuit;
    }
    return QuitAction::saveThenQuit;
}

} // namespace

QuitAction QuitPolicy::decide(RecordingPhase phase, QuitOrigin origin, bool environmentAttached,
                              bool hasUnsavedMeetings, bool isAudioClosing, QuitProgress progress)
{
    switch (progress) {
    case QuitProgress::saving:
        return origin == QuitOrigin::systemSession ? QuitAction::joinWithLaterReply : QuitAction::absorb;
    case QuitProgress::approved:
        return QuitAction::terminateNow;
    case QuitProgress::none:
        break;
    }

    switch (phase) {
    case RecordingPhase::starting:
    case RecordingPhase::recording:
        if (environmentAttached) {
            switch (origin) {
            case QuitOrigin::user:
                return QuitAction::askUser;
            case QuitOrigin::systemSession:
                return QuitAction::saveThenReplyLater;
            case QuitOrigin::signal:
                return QuitAction::saveThenQuit;
            }
        }
        // Without an environment the recording cannot be saved: refuse, and
        // explain only to a user who is there to read it.
        return origin == QuitOrigin::user ? QuitAction::refuseExplaining : QuitAction::refuseSilently;
    case RecordingPhase::finishing:
        // A finishing meeting is waited for even without an environment.
        return protectedQuitFor(origin);
    case RecordingPhase::idle:
        break;
    }

    // Audio still being closed belongs to a meeting that is being saved: wait
    // for it before weighing the meetings that failed to save.
    if (isAudioClosing)
        return protectedQuitFor(origin);
    if (hasUnsavedMeetings)
        return origin == QuitOrigin::user ? QuitAction::confirmUnsavedQuit : QuitAction::rescueThenTerminate;
    return QuitAction::terminateNow;
}

const QSet<std::uint32_t>& QuitPolicy::systemSessionReasons()
{
    static const QSet<std::uint32_t> reasons{
        fourCharCode("logo"), // log out
        fourCharCode("rlgo"), // log out without asking
        fourCharCode("rrst"), // restart dialog
        fourCharCode("rsdn"), // shut-down dialog
        fourCharCode("rest"), // restart
        fourCharCode("shut"), // shut down
        fourCharCode("quia"), // quit all applications
    };
    return reasons;
}

bool QuitPolicy::isSystemSessionReason(std::optional<std::uint32_t> reason)
{
    return reason && systemSessionReasons().contains(*reason);
}

QString caseName(RecordingPhase phase)
{
    switch (phase) {
    case RecordingPhase::idle:
        return QStringLiteral("idle");
    case RecordingPhase::starting:
        return QStringLiteral("starting");
    case RecordingPhase::recording:
        return QStringLiteral("recording");
    case RecordingPhase::finishing:
        return QStringLiteral("finishing");
    }
    return {};
}

QString caseName(QuitOrigin origin)
{
    switch (origin) {
    case QuitOrigin::user:
        return QStringLiteral("user");
    case QuitOrigin::systemSession:
        return QStringLiteral("systemSession");
    case QuitOrigin::signal:
        return QStringLiteral("signal");
    }
    return {};
}

QString caseName(QuitAction action)
{
    switch (action) {
    case QuitAction::terminateNow:
        return QStringLiteral("terminateNow");
    case QuitAction::askUser:
        return QStringLiteral("askUser");
    case QuitAction::saveThenQuit:
        return QStringLiteral("saveThenQuit");
    case QuitAction::saveThenReplyLater:
        return QStringLiteral("saveThenReplyLater");
    case QuitAction::absorb:
        return QStringLiteral("absorb");
    case QuitAction::joinWithLaterReply:
        return QStringLiteral("joinWithLaterReply");
    case QuitAction::cancel:
        return QStringLiteral("cancel");
    case QuitAction::refuseExplaining:
        return QStringLiteral("refuseExplaining");
    case QuitAction::refuseSilently:
        return QStringLiteral("refuseSilently");
    case QuitAction::confirmUnsavedQuit:
        return QStringLiteral("confirmUnsavedQuit");
    case QuitAction::rescueThenTerminate:
        return QStringLiteral("rescueThenTerminate");
    }
    return {};
}

} // namespace talvo::quit
