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

// The first check that holds decides the answer, so a meeting both in delivery and being
// transcribed reports the delivery's reason. An empty result means that none of the four checks
// found it in use.
std::optional<library::MeetingBusyReason> AppEnvironment::busyReason(const library::StoredMeeting& meeting) const
{
    const QString id = meeting.id();
    if (const auto reason = delivery_->busyReason(id))
        return reason;
    if (session_->audioClosing().isClosing(id))
        return library::MeetingBusyReason::recording;
    if (locallyTranscribingMeetingID_ == id)
        return library::MeetingBusyReason::localTranscription;
    // The finished meeting may be absent, so it is tested before its id is read.
    if (const auto& finished = session_->finishedMeeting(); finished && finished->id() == id)
        return library::MeetingBusyReason::finishedPanelOpen;
    return std::nullopt;
}

void AppEnvironment::purgeExpiredTrash()
{
    // With a store that is not on disk nothing is purged, whatever has expired.
    if (!storeIsOnDisk())
        return;
    const library::MeetingTrash::Environment environment{recordingsDirectory_, files(), *recoverySources_};
    // The callback holds a guarded pointer, which turns null if this object is destroyed, so it
    // never reaches through a dead environment.
    QPointer<AppEnvironment> self(this);
    const auto report = library::MeetingTrash::purgeExpired(
        *library_, clock_.now(),
        [self](const QString& id) {
            // Asks about delivery and closing audio alone, a narrower test than busyReason():
            // local transcription and an open finished panel do not count here.
            return self
                && (self->delivery_->busyReason(id).has_value() || self->session_->audioClosing().isClosing(id));
        },
        environment);
    logPurge(report);
}

void AppEnvironment::logPurge(const library::TrashPurgeReport& report) const
{
    // A report equal to a freshly built one has nothing to tell and leaves no line in the log.
    if (report == library::TrashPurgeReport{})
        return;
    qCInfo(lcTrash, "Cestino: eliminate %d, tenute non consegnate %d, tenute copia unica %d, non salvate %d",
           report.purged, report.keptNotDelivered, report.keptAudioOnlyLocal, report.failed);
}

QList<library::ForeignAccount>
AppEnvironment::otherAccountGroups(const QList<library::StoredMeetingPtr>& meetings) const
{
    // The policy works on facts drawn from each meeting, in the order given, and not on the stored
    // meetings themselves.
    QList<library::OwnedMeetingFacts> facts;
    facts.reserve(meetings.size());
    for (const auto& meeting : meetings)
        facts.append(library::OwnedMeetingFacts::of(*meeting));
    return library::OwnershipPolicy::foreignAccounts(facts, currentOwnerSubject(), verifiedEmail());
}

void AppEnvironment::fillOwnerEmail(const library::StoredMeetingPtr& meeting)
{
    // An address already present is kept; this method only fills a gap.
    if (meeting->ownerEmail())
        return;
    const auto owner = meeting->ownerSubject();
    // The owner must be known, non-empty and the current one. With nobody signed in the current
    // subject is empty while the owner is set, so the comparison fails and the meeting is left
    // alone.
    if (!owner || owner->isEmpty() || owner != currentOwnerSubject())
        return;
    // Only an address the identity provider vouches for may name the owner.
    const auto email = library::OwnershipPolicy::normalizedEmail(verifiedEmail());
    if (!email)
        return;
    meeting->setOwnerEmail(email);
    // A failed save ends here, so the caller gets no sign of it.
    try {
        library_->save(QStringLiteral("owner-email"));
    } catch (const std::exception&) {
        // Logged and recorded by the store.
    }
}

} // namespace talvo::desk
