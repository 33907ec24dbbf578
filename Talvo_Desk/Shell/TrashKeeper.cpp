/*
 * Tells why a meeting may not be deleted now and purges the expired trash. Both ask the delivery
 * and the session at the moment of the call; no busy state is kept here.
 */
#include "Talvo_Desk/Shell/TrashKeeper.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

namespace {

void logPurge(const library::TrashPurgeReport& report)
{
    // A report equal to a default one means nothing was purged, kept or failed, so no line is
    // logged.
    if (report == library::TrashPurgeReport{})
        return;
    qCInfo(lcTrash, "Cestino: eliminate %d, tenute non consegnate %d, tenute copia unica %d, non salvate %d",
           report.purged, report.keptNotDelivered, report.keptAudioOnlyLocal, report.failed);
}

} // namespace

TrashKeeper::TrashKeeper(Services services) : services_(std::move(services)) {}

// The first match wins, so a meeting that is busy in several ways reports the earliest reason in
// this order.
std::optional<library::MeetingBusyReason> TrashKeeper::busyReason(const library::StoredMeeting& meeting) const
{
    const QString id = meeting.id();
    if (const auto reason = services_.delivery.busyReason(id))
        return reason;
    if (services_.session.audioClosing().isClosing(id))
        return library::MeetingBusyReason::recording;
    // The function may be unset, and an empty optional never equals an id.
    if (services_.locallyTranscribing && services_.locallyTranscribing() == id)
        return library::MeetingBusyReason::localTranscription;
    if (const auto& finished = services_.session.finishedMeeting(); finished && finished->id() == id)
        return library::MeetingBusyReason::finishedPanelOpen;
    return std::nullopt;
}

void TrashKeeper::purgeExpired()
{
    if (!services_.store.outcome().isPersistent())
        return;
    CrmDelivery& delivery = services_.delivery;
    MeetingSession& session = services_.session;
    const auto report = library::MeetingTrash::purgeExpired(
        services_.store, services_.clock.now(),
        [&delivery, &session](const QString& id) {
            // True marks the meeting as busy for the purge.
            return delivery.busyReason(id).has_value() || session.audioClosing().isClosing(id);
        },
        services_.files);
    logPurge(report);
}

} // namespace talvo::desk
