/*
 * Brings meetings back at launch from two places: store files that were set aside, and recordings
 * left in the recordings folder. The first is read batch by batch on a worker thread, with its
 * progress written to a record on disk so that a later launch can go on from there. `run()` then
 * treats the recordings according to that record and to how the store opened, so the reading
 * should come before it. Recovered and claimed meetings are also noted in the settings as awaiting
 * an explicit send.
 */
#include "Talvo_Desk/Shell/LaunchRecovery.h"

#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/SalvageRecord.h"
#include "Support/Async/OnWorkerThread.h"
#include "Support/LocaleFormats.h"
#include "Support/Observed.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QThread>

namespace talvo::desk {

LaunchRecovery::LaunchRecovery(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), heldRecordings_(std::make_unique<HeldItems>())
{
}

LaunchRecovery::~LaunchRecovery()
{
    // A worker may still be reading. Its task shares ownership of the salvage, so the object stays
    // valid there, and the suspended coroutine finds its guarded pointer null and returns.
    if (salvage_)
        salvage_->cancel();
}

bool LaunchRecovery::storeIsOnDisk() const { return services_.store.outcome().isPersistent(); }

void LaunchRecovery::awaitExplicitSend(const QStringList& ids)
{
    // Adds to the saved set and takes nothing out; an ID already there changes nothing.
    QSet<QString> claimed = services_.settings.claimedMeetingsAwaitingExplicitSend();
    for (const QString& id : ids)
        claimed.insert(id);
    services_.settings.saveClaimedMeetingsAwaitingExplicitSend(claimed);
}

QString LaunchRecovery::libraryFolder() const { return services_.store.location().directory; }

void LaunchRecovery::keepSalvageRecord(const library::SalvageRecord& record)
{
    try {
        record.write(libraryFolder(), services_.files);
    } catch (const library::StoreError& error) {
        // The meetings brought back stay; a reading cut short after this
        // goes on from the last record written, and brings back none twice.
        qCCritical(lcLaunchRecovery).noquote()
            << QStringLiteral("Avanzamento della lettura dell'archivio messo da parte non salvato: %1")
                   .arg(error.logText());
    }
}

void LaunchRecovery::setReadBack(ReadBack progress)
{
    setObserved(*this, readBack_, progress, &LaunchRecovery::readBackChanged);
}

QCoro::Task<> LaunchRecovery::bringBackSetAsideMeetings()
{
    // The reading starts at most once per object. Without a store on disk it returns before the
    // flag is set.
    if (salvageStarted_ || !storeIsOnDisk())
        co_return;
    salvageStarted_ = true;
    library::StoreSalvage::removeCopiesLeftBehind(services_.files);
    const QString folder = libraryFolder();
    const auto& outcome = services_.store.outcome();
    library::SalvageRecord record =
        library::SalvageRecord::read(folder, services_.files).value_or(library::SalvageRecord());
    if (outcome.kind == library::MeetingStoreOutcome::Kind::setAside) {
        // Named before anything of it is read: a reading this launch does not
        // finish goes on at the next one.
        record.source(library::lastComponent(outcome.movedTo));
        keepSalvageRecord(record);
    }
    // Nothing was set aside, now or earlier. `salvageRecord_` stays null, which `run()` takes as
    // no reading to consider.
    if (record.sources.isEmpty())
        co_return;
    // Set before the first suspension and replaced only after the last file. A `run()` or
    // `salvageWasTold()` called during the reading sees this state, not the half-advanced local
    // record.
    salvageRecord_ = std::make_unique<library::SalvageRecord>(record);
    QPointer<LaunchRecovery> self(this);
    const auto tried = [](const library::SalvageRecord::Source& source) {
        return source.broughtBack + source.notBroughtBack;
    };
    // Progress counts over all files. With one file finished earlier at 40 brought back and 2 not,
    // a second file with 10 rows tried shows 52.
    int finishedRows = 0;
    for (const auto& source : std::as_const(record.sources))
        if (source.finished)
            finishedRows += tried(source);
    for (qsizetype index = 0; index < record.sources.size(); ++index) {
        if (record.sources[index].finished)
            continue;
        const QString path = folder + QLatin1Char('/') + record.sources[index].file;
        // Attempts are raised before a reading and set back to 1 when it advances, so only
        // repeated stops at the same row reach the limit. The file is then marked finished so that
        // later launches pass over it.
        if (record.sources[index].attempts >= library::SalvageRecord::attemptLimit) {
            qCCritical(lcLaunchRecovery).noquote()
                << QStringLiteral("Lettura di %1 interrotta %2 volte allo stesso punto: abbandonata")
                       .arg(record.sources[index].file)
                       .arg(record.sources[index].attempts);
            record.sources[index].finished = true;
            keepSalvageRecord(record);
            continue;
        }
        // A launch that ends while reading from here counts against the file.
        ++record.sources[index].attempts;
        keepSalvageRecord(record);
        if (record.sources[index].nextRow)
            qCInfo(lcLaunchRecovery).noquote() << QStringLiteral("Riprendo la lettura di %1 dalla riga %2")
                                                      .arg(record.sources[index].file)
                                                      .arg(*record.sources[index].nextRow);
        auto salvage = std::make_shared<library::StoreSalvage>(path, services_.files);
        salvage_ = salvage;
        // The number of rows is unknown until the file is open, so the amount read and the total
        // start out equal.
        setReadBack({true, finishedRows + tried(record.sources[index]), finishedRows + tried(record.sources[index])});
        const std::optional<qint64> from = record.sources[index].nextRow;
        // A result of -1 means the file could not be opened, as distinct from 0 for no rows. The
        // loop below is then skipped and the file ends as finished but not complete.
        auto opening = onWorkerThread<int>([salvage, from] {
            if (!salvage->open())
                return -1;
            if (from)
                salvage->skipRowsBefore(*from);
            return salvage->rowsFound();
        });
        const int found = co_await opening;
        // This object may have been destroyed during the wait. From here on members may be touched
        // only after this check, which every wait in this coroutine needs.
        if (!self)
            co_return;
        int read = 0;
        int broughtBack = 0;
        auto& current = record.sources[index];
        // The counts as earlier launches left them. Each batch works its totals out again from
        // this copy, because the tallies of this launch are running sums and adding them to
        // `current` would count them repeatedly.
        const library::SalvageRecord::Source before = current;
        if (found >= 0) {
            // The rows passed over were tried by an earlier launch and are in its counts.
            setReadBack({true, finishedRows + tried(before), finishedRows + std::max(found, tried(before))});
            while (true) {
                using Rows = QList<library::StoreSalvage::Values>;
                // Only the reading of the file goes to the worker; the rows are written to the
                // store here, between two batches.
                auto reading = onWorkerThread<Rows>([salvage] { return salvage->next(); });
                const Rows rows = co_await reading;
                if (!self)
                    co_return;
                if (rows.isEmpty())
                    break;
                read += static_cast<int>(rows.size());
                // A meeting the library has already came back at a launch cut
                // short before it kept its record: it counts once, as back.
                const library::StoreSalvage::Brought brought = library::StoreSalvage::bringBack(rows, services_.store);
                broughtBack += brought.written + brought.present;
                current.broughtBack = before.broughtBack + broughtBack;
                // Not brought back are the unreadable rows and those read but neither written nor
                // present. With 10 back and 1 not before, a batch of 20 rows with 18 back and 1
                // unreadable gives 28 back and 1 + 1 + 2 = 4 not.
                current.notBroughtBack = before.notBroughtBack + salvage->unreadable() + (read - broughtBack);
                const std::optional<qint64> next = salvage->nextRow();
                // Every row tried: the record says so in the one write below.
                // Kept here with no row to go on from, it would read as a
                // reading not yet begun, and a launch cut short before the
                // next write would read the file from its start and count
                // every meeting twice.
                if (!next)
                    break;
                // The reading has moved on, so stops at the earlier row no longer count. The value
                // is 1 and not 0 because this launch is already reading from the new row: if it
                // ends here, the next one writes 2.
                if (next != current.nextRow) {
                    current.nextRow = next;
                    current.attempts = 1;
                }
                keepSalvageRecord(record);
                setReadBack({true, finishedRows + tried(current), readBack_.total});
            }
        }
        // Worked out once more because the loop can end on an empty batch, after which the
        // unreadable count may have grown, or may not have run at all.
        current.broughtBack = before.broughtBack + broughtBack;
        current.notBroughtBack = before.notBroughtBack + salvage->unreadable() + (read - broughtBack);
        current.nextRow = salvage->nextRow();
        current.finished = true;
        // Finished means the file is not tried again; complete also needs it to have opened and
        // been read to its end.
        current.complete = found >= 0 && salvage->isComplete();
        current.attempts = 0;
        keepSalvageRecord(record);
        finishedRows += tried(current);
        qCInfo(lcLaunchRecovery).noquote()
            << QStringLiteral("Riunioni riportate da %1: %2, non riportate: %3%4")
                   .arg(current.file)
                   .arg(current.broughtBack)
                   .arg(current.notBroughtBack)
                   .arg(current.complete ? QString() : QStringLiteral(" (lettura incompleta)"));
        salvage_.reset();
    }
    *salvageRecord_ = record;
    const library::StoreSalvage::Report report = record.report(folder);
    qCInfo(lcLaunchRecovery).noquote()
        << QStringLiteral("Riunioni riportate dall'archivio messo da parte: %1, non riportate: %2%3")
               .arg(report.broughtBack)
               .arg(report.notBroughtBack)
               .arg(report.complete ? QString() : QStringLiteral(" (lettura incompleta)"));
    // Stored before the progress is cleared, so that whoever reacts to `readBackChanged` finds the
    // report in place.
    setAsideSalvage_ = report;
    setReadBack({});
}

// The record stays on disk until its result has been told. An unfinished one is kept, since it
// holds the row the next launch goes on from.
void LaunchRecovery::salvageWasTold()
{
    if (!salvageRecord_ || !salvageRecord_->isFinished())
        return;
    library::SalvageRecord::remove(libraryFolder(), services_.files);
    salvageRecord_.reset();
}

void LaunchRecovery::run()
{
    using Kind = library::MeetingStoreOutcome::Kind;
    using Migration = library::LegacyStoreMigration::Kind;
    using library::MeetingRecovery::OrphanPolicy;
    auto& store = services_.store;
    auto& settings = services_.settings;
    const QString& folder = services_.recordingsDirectory;
    const auto& outcome = store.outcome();
    // With the store only in memory, or still waiting for the user's choice, the recordings are
    // left untouched.
    if (outcome.kind == Kind::inMemory || outcome.kind == Kind::needsRecoveryChoice)
        return;
    const auto& migration = store.migration();
    const QStringList legacyIDs = migration.kind == Migration::legacyHasNewerMeetings ? migration.ids : QStringList();

    OrphanPolicy policy = OrphanPolicy::recover;
    bool holdArchived = false;
    // Tested first, so an unfinished reading wins even when the store was set aside at this very
    // launch. The user's choice flag is not cleared here, and a later launch can still act on it.
    if (migration.kind == Migration::legacyChangedButUnreadable || (salvageRecord_ && !salvageRecord_->isFinished())) {
        // A set-aside store not read to its end may still hold the meetings
        // of these recordings: they wait for the reading to go on.
        policy = OrphanPolicy::deferAll;
    } else if (outcome.kind == Kind::setAside || salvageRecord_) {
        // The flag works once. This branch already holds recordings back as the next one would, so
        // leaving it set would hold them again at a later launch.
        settings.setStoreReplacedByUserChoice(false);
        policy = OrphanPolicy::holdUnjournaled;
        holdArchived = true;
    } else if (settings.storeReplacedByUserChoice()) {
        settings.setStoreReplacedByUserChoice(false);
        policy = OrphanPolicy::holdUnjournaled;
        holdArchived = true;
    }

    library::MeetingRecovery::RunInput input;
    input.recordingsDirectory = folder;
    if (const auto active = services_.session.activeSessionID())
        input.liveSessionIDs.insert(*active);
    // These meetings are not being recorded. They join the live IDs so that recovery treats their
    // recordings as it does those of the active session.
    for (const QString& id : legacyIDs)
        input.liveSessionIDs.insert(id);
    input.orphanPolicy = policy;
    // Has to come before `heldIDs()`, which reads the held list from the same folder.
    library::HeldRecordings::setAsideIfMalformed(folder, services_.files, services_.clock.now());
    input.heldIDs = library::HeldRecordings::heldIDs(folder, services_.files);
    input.defaultTitle = [](Date date) { return recoveredMeetingDefaultTitle(date); };
    input.ownerSubject = services_.ownership.currentOwnerSubject();
    // An empty function counts as no transcription on the device.
    input.onDeviceTranscription = services_.transcribesOnDevice && services_.transcribesOnDevice();
    input.now = services_.clock.now();
    const auto report = library::MeetingRecovery::run(input, store, services_.sources, services_.files);

    QStringList toHold = report.heldOrphanIDs;
    // After a store was replaced, the archived orphans are held as well, and not only those the
    // policy held.
    if (holdArchived)
        toHold += report.archivedOrphanIDs;
    const QStringList newlyHeld =
        toHold.isEmpty() ? QStringList() : library::HeldRecordings::hold(toHold, folder, services_.files);
    // Counts what `hold()` returned and not what was asked for: 5 passed in with 2 returned
    // announces 2. With nothing to hold the notice goes to 0.
    setObserved(*this, heldNoticeCount_, static_cast<int>(newlyHeld.size()), &LaunchRecovery::heldNoticeCountChanged);
    // After `hold()`, so that the list includes what was just held.
    refreshHeldRecordings();

    if (!report.recoveredIDs.isEmpty()) {
        // Saved before the change is announced, so that whoever reacts to the signal already finds
        // these meetings marked in the settings.
        awaitExplicitSend(report.recoveredIDs);
        setObserved(*this, recoveredMeetingIDs_, report.recoveredIDs, &LaunchRecovery::recoveredMeetingIDsChanged);
    }
}

// Ends the announcement only; the meetings stay marked as awaiting an explicit send.
void LaunchRecovery::clearRecoveredMeetingIDs()
{
    setObserved(*this, recoveredMeetingIDs_, QStringList(), &LaunchRecovery::recoveredMeetingIDsChanged);
}

int LaunchRecovery::heldRecordingCount() const { return static_cast<int>(heldRecordings_->size()); }

void LaunchRecovery::clearHeldNotice()
{
    setObserved(*this, heldNoticeCount_, 0, &LaunchRecovery::heldNoticeCountChanged);
}

void LaunchRecovery::setHeldRecordingsShown(bool shown)
{
    setObserved(*this, heldRecordingsShown_, shown, &LaunchRecovery::heldRecordingsShownChanged);
}

void LaunchRecovery::refreshHeldRecordings()
{
    // Stays empty without a store on disk, which also clears a list shown before.
    HeldItems items;
    if (storeIsOnDisk())
        items = library::HeldRecordings::items(services_.recordingsDirectory, services_.store, services_.files);
    if (items == *heldRecordings_)
        return;
    *heldRecordings_ = std::move(items);
    Q_EMIT heldRecordingsChanged();
}

// Returns a text for the user only when saving failed. Null covers both success and a call with
// nothing to do. What was recovered is marked and the list refreshed even after a failed save, and
// `recoveredMeetingIDs_` is left as it was.
std::optional<QString> LaunchRecovery::recoverHeldRecordings(const HeldItems& items)
{
    if (!storeIsOnDisk() || items.isEmpty())
        return std::nullopt;
    library::HeldRecordings::RecoverInput input;
    for (const auto& item : items)
        input.ids.insert(item.id);
    input.recordingsDirectory = services_.recordingsDirectory;
    if (const auto active = services_.session.activeSessionID())
        input.liveSessionIDs.insert(*active);
    input.defaultTitle = [](Date date) { return recoveredMeetingDefaultTitle(date); };
    input.ownerSubject = services_.ownership.currentOwnerSubject();
    input.onDeviceTranscription = services_.transcribesOnDevice && services_.transcribesOnDevice();
    input.now = services_.clock.now();
    const auto report = library::HeldRecordings::recover(input, services_.store, services_.sources, services_.files);

    awaitExplicitSend(report.recoveredIDs);
    refreshHeldRecordings();
    if (report.saveFailed)
        return text("mac.recovery.held.failed");
    return std::nullopt;
}

// Gives the meetings without an owner to `subject` and announces them. With `adding` the announced
// list grows, otherwise it is replaced.
void LaunchRecovery::claimUnownedMeetings(const QString& subject, const std::optional<QString>& email, bool adding)
{
    QList<library::StoredMeetingPtr> meetings;
    try {
        meetings = services_.store.mainContext().fetchAll();
    } catch (const std::exception&) {
    }
    // Collected before the claim, since afterwards these meetings have an owner and can no longer
    // be told apart. A null and an empty owner both count as none. If the fetch failed the list is
    // empty, and the claim is still tried.
    QList<library::StoredMeetingPtr> candidates;
    QStringList candidateIDs;
    for (const auto& meeting : meetings) {
        const auto owner = meeting->ownerSubject();
        const auto state = meeting->captureState();
        if ((!owner || owner->isEmpty())
            && (state == library::CaptureState::completed || state == library::CaptureState::recovered)) {
            candidates.append(meeting);
            candidateIDs.append(meeting->id());
        }
    }
    // Marked before the claim, so that a launch ending between the two leaves no claimed meeting
    // without its mark.
    awaitExplicitSend(candidateIDs);

    QStringList ids;
    try {
        ids = library::MeetingOwnershipActions::claimUnownedMeetings(services_.store, subject, email).claimedIDs;
    } catch (const std::exception&) {
        // When the claim throws there is no result to take the IDs from, so they come from the
        // candidates, less the deleted ones.
        for (const auto& meeting : candidates)
            if (!meeting->deletedAt())
                ids.append(meeting->id());
    }
    // A recovered meeting is announced as recovered, not claimed.
    for (const QString& recovered : recoveredMeetingIDs_)
        ids.removeAll(recovered);
    if (adding) {
        // Keeps the order and drops duplicates: a, b announced and b, c claimed now give a, b, c.
        QStringList all = claimedMeetingIDs_;
        for (const QString& id : std::as_const(ids))
            if (!all.contains(id))
                all.append(id);
        ids = all;
    }
    setObserved(*this, claimedMeetingIDs_, ids, &LaunchRecovery::claimedMeetingIDsChanged);
}

void LaunchRecovery::setClaimedMeetingIDs(const QStringList& ids)
{
    setObserved(*this, claimedMeetingIDs_, ids, &LaunchRecovery::claimedMeetingIDsChanged);
}

QString LaunchRecovery::recoveredMeetingDefaultTitle(Date date)
{
    // Main thread only; the assertion checks it in debug builds. The title uses local time and the
    // application's default locale.
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const QString when = formatDateSkeleton(date.toQDateTime().toLocalTime(), QStringLiteral("dMMMMjmm"), QLocale());
    return text("mac.recovery.defaultTitle %@", when);
}

} // namespace talvo::desk

#include "moc_LaunchRecovery.cpp"
