#include "Talvo_Desk/Shell/StartupSequence.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/GlobalShortcuts.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/StoreNotices.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"

#include <QPointer>

namespace talvo::desk {

StartupSequence::StartupSequence(Services services, QObject* parent) : QObject(parent), services_(std::move(services))
{
}

QCoro::Task<> StartupSequence::run()
{
    QPointer<StartupSequence> self(this);
    services_.shortcuts.apply();
    capture::MeetingWatcher::registerNotificationCategories(services_.notifications);
    // Whose meetings the windows list is known as soon as the saved session
    // is read, whatever the library still has to read back or ask.
    [](QPointer<StartupSequence> sequence, WorkCompletion restored) -> QCoro::Task<> {
        if (sequence) {
            auto restoring = sequence->restoreSignIn();
            co_await restoring;
        }
        restored.markFinished();
    }(self, signInRestored_);
    // Before the recordings are looked at: a meeting brought back holds its own.
    auto salvaging = services_.recovery.bringBackSetAsideMeetings();
    co_await salvaging;
    if (!self)
        co_return;
    // The account may have signed in while the meetings came back: those
    // without owner become its own, as those there at its sign-in did.
    if (const auto& salvage = services_.recovery.setAsideSalvage(); salvage && salvage->broughtBack > 0) {
        if (const auto subject = services_.ownership.currentOwnerSubject())
            services_.recovery.claimUnownedMeetings(*subject, services_.ownership.verifiedEmail(), /*adding=*/true);
    }
    services_.recovery.run();
    services_.watcher.start();
    // Modal: what follows waits until the user has read it.
    services_.storeNotices.reportOutcome(services_.recovery.setAsideSalvage());
    if (!self)
        co_return;
    services_.recovery.salvageWasTold();
    storeNoticeAnswered_.markFinished();
    services_.trash.purgeExpired();
    [](QPointer<StartupSequence> sequence) -> QCoro::Task<> {
        if (!sequence)
            co_return;
        auto finishing = sequence->finish();
        co_await finishing;
    }(self);
}

QCoro::Task<> StartupSequence::finish()
{
    QPointer<StartupSequence> self(this);
    const WorkCompletion restored = signInRestored_;
    auto restoring = restored.finished();
    co_await restoring;
    if (!self)
        co_return;
    // The template list needs the account: asked for once the sign-in is back.
    if (services_.auth.isSignedIn())
        services_.templates.refresh();
    if (services_.store.outcome().isPersistent()) {
        // Deliveries a quit or a crash interrupted go out again, with the same key.
        auto resuming =
            resumeDeliveriesAtLaunch(services_.delivery, services_.store, services_.ownership.currentOwnerSubject(),
                                     services_.settings.claimedMeetingsAwaitingExplicitSend());
        co_await resuming;
    }
    if (self)
        done_.markFinished();
}

QCoro::Task<> StartupSequence::restoreSignIn()
{
    QPointer<StartupSequence> self(this);
    auto restoring = services_.auth.restoreSession();
    co_await restoring;
    if (!self || !services_.auth.isSignedIn())
        co_return;
    if (const auto subject = services_.ownership.currentOwnerSubject()) {
        const EnvironmentTask probe = services_.prober.start(*subject, /*cancelExisting=*/false);
        auto probing = probe.done().finished();
        co_await probing;
    }
}

} // namespace talvo::desk

#include "moc_StartupSequence.cpp"
