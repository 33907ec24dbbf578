#pragma once

// The deal sheet and the entity picker as the app's windows make them: over
// the deal sheet stores, the client, the session, the copilot and the
// backend choice. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"

#include <QObject>

#include <memory>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class BackendProber;
class BackendSelectionStore;
class CopilotCoordinator;
class DealSheetStore;
class DealSheetViewModel;
class EntityPickerViewModel;
class MeetingSession;

// What the sheets and the pickers are made over; each must outlive them.
struct DealSheetServices {
    // The sheet of the call being recorded, and the one of the library's meetings.
    DealSheetStore& callSheet;
    DealSheetStore& librarySheet;
    MeetingSession& session;
    CopilotCoordinator& copilot;
    library::MeetingStore& library;
    net::APIClient& api;
    const BackendSelectionStore& backend;
    BackendProber& prober;
    const Clock& clock;
};

// The sheet of the call's linked deal, in the in-call strip.
std::unique_ptr<DealSheetViewModel> makeCallDealSheet(const DealSheetServices& services, QObject* parent = nullptr);
// The sheet of a stored meeting's deal, beside the meeting's detail.
std::unique_ptr<DealSheetViewModel> makeMeetingDealSheet(const DealSheetServices& services,
                                                         const library::StoredMeeting& meeting,
                                                         QObject* parent = nullptr);
// The picker that links a stored meeting to a deal or a contact.
std::unique_ptr<EntityPickerViewModel> makeMeetingPicker(const DealSheetServices& services,
                                                         library::StoredMeetingPtr meeting, QObject* parent = nullptr);
// The picker that links the call being recorded to a deal.
std::unique_ptr<EntityPickerViewModel> makeCallPicker(const DealSheetServices& services, QObject* parent = nullptr);

} // namespace talvo::desk
