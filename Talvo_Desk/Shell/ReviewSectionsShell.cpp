/*
 * Wires the models of a meeting's review to the library, the backends and the delivery. The review
 * sections receive factories instead of finished objects, so a deal sheet or call outcome is made
 * only when they ask for one for a given meeting.
 */
#include "Talvo_Desk/Shell/ReviewSectionsShell.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"

namespace talvo::desk {

std::unique_ptr<CallOutcomeModel> makeMeetingCallOutcome(library::MeetingStore& library,
                                                         const MeetingBackends& backends,
                                                         const library::StoredMeetingPtr& meeting, bool proposesMove,
                                                         QObject* parent)
{
    // A null meeting and a meeting without a client end the same way: no model.
    net::APIClient* client = meeting ? backends.client(*meeting) : nullptr;
    if (!client)
        return nullptr;
    return std::make_unique<CallOutcomeModel>(meeting, library, library.mainContext(), *client, proposesMove, parent);
}

std::unique_ptr<ReviewSectionsModel> makeReviewSections(const ReviewSectionsServices& services,
                                                        MeetingTranslationModel* translation, QObject* parent)
{
    ReviewSectionsModel::Dependencies deps;
    deps.store = &services.library;
    deps.delivery = &services.delivery;
    deps.clock = &services.clock;
    // The callbacks copy the backends and the deal sheet services, so they do not depend on the
    // services struct after this call. The store is held by reference and must live on.
    deps.isOnSelectedBackend = [backends = services.backends](const library::StoredMeeting& meeting) {
        return backends.isOnSelected(meeting);
    };
    deps.makeDealSheet = [sheets = services.sheets](const library::StoredMeeting& meeting) {
        return makeMeetingDealSheet(sheets, meeting);
    };
    deps.makeCallOutcome = [&store = services.library,
                            backends = services.backends](const library::StoredMeetingPtr& meeting, bool proposesMove) {
        return makeMeetingCallOutcome(store, backends, meeting, proposesMove);
    };
    deps.translation = translation;
    return std::make_unique<ReviewSectionsModel>(std::move(deps), parent);
}

} // namespace talvo::desk
