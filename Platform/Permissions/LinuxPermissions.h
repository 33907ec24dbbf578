#pragma once

// The permissions as the desktop answers them. The sound server has no
// per-application permission outside a sandbox, the speech recogniser needs
// only its model, and the calendar is read only after the user agreed in the
// app (the calendar store's own consent). So:
// - microphone: granted when the sound server answers and has a default
//   source, else requestable; a request probes again.
// - system audio: atFirstUse outside a Flatpak sandbox (the output's monitor
//   needs no permission); inside one, granted when a PipeWire daemon accepts
//   a connection, else requestable, and a request probes again.
// - speech: granted when a model for the live transcription's locale is installed,
//   else requestable, with the folder the model goes in (not the app's own,
//   hidden one, which the app fills itself). There is nothing to ask: the
//   model is installed or chosen by the app's own speech model setup.
// - calendar: not asked requestable (the request is the consent dialog),
//   refused needsSettings (the request opens the app's settings), agreed granted.

#include "Platform/Audio/PipeWireSinkStream.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Platform/Speech/SpeechModelRegistry.h"

#include <functional>
#include <memory>

namespace talvo::platform {

class CalendarStore;

class LinuxPermissions final : public PermissionSource {
public:
    struct Dependencies {
        PulseAudioOptions pulseAudio;
        PipeWireOptions pipeWire;
        // Running inside a Flatpak sandbox.
        bool sandboxed = false;
        // Where the recogniser finds its models; none: no model anywhere.
        std::shared_ptr<const SpeechModelRegistry> speechModels;
        // The locale live transcription runs in, read at every status: the
        // speech row stands for its model.
        std::function<QString()> speechLocale;
        // Must outlive this; none: the calendar reads requestable and asks nothing.
        CalendarStore* calendar = nullptr;
        // Shows where the user can change a refused calendar.
        std::function<void()> openCalendarSettings;
        // Where the calendar's consent is the app's own: forgets a refusal, so
        // that asking again shows the consent dialog; a refusal then reads
        // requestable, and nothing opens the settings.
        std::function<void()> forgetCalendarAnswer;
    };

    explicit LinuxPermissions(Dependencies dependencies);

    PermissionStatus status(PermissionKind kind) const override;
    QCoro::Task<> request(PermissionKind kind) override;
    std::optional<QString> obstacle(PermissionKind kind) const override;

    // The first folder tried for the live transcription's locale; nothing when there is none.
    std::optional<QString> speechModelFolder() const;

private:
    bool hasDefaultSource() const;
    bool speechModelInstalled() const;
    PermissionStatus calendarStatus() const;

    Dependencies deps_;
};

} // namespace talvo::platform
