#pragma once

// The review of a stored meeting as the app's windows make it: the call
// outcome block over the library's store and the meeting's own CRM client,
// and the review sections over the delivery, the library's deal sheets and
// the backend choice. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include <QObject>

#include <memory>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class CallOutcomeModel;
class CrmDelivery;
class MeetingTranslationModel;
class ReviewSectionsModel;

// What the review sections are made over; each must outlive them.
struct ReviewSectionsServices {
    library::MeetingStore& library;
    CrmDelivery& delivery;
    MeetingBackends backends;
    // The library's deal sheets, one per meeting's deal.
    DealSheetServices sheets;
    const Clock& clock;
};

// None when the meeting's backend is unknown: there is no client to ask.
std::unique_ptr<CallOutcomeModel> makeMeetingCallOutcome(library::MeetingStore& library,
                                                         const MeetingBackends& backends,
                                                         const library::StoredMeetingPtr& meeting, bool proposesMove,
                                                         QObject* parent = nullptr);
// The sections of the detail view; `translation` is the detail's own (none:
// the note as delivered). Its meeting is set by the caller.
std::unique_ptr<ReviewSectionsModel> makeReviewSections(const ReviewSectionsServices& services,
                                                        MeetingTranslationModel* translation,
                                                        QObject* parent = nullptr);

} // namespace talvo::desk
