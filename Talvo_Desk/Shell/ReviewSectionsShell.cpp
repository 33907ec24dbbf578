#include "Talvo_Desk/Shell/ReviewSectionsShell.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"

namespace talvo::desk {

std::unique_ptr<CallOutcomeModel> makeMeetingCallOutcome(AppEnvironment& env, const library::StoredMeetingPtr& meeting,
                                                         bool proposesMove, QObject* parent)
{
    net::APIClient* client = meeting ? env.apiClient(*meeting) : nullptr;
    if (!client)
        return nullptr;
    return std::make_unique<CallOutcomeModel>(meeting, env.library(), env.library().mainContext(), *client,
                                              proposesMove, parent);
}

std::unique_ptr<ReviewSectionsModel> makeReviewSections(AppEnvironment& env, MeetingTranslationModel* translation,
                                                        QObject* parent)
{
    ReviewSectionsModel::Dependencies deps;
    deps.store = &env.library();
    deps.delivery = &env.delivery();
    deps.clock = &env.clock();
    deps.isOnSelectedBackend = [&env](const library::StoredMeeting& meeting) {
        return env.isOnSelectedBackend(meeting);
    };
    deps.makeDealSheet = [sheets = DealSheetServices::of(env)](const library::StoredMeeting& meeting) {
        return makeMeetingDealSheet(sheets, meeting);
    };
    deps.makeCallOutcome = [&env](const library::StoredMeetingPtr& meeting, bool proposesMove) {
        return makeMeetingCallOutcome(env, meeting, proposesMove);
    };
    deps.translation = translation;
    return std::make_unique<ReviewSectionsModel>(std::move(deps), parent);
}

} // namespace talvo::desk
