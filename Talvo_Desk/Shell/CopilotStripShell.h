#pragma once

// The copilot strip's environment over the app's root environment: the
// sign-in store, the live deal sheet and the call's deal picker. Main
// thread only.

#include "Talvo_Desk/InCall/CopilotStripEnvironment.h"

namespace talvo::desk {

class AppEnvironment;

class CopilotStripShell final : public CopilotStripEnvironment {
    Q_OBJECT
public:
    // The environment must outlive the shell.
    explicit CopilotStripShell(AppEnvironment& environment, QObject* parent = nullptr);

    bool isSignInBusy() const override;
    void signIn() override;
    std::unique_ptr<DealSheetViewModel> makeDealSheet(QObject* parent) override;
    std::unique_ptr<EntityPickerViewModel> makeDealPicker(QObject* parent) override;

private:
    AppEnvironment& environment_;
};

} // namespace talvo::desk
