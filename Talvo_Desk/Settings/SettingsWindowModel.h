#pragma once

// The settings window's content: one view model per tab over the stored
// settings and the settings environment, and what runs each time the window
// opens: the permissions, the login item's status and the calendar files
// named in the settings read again, the note templates refreshed from the
// service while signed in (the list is the account's), then whether the
// summary can be made on this machine. Main thread only.

#include "Talvo_Desk/Settings/AccountSettingsModel.h"
#include "Talvo_Desk/Settings/CalendarSettingsModel.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/GeneralSettingsModel.h"
#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

namespace talvo::desk {

class AppSettings;
class CopilotCoordinator;
class LiveTranscriptPreferences;
class SettingsEnvironment;

class SettingsWindowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(talvo::desk::GeneralSettingsModel* general READ general CONSTANT)
    Q_PROPERTY(talvo::desk::TranscriptionSettingsModel* transcription READ transcription CONSTANT)
    Q_PROPERTY(talvo::desk::CopilotSettingsModel* copilot READ copilot CONSTANT)
    Q_PROPERTY(talvo::desk::PermissionsSettingsModel* permissions READ permissions CONSTANT)
    Q_PROPERTY(talvo::desk::CalendarSettingsModel* calendars READ calendars CONSTANT)
    Q_PROPERTY(talvo::desk::AccountSettingsModel* account READ account CONSTANT)

public:
    // All must outlive the model. `coachAvailableHere`: live transcription
    // can run on this machine.
    SettingsWindowModel(SettingsEnvironment& environment, AppSettings& settings, LiveTranscriptPreferences& preferences,
                        CopilotCoordinator& copilot, QObject* parent = nullptr);
    ~SettingsWindowModel() override;

    GeneralSettingsModel* general() const { return general_.get(); }
    TranscriptionSettingsModel* transcription() const { return transcription_.get(); }
    CopilotSettingsModel* copilot() const { return copilot_.get(); }
    PermissionsSettingsModel* permissions() const { return permissions_.get(); }
    CalendarSettingsModel* calendars() const { return calendars_.get(); }
    AccountSettingsModel* account() const { return account_.get(); }

    // The view calls it each time the window's content shows; it starts the
    // refresh and returns at once.
    Q_INVOKABLE void opened();
    // The refresh itself.
    QCoro::Task<> refresh();
    // The permissions, the login item and the calendar files, read again.
    void refreshSystemState();
    Q_INVOKABLE void openOnboarding();

private:
    SettingsEnvironment& environment_;
    std::unique_ptr<GeneralSettingsModel> general_;
    std::unique_ptr<TranscriptionSettingsModel> transcription_;
    std::unique_ptr<CopilotSettingsModel> copilot_;
    std::unique_ptr<PermissionsSettingsModel> permissions_;
    std::unique_ptr<CalendarSettingsModel> calendars_;
    std::unique_ptr<AccountSettingsModel> account_;
};

} // namespace talvo::desk
