// The start-up sequence, launch recovery, the store notices, held
// recordings, the store recovery choices, save-failure alerts, the relaunch
// and the titles of recovered meetings.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Platform/HotKeys/GlobalHotKey.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"
#include "Talvo_Desk/NotesPanel/NoteTemplateStore.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ShellLog.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"

#include <QCoreApplication>
#include <QThread>

namespace talvo::desk {

namespace {

// A store error carries its own description, which is preferred to the plain text of the
// exception. Both recovery alerts take their wording from here.
QString describeFailure(const std::exception& error)
{
    if (const auto* store = dynamic_cast<const library::StoreError*>(&error))
        return store->description();
    return QString::fromUtf8(error.what());
}

} // namespace

// ---- the sequence

QCoro::Task<> AppEnvironment::runStartup()
{
    // Recovery runs before the watcher starts, so leftovers of earlier runs are dealt with before
    // a new meeting can be noticed. The store alert lets events run, so the environment may be
    // gone when it closes, hence the guard.
    QPointer<AppEnvironment> self(this);
    applyGlobalHotKeys();
    capture::MeetingWatcher::registerNotificationCategories(notifications_);
    AppDelegate::attach(this);
    runLaunchRecovery();
    watcher_->start();
    // Modal: what follows waits until the user has read it.
    reportStoreOutcome();
    if (!self)
        co_return;
    trash_->purgeExpired();
    // Runs detached, so start-up returns without waiting for the sign-in. The pointer is passed as
    // a parameter because parameters are copied into the coroutine's frame, while captures would
    // vanish with the temporary lambda at the first suspension.
    [](QPointer<AppEnvironment> environment) -> QCoro::Task<> {
        if (!environment)
            co_return;
        auto restoring = environment->restoreSignIn();
        co_await restoring;
        if (!environment)
            co_return;
        // The template list needs the account: asked for once the sign-in is back.
        if (environment->auth().isSignedIn())
            environment->templates_->refresh();
        // Checked without regard to the sign-in: the current owner is passed along and may be
        // empty.
        if (environment->storeIsOnDisk()) {
            // Deliveries a quit or a crash interrupted go out again, with the same key.
            auto resuming = resumeDeliveriesAtLaunch(*environment->delivery_, *environment->library_,
                                                     environment->currentOwnerSubject(),
                                                     environment->settings().claimedMeetingsAwaitingExplicitSend());
            co_await resuming;
        }
        // Reached with or without a sign-in, and after the resumed deliveries. Anything waiting
        // for the end of start-up waits for those too.
        if (environment)
            environment->startupDone_.markFinished();
    }(self);
}

QString AppEnvironment::recordShortcutLabel() { return AppHotKeys::record.label(); }

QString AppEnvironment::notesShortcutLabel() { return AppHotKeys::notes.label(); }

// Brings the registered keys in line with the setting. The signal is sent whether the keys were
// registered or removed, but not when there is no hot key service at all.
void AppEnvironment::applyGlobalHotKeys()
{
    if (!hotKeys_)
        return;
    if (!appSettings_->globalHotKeysEnabled()) {
        hotKeys_->unregisterAll();
        Q_EMIT globalHotKeysApplied();
        return;
    }
    QPointer<AppEnvironment> self(this);
    constexpr AppHotKey record = AppHotKeys::record;
    // The callback itself is a plain function that starts a coroutine and doesn't wait for it. It
    // looks at the guarded pointer at each press, so a key that fires after the environment has
    // gone does nothing.
    hotKeys_->registerHotKey(record.slot, record.keyCode, record.modifiers, record.keyName(), [self] {
        [](QPointer<AppEnvironment> environment) -> QCoro::Task<> {
            if (!environment)
                co_return;
            auto toggling = environment->recording_->toggleRecording();
            co_await toggling;
        }(self);
    });
    constexpr AppHotKey notes = AppHotKeys::notes;
    hotKeys_->registerHotKey(notes.slot, notes.keyCode, notes.modifiers, notes.keyName(), [self] {
        if (self)
            self->recording_->toggleNotesPanel();
    });
    Q_EMIT globalHotKeysApplied();
}

void AppEnvironment::runLaunchRecovery()
{
    using Kind = library::MeetingStoreOutcome::Kind;
    using Migration = library::LegacyStoreMigration::Kind;
    using library::MeetingRecovery::OrphanPolicy;
    // Without a lasting library, or with the user's choice still to be made, nothing is recovered.
    // The recordings stay where they are for a later launch.
    const auto& outcome = library_->outcome();
    if (outcome.kind == Kind::inMemory || outcome.kind == Kind::needsRecoveryChoice)
        return;
    const auto& migration = library_->migration();
    // Meetings that so far exist only as newer ones in the legacy store. Their ids are added to
    // the live sessions below, so recovery leaves their recordings alone and the merge offered
    // later can still bring them in.
    const QStringList legacyIDs = migration.kind == Migration::legacyHasNewerMeetings ? migration.ids : QStringList();

    // The policy decides what happens to recordings the library doesn't know. An ordinary launch
    // recovers them. An unreadable legacy store defers them all, since they may belong to meetings
    // in it. A store that was set aside or replaced holds the unjournaled ones for the user to
    // decide.
    OrphanPolicy policy = OrphanPolicy::recover;
    bool holdArchived = false;
    if (migration.kind == Migration::legacyChangedButUnreadable) {
        policy = OrphanPolicy::deferAll;
    } else if (outcome.kind == Kind::setAside) {
        // A store set aside leads to the same policy as the user's choice, so a choice still on
        // record is used up here and doesn't affect the next launch as well.
        appSettings_->setStoreReplacedByUserChoice(false);
        policy = OrphanPolicy::holdUnjournaled;
        holdArchived = true;
    } else if (appSettings_->storeReplacedByUserChoice()) {
        // Written by askStoreRecoveryChoice before the relaunch and cleared at first use, so it
        // shapes exactly one launch.
        appSettings_->setStoreReplacedByUserChoice(false);
        policy = OrphanPolicy::holdUnjournaled;
        holdArchived = true;
    }

    library::MeetingRecovery::RunInput input;
    input.recordingsDirectory = recordingsDirectory_;
    if (const auto active = session_->activeSessionID())
        input.liveSessionIDs.insert(*active);
    for (const QString& id : legacyIDs)
        input.liveSessionIDs.insert(id);
    input.orphanPolicy = policy;
    // Must come before the held ids are read: a malformed list is moved out of the way first.
    library::HeldRecordings::setAsideIfMalformed(recordingsDirectory_, files(), clock_.now());
    input.heldIDs = library::HeldRecordings::heldIDs(recordingsDirectory_, files());
    input.defaultTitle = [](Date date) { return recoveredMeetingDefaultTitle(date); };
    input.ownerSubject = currentOwnerSubject();
    input.onDeviceTranscription = localTranscriber_->transcribesOnDevice();
    input.now = clock_.now();
    const auto report = library::MeetingRecovery::run(input, *library_, *recoverySources_, files());

    // Archived orphans join the held ones only when the store was set aside or replaced. In the
    // other cases they are left out of the list.
    QStringList toHold = report.heldOrphanIDs;
    if (holdArchived)
        toHold += report.archivedOrphanIDs;
    const QStringList newlyHeld =
        toHold.isEmpty() ? QStringList() : library::HeldRecordings::hold(toHold, recordingsDirectory_, files());
    // Counts what this launch added, not everything on hold. With five held from before and two
    // new ones the notice says 2; with nothing new it is 0.
    setObserved(heldNoticeCount_, static_cast<int>(newlyHeld.size()), &AppEnvironment::heldNoticeCountChanged);
    refreshHeldRecordings();

    if (!report.recoveredIDs.isEmpty()) {
        // Recovered meetings join the set of those that wait for an explicit send, which is passed
        // on when deliveries are resumed. With A already in the set and B recovered, A and B are
        // saved; an id that is there twice counts once.
        QSet<QString> claimed = appSettings_->claimedMeetingsAwaitingExplicitSend();
        for (const QString& id : report.recoveredIDs)
            claimed.insert(id);
        appSettings_->saveClaimedMeetingsAwaitingExplicitSend(claimed);
        setObserved(recoveredMeetingIDs_, report.recoveredIDs, &AppEnvironment::recoveredMeetingIDsChanged);
    }
}

// Shows at most one notice per outcome. Two cases hand over to a question of their own and return;
// the others fill in the alert that is run at the end.
void AppEnvironment::reportStoreOutcome()
{
    using Kind = library::MeetingStoreOutcome::Kind;
    const auto& outcome = library_->outcome();
    Alert alert;
    switch (outcome.kind) {
    case Kind::inMemory:
        alert.style = Alert::Style::critical;
        alert.message = text("mac.library.inMemory.title");
        alert.informativeText = text("mac.library.inMemory.message %@", recordingsDirectory_);
        break;
    case Kind::needsRecoveryChoice:
        askStoreRecoveryChoice(outcome.setAsideStore, outcome.legacyStore);
        return;
    case Kind::opened:
        // The usual launch takes this branch, where the user sees something only if the legacy
        // store has newer meetings to merge.
        if (library_->migration().kind != library::LegacyStoreMigration::Kind::legacyChangedButUnreadable) {
            offerLegacyMerge();
            return;
        }
        alert.style = Alert::Style::warning;
        alert.message = text("mac.recovery.legacyUnreadable.title");
        alert.informativeText = text("mac.recovery.legacyUnreadable.message");
        break;
    case Kind::setAside:
        alert.style = Alert::Style::warning;
        alert.message = text("mac.library.setAside.title");
        alert.informativeText = text("mac.library.setAside.message %@ %@", outcome.movedTo, recordingsDirectory_);
        break;
    }
    alert.buttons = {text("mac.common.done")};
    alerts_.run(alert);
}

QCoro::Task<> AppEnvironment::restoreSignIn()
{
    QPointer<AppEnvironment> self(this);
    auto restoring = auth().restoreSession();
    co_await restoring;
    if (!self || !auth().isSignedIn())
        co_return;
    if (const auto subject = currentOwnerSubject()) {
        // A probe already running for this account isn't cancelled. Waiting for it here means the
        // deliveries resumed in runStartup start after the probe has finished.
        const EnvironmentTask probe = prober_->start(*subject, /*cancelExisting=*/false);
        auto probing = probe.done().finished();
        co_await probing;
    }
}

// ---- held recordings

void AppEnvironment::refreshHeldRecordings()
{
    // Stays empty when the library isn't on disk, which also clears a list shown before.
    HeldItems items;
    if (storeIsOnDisk())
        items = library::HeldRecordings::items(recordingsDirectory_, *library_, files());
    // No signal for an unchanged list, so callers can refresh as often as they like.
    if (items == *heldRecordings_)
        return;
    *heldRecordings_ = std::move(items);
    Q_EMIT heldRecordingsChanged();
}

// Returns an error text if saving failed. An empty result means either success or that there was
// nothing to do.
std::optional<QString> AppEnvironment::recoverHeldRecordings(const HeldItems& items)
{
    if (!storeIsOnDisk() || items.isEmpty())
        return std::nullopt;
    library::HeldRecordings::RecoverInput input;
    for (const auto& item : items)
        input.ids.insert(item.id);
    input.recordingsDirectory = recordingsDirectory_;
    // The session in progress is named as live, as at launch, so its files aren't taken for a
    // leftover.
    if (const auto active = session_->activeSessionID())
        input.liveSessionIDs.insert(*active);
    input.defaultTitle = [](Date date) { return recoveredMeetingDefaultTitle(date); };
    input.ownerSubject = currentOwnerSubject();
    input.onDeviceTranscription = localTranscriber_->transcribesOnDevice();
    input.now = clock_.now();
    const auto report = library::HeldRecordings::recover(input, *library_, *recoverySources_, files());

    // The recovered ids are recorded even when the report says saving failed, and the list is
    // refreshed before the error is returned, so the screen shows what is really still held.
    QSet<QString> claimed = appSettings_->claimedMeetingsAwaitingExplicitSend();
    for (const QString& id : report.recoveredIDs)
        claimed.insert(id);
    appSettings_->saveClaimedMeetingsAwaitingExplicitSend(claimed);
    refreshHeldRecordings();
    if (report.saveFailed)
        return text("mac.recovery.held.failed");
    return std::nullopt;
}

// Gives finished meetings without an owner to the account that signed in, and publishes which ones
// so that the user can be told. They also wait for an explicit send.
void AppEnvironment::claimUnownedMeetings(const QString& subject, const std::optional<QString>& email)
{
    QList<library::StoredMeetingPtr> meetings;
    try {
        // If the fetch fails the candidates stay empty, but the claim below is still tried.
        meetings = library_->mainContext().fetchAll();
    } catch (const std::exception&) {
    }
    QList<library::StoredMeetingPtr> candidates;
    for (const auto& meeting : meetings) {
        const auto owner = meeting->ownerSubject();
        const auto state = meeting->captureState();
        // A missing owner and an empty one count the same. Meetings in any other capture state are
        // passed over, so one still being recorded isn't marked.
        if ((!owner || owner->isEmpty())
            && (state == library::CaptureState::completed || state == library::CaptureState::recovered))
            candidates.append(meeting);
    }
    // Saved before the owner is set. If the app ended between the two steps, the meetings would
    // already be marked as waiting for an explicit send, and not merely owned and ready to go out.
    QSet<QString> claimed = appSettings_->claimedMeetingsAwaitingExplicitSend();
    for (const auto& meeting : candidates)
        claimed.insert(meeting->id());
    appSettings_->saveClaimedMeetingsAwaitingExplicitSend(claimed);

    QStringList ids;
    try {
        ids = library::MeetingOwnershipActions::claimUnownedMeetings(*library_, subject, email).claimedIDs;
    } catch (const std::exception&) {
        // If the claim throws there is no report to read, so the ids are taken from the
        // candidates, without those in the trash.
        for (const auto& meeting : candidates)
            if (!meeting->deletedAt())
                ids.append(meeting->id());
    }
    // Recovered meetings are announced through their own list, so they are taken out here and not
    // reported twice.
    for (const QString& recovered : recoveredMeetingIDs_)
        ids.removeAll(recovered);
    setObserved(claimedMeetingIDs_, ids, &AppEnvironment::claimedMeetingIDsChanged);
}

// ---- store alerts

void AppEnvironment::offerLegacyMerge()
{
    const auto& migration = library_->migration();
    if (migration.kind != library::LegacyStoreMigration::Kind::legacyHasNewerMeetings || migration.ids.isEmpty())
        return;
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = text("mac.library.legacyMerge.title");
    alert.informativeText = countedText("mac.library.legacyMerge.message %lld", migration.ids.size());
    alert.buttons = {text("mac.library.legacyMerge.merge"), text("mac.library.legacyMerge.later")};
    // Index 0 is the merge button. Any other answer leaves the legacy store as it is.
    if (alerts_.run(alert) != 0)
        return;
    try {
        library_->mergeLegacyMeetings(migration.ids, clock_.now(), files());
    } catch (const std::exception& error) {
        showStoreRecoveryError(describeFailure(error));
    }
}

void AppEnvironment::askStoreRecoveryChoice(const std::optional<QString>& setAside,
                                            const std::optional<QString>& legacy)
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.recovery.title");
    if (!setAside)
        alert.informativeText = text("mac.library.recovery.legacyOnly");
    else if (!legacy)
        alert.informativeText = text("mac.library.recovery.setAsideOnly %@", *setAside);
    else
        alert.informativeText = text("mac.library.recovery.setAsideOrLegacy %@", *setAside);
    // Runs parallel to the buttons, so the two must be filled in the same order. With both stores,
    // 0 restores, 1 uses the legacy store and 2 is later. With the legacy store alone, 0 uses it
    // and 1 is later.
    QList<std::optional<library::StoreRecoveryChoice>> choices;
    if (setAside) {
        alert.buttons.append(text("mac.library.recovery.restore"));
        choices.append(library::StoreRecoveryChoice::restore(*setAside));
    }
    if (legacy) {
        alert.buttons.append(text("mac.library.recovery.useLegacy"));
        choices.append(library::StoreRecoveryChoice::useLegacy());
    }
    alert.buttons.append(text("mac.library.recovery.later"));
    choices.append(std::nullopt);

    const int index = alerts_.run(alert);
    // Covers an index outside the list as well as the later button, whose choice is empty. Either
    // way the stores stay untouched and the app isn't relaunched.
    if (index < 0 || index >= choices.size() || !choices[index])
        return;
    try {
        library::MeetingStore::applyRecoveryChoice(*choices[index], library_->location(), clock_.now(), files());
    } catch (const std::exception& error) {
        showStoreRecoveryError(describeFailure(error));
        return;
    }
    // Set only after the choice has been applied, and before the relaunch, because the next launch
    // reads it to hold recordings the replaced store doesn't know. A failed choice returns above
    // and leaves no mark.
    appSettings_->setStoreReplacedByUserChoice(true);
    relaunchApp();
}

void AppEnvironment::showStoreRecoveryError(const QString& description)
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.recovery.failed.title");
    alert.informativeText = description;
    alert.buttons = {text("mac.common.done")};
    alert.activatesApp = false;
    alerts_.run(alert);
}

void AppEnvironment::showInMemoryStoreAlert()
{
    Alert alert;
    alert.style = Alert::Style::critical;
    alert.message = text("mac.library.inMemory.title");
    // The alert serves both states without a lasting library: one where the user still has to
    // choose a store, and one where the library merely lives in memory.
    alert.informativeText = library_->outcome().kind == library::MeetingStoreOutcome::Kind::needsRecoveryChoice
        ? text("mac.library.recovery.banner")
        : text("mac.library.inMemory.banner");
    alert.buttons = {text("mac.common.done")};
    alerts_.run(alert);
}

void AppEnvironment::presentSaveFailureAlerts()
{
    QPointer<AppEnvironment> self(this);
    // Each round shows the latest error and tries again. The loop ends when no error is left, when
    // the user closes the alert, or when the app is quitting or the environment has gone. A retry
    // that fails again leads to the next alert.
    while (self && session_->unsaved().lastError()) {
        if (const AppDelegate* delegate = AppDelegate::current(); delegate && delegate->isQuitting())
            return;
        Alert alert;
        alert.style = Alert::Style::critical;
        alert.message = text("mac.session.saveFailed.title");
        alert.informativeText = text("mac.session.saveFailed %@", *session_->unsaved().lastError());
        alert.buttons = {text("mac.session.saveRetry"), text("mac.common.close")};
        if (alerts_.run(alert) != 0 || !self)
            return;
        session_->retryUnsavedMeetings(*library_);
    }
}

// ---- relaunch and titles

void AppEnvironment::relaunchApp()
{
    // The relaunch is set going before this process is told to end, as nothing could start it
    // afterwards. Without a relaunch function the app just terminates.
    if (startRelaunch_)
        startRelaunch_();
    if (AppDelegate* delegate = AppDelegate::current())
        delegate->terminate();
}

QString AppEnvironment::recoveredMeetingDefaultTitle(Date date)
{
    // Checked in debug builds: the title may be asked for on the main thread only.
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    // Uses local time and the default locale, so the same recording can get a different title on a
    // machine with another time zone or language. The j in the pattern stands for the hour in the
    // form the locale prefers.
    const QString when = formatDateSkeleton(date.toQDateTime().toLocalTime(), QStringLiteral("dMMMMjmm"), QLocale());
    return text("mac.recovery.defaultTitle %@", when);
}

} // namespace talvo::desk
