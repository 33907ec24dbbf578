/*
 * Starts the resumption of unfinished deliveries from the stored meetings, and derives the
 * provider name a delivery sends from the engine in force.
 */
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"

#include "Support/Log.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcDeliveryLaunch, "CrmDelivery")

QCoro::Task<> resumeDeliveriesAtLaunch(CrmDelivery& delivery, library::MeetingStore& store,
                                       std::optional<QString> signedInSubject, QSet<QString> excluded)
{
    if (!signedInSubject || signedInSubject->isEmpty())
        co_return;
    QList<library::StoredMeetingPtr> meetings;
    // The try covers the fetch alone: an error there is logged and ends the run, while one thrown
    // by the resumption reaches the awaiting caller.
    try {
        meetings = library::StoredMeeting::excludingCaptureInProgress(store.mainContext().fetchAll());
    } catch (const std::exception& error) {
        qCCritical(lcDeliveryLaunch).noquote()
            << QStringLiteral("Ripresa delle consegne rimandata: libreria illeggibile (%1)")
                   .arg(QString::fromUtf8(error.what()));
        co_return;
    }
    // The references to delivery and store are held across the wait, so both must outlive this
    // task.
    QCoro::Task<> resuming =
        delivery.resumeInterruptedDeliveries(std::move(meetings), std::move(excluded), store.mainContext());
    co_await resuming;
}

std::optional<QString> storedTranscriptionProvider(const AppSettings& settings, bool onDeviceAvailable)
{
    // A delivery is an upload: only an installation that makes one asks.
    const TranscriptionModel inForce = TranscriptionModels::current(settings, onDeviceAvailable, true);
    // With an on-device engine in force the result is nothing.
    return transcriptionProviderFor(TranscriptionModels::rawValue(inForce));
}

} // namespace talvo::desk
