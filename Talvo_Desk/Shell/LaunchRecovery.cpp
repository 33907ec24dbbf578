#include "Talvo_Desk/Shell/LaunchRecovery.h"

#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/OwnershipPolicy.h"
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
    if (salvage_)
        salvage_->cancel();
}

bool LaunchRecovery::storeIsOnDisk() const { return services_.store.outcome().isPersistent(); }

void LaunchRecovery::awaitExplicitSend(const QStringList& ids)
{
    QSet<QString> claimed = services_.settings.claimedMeetingsAwaitingExplicitSend();
    for (const QString& id : ids)
        claimed.insert(id);
    services_.settings.saveClaimedMeetingsAwaitingExplicitSend(claimed);
}

QCoro::Task<> LaunchRecovery::bringBackSetAsideMeetings()
{
    const auto& outcome = services_.store.outcome();
    if (outcome.kind != library::MeetingStoreOutcome::Kind::setAside || setAsideSalvage_ || salvage_)
        co_return;
    QPointer<LaunchRecovery> self(this);
    auto salvage = std::make_shared<library::StoreSalvage>(outcome.movedTo, services_.files);
    salvage_ = salvage;
    auto opening = onWorkerThread<bool>([salvage] { return salvage->open(); });
    const bool opened = co_await opening;
    if (!self)
        co_return;
    library::StoreSalvage::Report report;
    int read = 0;
    while (opened) {
        using Rows = QList<library::StoreSalvage::Values>;
        auto reading = onWorkerThread<Rows>([salvage] { return salvage->next(); });
        const Rows rows = co_await reading;
        if (!self)
            co_return;
        if (rows.isEmpty())
            break;
        read += static_cast<int>(rows.size());
        report.broughtBack += library::StoreSalvage::bringBack(rows, services_.store);
    }
    report.notBroughtBack = salvage->unreadable() + (read - report.broughtBack);
    report.complete = salvage->isComplete();
    qCInfo(lcLaunchRecovery).noquote()
        << QStringLiteral("Riunioni riportate dall'archivio messo da parte: %1, non riportate: %2%3")
               .arg(report.broughtBack)
               .arg(report.notBroughtBack)
               .arg(report.complete ? QString() : QStringLiteral(" (lettura incompleta)"));
    setAsideSalvage_ = report;
    salvage_.reset();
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
    if (outcome.kind == Kind::inMemory || outcome.kind == Kind::needsRecoveryChoice)
        return;
    const auto& migration = store.migration();
    const QStringList legacyIDs = migration.kind == Migration::legacyHasNewerMeetings ? migration.ids : QStringList();

    OrphanPolicy policy = OrphanPolicy::recover;
    bool holdArchived = false;
    if (migration.kind == Migration::legacyChangedButUnreadable) {
        policy = OrphanPolicy::deferAll;
    } else if (outcome.kind == Kind::setAside) {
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
    for (const QString& id : legacyIDs)
        input.liveSessionIDs.insert(id);
    input.orphanPolicy = policy;
    library::HeldRecordings::setAsideIfMalformed(folder, services_.files, services_.clock.now());
    input.heldIDs = library::HeldRecordings::heldIDs(folder, services_.files);
    input.defaultTitle = [](Date date) { return recoveredMeetingDefaultTitle(date); };
    input.ownerSubject = services_.ownership.currentOwnerSubject();
    input.onDeviceTranscription = services_.transcribesOnDevice && services_.transcribesOnDevice();
    input.now = services_.clock.now();
    const auto report = library::MeetingRecovery::run(input, store, services_.sources, services_.files);

    QStringList toHold = report.heldOrphanIDs;
    if (holdArchived)
        toHold += report.archivedOrphanIDs;
    const QStringList newlyHeld =
        toHold.isEmpty() ? QStringList() : library::HeldRecordings::hold(toHold, folder, services_.files);
    setObserved(*this, heldNoticeCount_, static_cast<int>(newlyHeld.size()), &LaunchRecovery::heldNoticeCountChanged);
    refreshHeldRecordings();

    if (!report.recoveredIDs.isEmpty()) {
        awaitExplicitSend(report.recoveredIDs);
        setObserved(*this, recoveredMeetingIDs_, report.recoveredIDs, &LaunchRecovery::recoveredMeetingIDsChanged);
    }
}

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
    HeldItems items;
    if (storeIsOnDisk())
        items = library::HeldRecordings::items(services_.recordingsDirectory, services_.store, services_.files);
    if (items == *heldRecordings_)
        return;
    *heldRecordings_ = std::move(items);
    Q_EMIT heldRecordingsChanged();
}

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

void LaunchRecovery::claimUnownedMeetings(const QString& subject, const std::optional<QString>& email)
{
    QList<library::StoredMeetingPtr> meetings;
    try {
        meetings = services_.store.mainContext().fetchAll();
    } catch (const std::exception&) {
    }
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
    awaitExplicitSend(candidateIDs);

    QStringList ids;
    try {
        ids = library::MeetingOwnershipActions::claimUnownedMeetings(services_.store, subject, email).claimedIDs;
    } catch (const std::exception&) {
        for (const auto& meeting : candidates)
            if (!meeting->deletedAt())
                ids.append(meeting->id());
    }
    // A recovered meeting is announced as recovered, not claimed.
    for (const QString& recovered : recoveredMeetingIDs_)
        ids.removeAll(recovered);
    setObserved(*this, claimedMeetingIDs_, ids, &LaunchRecovery::claimedMeetingIDsChanged);
}

void LaunchRecovery::setClaimedMeetingIDs(const QStringList& ids)
{
    setObserved(*this, claimedMeetingIDs_, ids, &LaunchRecovery::claimedMeetingIDsChanged);
}

QString LaunchRecovery::recoveredMeetingDefaultTitle(Date date)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const QString when = formatDateSkeleton(date.toQDateTime().toLocalTime(), QStringLiteral("dMMMMjmm"), QLocale());
    return text("mac.recovery.defaultTitle %@", when);
}

} // namespace talvo::desk

#include "moc_LaunchRecovery.cpp"
