// The trash and the other accounts' meetings, as the library window uses them.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

namespace {

QString describeTrashFailure(const std::exception& error)
{
    if (const auto* trash = dynamic_cast<const library::MeetingTrashError*>(&error))
        return trash->message();
    if (const auto* store = dynamic_cast<const library::StoreError*>(&error))
        return store->description();
    return QString::fromUtf8(error.what());
}

QList<library::StoredMeetingPtr> fetchAllOrNone(library::MeetingStore& store)
{
    try {
        return store.mainContext().fetchAll();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QString AppEnvironment::trashBusyMessage(library::MeetingBusyReason reason)
{
    switch (reason) {
    case library::MeetingBusyReason::recording:
        return text("mac.trash.busy.recording");
    case library::MeetingBusyReason::delivering:
        return text("mac.trash.busy.delivering");
    case library::MeetingBusyReason::aiExtraction:
        return text("mac.trash.busy.aiExtraction");
    case library::MeetingBusyReason::localTranscription:
        return text("mac.trash.busy.localTranscription");
    case library::MeetingBusyReason::finishedPanelOpen:
        return text("mac.trash.busy.finishedPanel");
    }
    return {};
}

std::optional<library::MeetingBusyReason> AppEnvironment::busyReason(const library::StoredMeeting& meeting) const
{
    const QString id = meeting.id();
    if (const auto reason = delivery_->busyReason(id))
        return reason;
    if (session_->audioClosing().isClosing(id))
        return library::MeetingBusyReason::recording;
    if (locallyTranscribingMeetingID_ == id)
        return library::MeetingBusyReason::localTranscription;
    if (const auto& finished = session_->finishedMeeting(); finished && finished->id() == id)
        return library::MeetingBusyReason::finishedPanelOpen;
    return std::nullopt;
}

QList<library::DeletionCandidate>
AppEnvironment::deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const
{
    QList<library::DeletionCandidate> candidates;
    candidates.reserve(meetings.size());
    for (const auto& meeting : meetings)
        candidates.append(library::DeletionCandidate::of(*meeting, busyReason(*meeting)));
    return candidates;
}

std::optional<TrashRefusal> AppEnvironment::moveToTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return std::nullopt;
    const auto summary = library::DeletionSummary::of(deletionCandidates(meetings));
    if (summary.blocked)
        return TrashRefusal::busy(summary.blocked->reason);
    for (const auto& meeting : meetings)
        cancelAutoDelivery(meeting);
    const library::MeetingTrash::Environment environment{recordingsDirectory_, files(), *recoverySources_};
    try {
        library::MeetingTrash::moveToTrash(meetings, *library_, clock_.now(), environment);
    } catch (const std::exception& error) {
        return TrashRefusal::failed(describeTrashFailure(error));
    }
    // The library window clears its selection of a trashed meeting once it is part of the app.
    return std::nullopt;
}

std::optional<TrashRefusal> AppEnvironment::restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return std::nullopt;
    const library::MeetingTrash::Environment environment{recordingsDirectory_, files(), *recoverySources_};
    try {
        library::MeetingTrash::restore(meetings, *library_, environment);
    } catch (const std::exception& error) {
        return TrashRefusal::failed(describeTrashFailure(error));
    }
    return std::nullopt;
}

std::optional<TrashRefusal> AppEnvironment::purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return std::nullopt;
    const auto summary = library::DeletionSummary::of(deletionCandidates(meetings));
    if (summary.blocked)
        return TrashRefusal::busy(summary.blocked->reason);
    const library::MeetingTrash::Environment environment{recordingsDirectory_, files(), *recoverySources_};
    try {
        library::MeetingTrash::purge(meetings, *library_, environment);
    } catch (const library::MeetingTrashError& error) {
        if (error.kind() == library::MeetingTrashError::Kind::sidecarsNotArchived)
            return TrashRefusal::failed(text("mac.trash.failed.sidecars"));
        return TrashRefusal::failed(error.message());
    } catch (const std::exception& error) {
        return TrashRefusal::failed(describeTrashFailure(error));
    }
    return std::nullopt;
}

void AppEnvironment::purgeExpiredTrash()
{
    if (!storeIsOnDisk())
        return;
    const library::MeetingTrash::Environment environment{recordingsDirectory_, files(), *recoverySources_};
    QPointer<AppEnvironment> self(this);
    const auto report = library::MeetingTrash::purgeExpired(
        *library_, clock_.now(),
        [self](const QString& id) {
            return self
                && (self->delivery_->busyReason(id).has_value() || self->session_->audioClosing().isClosing(id));
        },
        environment);
    logPurge(report);
}

void AppEnvironment::logPurge(const library::TrashPurgeReport& report) const
{
    if (report == library::TrashPurgeReport{})
        return;
    qCInfo(lcTrash, "Cestino: eliminate %d, tenute non consegnate %d, tenute copia unica %d, non salvate %d",
           report.purged, report.keptNotDelivered, report.keptAudioOnlyLocal, report.failed);
}

QList<library::ForeignAccount>
AppEnvironment::otherAccountGroups(const QList<library::StoredMeetingPtr>& meetings) const
{
    QList<library::OwnedMeetingFacts> facts;
    facts.reserve(meetings.size());
    for (const auto& meeting : meetings)
        facts.append(library::OwnedMeetingFacts::of(*meeting));
    return library::OwnershipPolicy::foreignAccounts(facts, currentOwnerSubject(), verifiedEmail());
}

std::optional<TrashRefusal> AppEnvironment::takeOverMeetings(const QString& subject, bool canTakeOver)
{
    const auto current = currentOwnerSubject();
    if (!current || !canTakeOver)
        return TrashRefusal::failed(text("mac.library.otherAccounts.takeOverRefused"));
    QSet<QString> claimed = claimedMeetingsAwaitingExplicitSend();
    for (const auto& meeting : fetchAllOrNone(*library_))
        if (meeting->ownerSubject() == subject)
            claimed.insert(meeting->id());
    saveClaimedMeetingsAwaitingExplicitSend(claimed);
    try {
        library::MeetingOwnershipActions::takeOverMeetings(subject, *library_, *current, verifiedEmail());
    } catch (const library::MeetingOwnershipActions::NotSamePerson&) {
        return TrashRefusal::failed(text("mac.library.otherAccounts.takeOverRefused"));
    } catch (const std::exception& error) {
        return TrashRefusal::failed(describeTrashFailure(error));
    }
    return std::nullopt;
}

void AppEnvironment::fillOwnerEmail(const library::StoredMeetingPtr& meeting)
{
    if (meeting->ownerEmail())
        return;
    const auto owner = meeting->ownerSubject();
    if (!owner || owner->isEmpty() || owner != currentOwnerSubject())
        return;
    // Only an address the identity provider vouches for may name the owner.
    const auto email = library::OwnershipPolicy::normalizedEmail(verifiedEmail());
    if (!email)
        return;
    meeting->setOwnerEmail(email);
    try {
        library_->save(QStringLiteral("owner-email"));
    } catch (const std::exception&) {
        // Logged and recorded by the store.
    }
}

} // namespace talvo::desk
