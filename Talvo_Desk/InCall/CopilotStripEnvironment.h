#pragma once

// What the copilot strip needs of the app beyond the coach and the session:
// the sign-in (whether one runs, and starting one), the live deal sheet of
// the call's linked deal and the picker that links the call to a deal. The
// shell implements it over the root environment; tests give their own.
// Main thread only.

#include <QObject>

#include <memory>

namespace talvo::desk {

class DealSheetViewModel;
class EntityPickerViewModel;

class CopilotStripEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CopilotStripEnvironment() override = default;

    // A sign-in, sign-out or session restore runs.
    virtual bool isSignInBusy() const = 0;
    // Starts a sign-in; its outcome is the sign-in store's.
    virtual void signIn() = 0;
    // The sheet of the call's linked deal.
    virtual std::unique_ptr<DealSheetViewModel> makeDealSheet(QObject* parent) = 0;
    // The picker that links the call being recorded to a deal.
    virtual std::unique_ptr<EntityPickerViewModel> makeDealPicker(QObject* parent) = 0;

Q_SIGNALS:
    void signInBusyChanged();
};

} // namespace talvo::desk
