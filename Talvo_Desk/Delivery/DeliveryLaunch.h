#pragma once

// What the app does for deliveries when it starts with an account signed in:
// meetings a quit or a crash left "sending" are reset and, with every other
// meeting due, sent again (CrmDelivery::resumeInterruptedDeliveries), and the
// ingest names the transcription engine the user chose.

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::desk {

class AppSettings;

// Runs the resumption over the library's main context when someone is
// signed in; nothing otherwise. `excluded`: the meetings that wait for an
// explicit send (AppSettings). A library that cannot be read is left for the
// next launch.
QCoro::Task<> resumeDeliveriesAtLaunch(CrmDelivery& delivery, library::MeetingStore& store,
                                       std::optional<QString> signedInSubject, QSet<QString> excluded);

// The provider for the ingest of the engine in force (TranscriptionModels::current):
// a stored on-device choice counts only while `onDeviceAvailable`.
std::optional<QString> storedTranscriptionProvider(const AppSettings& settings, bool onDeviceAvailable);

} // namespace talvo::desk
