// The permissions the onboarding and the settings show.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "Platform/Calendar/CalendarSettings.h"
#include "Platform/Permissions/LinuxPermissions.h"
#include "Support/Settings.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

void AppEnvironment::makePermissions(const Dependencies& dependencies)
{
    if (dependencies.makePermissions) {
        permissionSource_ = dependencies.makePermissions(*this);
    } else {
        QPointer<AppEnvironment> self(this);
        platform::LinuxPermissions::Dependencies desktop;
        desktop.sandboxed = capture::SystemAudioCapturerFactory::isSandboxed();
        desktop.speechModels = speechModels_->registry();
        desktop.speechLocale = [self]() -> QString { return self ? self->session().liveLocale() : QString(); };
        desktop.calendar = calendar_.get();
        // The calendar's consent is the app's own: a refusal is changed by asking
        // again from the permission rows (the settings' and the introduction's).
        desktop.forgetCalendarAnswer = [self] {
            if (self && self->settings_)
                platform::CalendarSettings(*self->settings_).setAccess(std::nullopt);
        };
        permissionSource_ = std::make_unique<platform::LinuxPermissions>(std::move(desktop));
    }
    permissions_ = std::make_unique<platform::PermissionCatalog>(*permissionSource_);
}

} // namespace talvo::desk
