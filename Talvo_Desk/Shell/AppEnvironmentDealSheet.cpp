// The two deal sheets of the environment: the call's and the library's.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "Talvo_Desk/Crm/DealSheetStore.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"

namespace talvo::desk {

void AppEnvironment::wireDealSheets()
{
    dealSheet_ = std::make_unique<DealSheetStore>(*api_, clock_);
    libraryDealSheet_ = std::make_unique<DealSheetStore>(*api_, clock_);
    // A refusal of membership is the backend's to re-probe, as for every other request.
    const std::weak_ptr<BackendRefusalRelay> relay = relay_;
    for (DealSheetStore* store : {dealSheet_.get(), libraryDealSheet_.get()}) {
        store->onNoMembership = [relay] {
            if (const auto held = relay.lock())
                held->fire();
        };
    }
}

DealSheetServices AppEnvironment::dealSheetServices() const
{
    return {*dealSheet_, *libraryDealSheet_, *session_, *copilot_, *library_, *api_, *backend_, *prober_, clock_};
}

void AppEnvironment::invalidateDealSheets(bool both)
{
    if (dealSheet_)
        dealSheet_->invalidate();
    if (both && libraryDealSheet_)
        libraryDealSheet_->invalidate();
}

} // namespace talvo::desk
