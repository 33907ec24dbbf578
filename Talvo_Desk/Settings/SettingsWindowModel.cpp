/*
 * Builds one model per settings tab and ties them together: an engine change on the transcription
 * tab is passed to the general tab, and a change in on-device transcription reaches the coach's
 * tab and the system state. Each opening runs refresh() as a coroutine nobody waits for; it reads
 * the local state first, then waits for the templates and last for the summary's reason. A
 * QPointer to this model is checked after each wait, since the model can be destroyed meanwhile.
 */
#include "Talvo_Desk/Settings/SettingsWindowModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Settings/AccountSettingsModel.h"
#include "Talvo_Desk/Settings/CopilotSettingsModel.h"
#include "Talvo_Desk/Settings/GeneralSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"

#include <QPointer>

namespace talvo::desk {

SettingsWindowModel::SettingsWindowModel(SettingsEnvironment& environment, AppSettings& settings,
                                         LiveTranscriptPreferences& preferences, CopilotCoordinator& copilot,
                                         QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , transcription_(std::make_unique<TranscriptionSettingsModel>(environment, settings, preferences))
    , copilot_(std::make_unique<CopilotSettingsModel>(
          copilot, settings, [&environment] { return environment.onDeviceTranscriptionAvailable(); },
          environment.speechModel()))
    , permissions_(std::make_unique<PermissionsSettingsModel>(environment, [this] { refreshSystemState(); }))
    , account_(std::make_unique<AccountSettingsModel>(environment))
{
    calendars_ = std::make_unique<CalendarSettingsModel>(
        environment.calendar(), settings.store(), *permissions_, [&environment](bool folder) {
            return environment.chooseCalendarLocations(folder ? SettingsEnvironment::CalendarChoice::folder
                                                              : SettingsEnvironment::CalendarChoice::files);
        });
    TranscriptionSettingsModel* transcription = transcription_.get();
    // Made here rather than in the initialiser list: general_ is declared before transcription_,
    // so it would be initialised first, with no transcription model to point at yet.
    general_ = std::make_unique<GeneralSettingsModel>(
        environment, settings, [transcription] { return TranscriptionModels::displayName(transcription->engine()); });
    connect(transcription, &TranscriptionSettingsModel::engineChanged, general_.get(),
            &GeneralSettingsModel::engineChanged);
    // A speech model installed or gone: the coach's switch and the speech row follow.
    connect(&environment, &SettingsEnvironment::onDeviceTranscriptionChanged, copilot_.get(),
            &CopilotSettingsModel::changed);
    connect(&environment, &SettingsEnvironment::onDeviceTranscriptionChanged, this,
            &SettingsWindowModel::refreshSystemState);
}

SettingsWindowModel::~SettingsWindowModel() = default;

void SettingsWindowModel::opened()
{
    // The pointer comes in as a parameter, which is copied into the coroutine's frame; a capture
    // would live in the temporary lambda, gone after this statement while the coroutine may still
    // be waiting.
    [](QPointer<SettingsWindowModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto refreshing = self->refresh();
        co_await refreshing;
    }(QPointer<SettingsWindowModel>(this));
}

QCoro::Task<> SettingsWindowModel::refresh()
{
    QPointer<SettingsWindowModel> self(this);
    refreshSystemState();
    // The list is the account's: signed out the service could only refuse it.
    NoteTemplateList* list = environment_.signedInUser() ? environment_.templates() : nullptr;
    if (list) {
        QPointer<NoteTemplateList> templates(list);
        auto refreshing = templates->refresh();
        co_await refreshing;
        if (!self)
            co_return;
    }
    std::optional<QString> reason;
    // Without live transcription the reason is known at once and the environment is not asked for
    // one; otherwise the answer may be none, which clears an earlier reason below.
    if (!environment_.onDeviceTranscriptionAvailable()) {
        reason = text("mac.session.liveUnsupported");
    } else {
        auto asking = environment_.onDeviceSummaryUnavailableReason();
        reason = co_await asking;
        if (!self)
            co_return;
    }
    transcription_->setLiveSummaryUnavailableReason(reason);
}

void SettingsWindowModel::refreshSystemState()
{
    // All three models must exist, so this cannot run before the constructor has finished:
    // calendars_ and general_ are null until its body makes them.
    permissions_->refresh();
    calendars_->refresh();
    general_->refreshLoginItem();
}

void SettingsWindowModel::openOnboarding() { environment_.openOnboarding(); }

} // namespace talvo::desk

#include "moc_SettingsWindowModel.cpp"
