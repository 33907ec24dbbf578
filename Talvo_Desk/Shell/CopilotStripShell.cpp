#include "Talvo_Desk/Shell/CopilotStripShell.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"

#include <QPointer>

namespace talvo::desk {

CopilotStripShell::CopilotStripShell(AppEnvironment& environment, QObject* parent)
    : CopilotStripEnvironment(parent), environment_(environment)
{
    connect(&environment_.auth(), &auth::DesktopAuthStore::isBusyChanged, this,
            &CopilotStripEnvironment::signInBusyChanged);
}

bool CopilotStripShell::isSignInBusy() const { return environment_.auth().isBusy(); }

void CopilotStripShell::signIn()
{
    [](QPointer<auth::DesktopAuthStore> store) -> QCoro::Task<> {
        if (!store)
            co_return;
        auto signingIn = store->signIn();
        co_await signingIn;
    }(QPointer<auth::DesktopAuthStore>(&environment_.auth()));
}

std::unique_ptr<DealSheetViewModel> CopilotStripShell::makeDealSheet(QObject* parent)
{
    return makeCallDealSheet(environment_, parent);
}

std::unique_ptr<EntityPickerViewModel> CopilotStripShell::makeDealPicker(QObject* parent)
{
    return makeCallPicker(environment_, parent);
}

} // namespace talvo::desk
