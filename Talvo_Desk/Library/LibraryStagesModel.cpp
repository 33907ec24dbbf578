/*
 * Answers the stages' questions from the home environment and the library, keeping no copy of
 * their values. Signals from both are forwarded as its own, so bound views read again, and both
 * actions check their own condition before acting. Whether there is a reason for sign-in being
 * unavailable decides the title, the body and whether sign-in is offered.
 */
#include "Talvo_Desk/Library/LibraryStagesModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/Home/HomeEnvironment.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QPointer>

namespace talvo::desk {

LibraryStagesModel::LibraryStagesModel(HomeEnvironment& environment, LibraryViewModel& library, QObject* parent)
    : QObject(parent), environment_(environment), library_(library)
{
    connect(&environment_, &HomeEnvironment::signInChanged, this, &LibraryStagesModel::signInChanged);
    connect(&environment_, &HomeEnvironment::recordingChanged, this, &LibraryStagesModel::recordingChanged);
    // Any listing change makes views read the unowned text again, even when the count stayed the
    // same.
    connect(&library_, &LibraryViewModel::listingChanged, this, &LibraryStagesModel::unownedChanged);
}

QString LibraryStagesModel::unownedText() const
{
    const int count = library_.unownedCount();
    return count >= 1 ? text("mac.library.signedOut.listed %lld", count) : QString();
}

bool LibraryStagesModel::canSignIn() const { return showsSignIn() && !environment_.isSignInBusy(); }

bool LibraryStagesModel::showsSignIn() const { return !environment_.signInUnavailableReason().has_value(); }

QString LibraryStagesModel::signedOutTitle() const
{
    return showsSignIn() ? text("mac.library.signedOut.connectTitle") : text("auth.unavailable.title");
}

QString LibraryStagesModel::signedOutBody() const
{
    return showsSignIn() ? text("mac.library.signedOut.connectBody")
                         : signInUnavailableNote(environment_.signInUnavailableReason());
}

QString LibraryStagesModel::signInError() const { return environment_.signInError().value_or(QString()); }

bool LibraryStagesModel::canRecordNow() const { return environment_.isRecordingIdle(); }

QString LibraryStagesModel::howToText() const
{
    return text("mac.library.empty.howTo %@", environment_.recordShortcutLabel());
}

QString LibraryStagesModel::recordHelp() const
{
    return text("mac.menubar.startHelp %@", environment_.recordShortcutLabel());
}

void LibraryStagesModel::signIn()
{
    if (canSignIn())
        environment_.signIn();
}

void LibraryStagesModel::recordNow()
{
    if (!canRecordNow())
        return;
    // Not tied to the stage: the window replaces it as soon as the recording starts.
    [](QPointer<HomeEnvironment> environment) -> QCoro::Task<> {
        // The environment comes as a parameter because a coroutine keeps its parameters in its
        // frame, while captures would die with this temporary lambda at the first suspension. The
        // suggestion is taken before the wait, so the one marked later is the one passed to
        // startRecording, even if another has come up meanwhile.
        const std::optional<capture::DetectedMeeting> suggested = environment->suggestion();
        auto starting = environment->startRecording(suggested);
        co_await starting;
        // The environment may have been destroyed during the wait; the QPointer is then null and
        // nothing is marked.
        if (suggested && environment)
            environment->markSuggestionHandled(*suggested);
    }(QPointer<HomeEnvironment>(&environment_));
}

} // namespace talvo::desk

#include "moc_LibraryStagesModel.cpp"
