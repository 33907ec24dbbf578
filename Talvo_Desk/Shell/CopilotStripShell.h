#pragma once

// The copilot strip's environment over the sign-in store and what the deal
// sheets are made over: the live deal sheet and the call's deal picker. Main
// thread only.

#include "Talvo_Desk/InCall/CopilotStripEnvironment.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::desk {

class CopilotStripShell final : public CopilotStripEnvironment {
    Q_OBJECT
public:
    // Both must outlive the shell.
    CopilotStripShell(auth::DesktopAuthStore& auth, DealSheetServices sheets, QObject* parent = nullptr);

    bool isSignInBusy() const override;
    void signIn() override;
    std::unique_ptr<DealSheetViewModel> makeDealSheet(QObject* parent) override;
    std::unique_ptr<EntityPickerViewModel> makeDealPicker(QObject* parent) override;

private:
    auth::DesktopAuthStore& auth_;
    DealSheetServices sheets_;
};

} // namespace talvo::desk
