/*
 * Answers the copilot strip from the sign-in store and passes the making of its sheet and picker
 * on to the deal sheet functions, with the services it keeps.
 */
#include "Talvo_Desk/Shell/CopilotStripShell.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"

#include <QPointer>

namespace talvo::desk {

CopilotStripShell::CopilotStripShell(auth::DesktopAuthStore& auth, DealSheetServices sheets, QObject* parent)
    : CopilotStripEnvironment(parent), auth_(auth), sheets_(sheets)
{
    connect(&auth_, &auth::DesktopAuthStore::isBusyChanged, this, &CopilotStripEnvironment::signInBusyChanged);
}

bool CopilotStripShell::isSignInBusy() const { return auth_.isBusy(); }

void CopilotStripShell::signIn()
{
    // Started and not waited for. The store is an argument and not a capture because the lambda
    // object is gone once this statement ends, while the coroutine may still be suspended in the
    // sign-in.
    [](QPointer<auth::DesktopAuthStore> store) -> QCoro::Task<> {
        if (!store)
            co_return;
        auto signingIn = store->signIn();
        co_await signingIn;
    }(QPointer<auth::DesktopAuthStore>(&auth_));
}

std::unique_ptr<DealSheetViewModel> CopilotStripShell::makeDealSheet(QObject* parent)
{
    return makeCallDealSheet(sheets_, parent);
}

std::unique_ptr<EntityPickerViewModel> CopilotStripShell::makeDealPicker(QObject* parent)
{
    return makeCallPicker(sheets_, parent);
}

} // namespace talvo::desk

#include "moc_CopilotStripShell.cpp"
