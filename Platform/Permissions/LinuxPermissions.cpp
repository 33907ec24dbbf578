/*
 * Answers the app's permission questions by probing the system each time; no result is stored
 * here. status() picks the probe for each kind, request() acts only on the calendar, and
 * obstacle() explains only a speech model that is not installed. The three speech methods resolve
 * the locale in the same way through the registry, so they speak about the same model. The
 * dependencies may be absent, and each method tests for those it uses.
 */
#include "Platform/Permissions/LinuxPermissions.h"

#include "Platform/Calendar/CalendarStore.h"
#include "Support/Texts.h"

namespace talvo::platform {

LinuxPermissions::LinuxPermissions(Dependencies dependencies) : deps_(std::move(dependencies)) {}

PermissionStatus LinuxPermissions::status(PermissionKind kind) const
{
    switch (kind) {
    case PermissionKind::microphone:
        return hasDefaultSource() ? PermissionStatus::granted : PermissionStatus::requestable;
    case PermissionKind::systemAudio:
        // Outside the sandbox the answer is fixed and no PipeWire connection is tried.
        if (!deps_.sandboxed)
            return PermissionStatus::atFirstUse;
        return PipeWireSinkStream::daemonAvailable(deps_.pipeWire) ? PermissionStatus::granted
                                                                   : PermissionStatus::requestable;
    case PermissionKind::speech:
        return speechModelInstalled() ? PermissionStatus::granted : PermissionStatus::requestable;
    case PermissionKind::calendar:
        return calendarStatus();
    }
    return PermissionStatus::requestable;
}

QCoro::Task<> LinuxPermissions::request(PermissionKind kind)
{
    // The microphone, the sandbox's PipeWire and a speech model have no prompt:
    // the caller's next read probes them again.
    if (kind != PermissionKind::calendar || !deps_.calendar)
        co_return;
    // A refusal is forgotten before the question is asked, or the store would still hold the old
    // answer. A restricted calendar is not helped by forgetting and takes the settings branch,
    // which asks nothing.
    if (deps_.forgetCalendarAnswer && deps_.calendar->authorizationStatus() == CalendarAuthorization::denied) {
        deps_.forgetCalendarAnswer();
    } else if (calendarStatus() == PermissionStatus::needsSettings) {
        if (deps_.openCalendarSettings)
            deps_.openCalendarSettings();
        co_return;
    }
    try {
        auto asking = deps_.calendar->requestFullAccess();
        co_await asking;
    } catch (...) {
        // The question stays open; the next read says so.
    }
}

std::optional<QString> LinuxPermissions::obstacle(PermissionKind kind) const
{
    if (kind != PermissionKind::speech || speechModelInstalled())
        return std::nullopt;
    // A model in place that cannot be used (damaged, its chosen folder gone) is not a missing one.
    if (deps_.speechModels) {
        const QString requested = deps_.speechLocale ? deps_.speechLocale() : QString();
        // An unsupported locale falls back to the requested one, so the lookups and messages below
        // still have a name to work with.
        const QString locale = deps_.speechModels->supportedLocale(requested).value_or(requested);
        if (const auto problem = deps_.speechModels->problem(locale))
            return text("mac.permission.speechModelUnusable %@", problem->description());
    }
    // Reached when the registry reports no problem or there is no registry. speechModelFolder()
    // returns a folder only with a registry present, so the uses of speechModels inside need no
    // test of their own.
    if (const std::optional<QString> folder = speechModelFolder()) {
        // The app's own folder is hidden and the app fills it: its path helps nobody.
        const QString requested = deps_.speechLocale ? deps_.speechLocale() : QString();
        const QString locale = deps_.speechModels->supportedLocale(requested).value_or(requested);
        if (*folder == deps_.speechModels->installFolder(locale))
            return text("mac.permission.speechModelNotInstalled");
        return text("mac.permission.speechModelMissing %@", *folder);
    }
    // No folder is known for the locale, so the message can name only the locale as requested.
    const QString locale = deps_.speechLocale ? deps_.speechLocale() : QString();
    return text("mac.permission.speechModelUnconfigured %@", locale);
}

std::optional<QString> LinuxPermissions::speechModelFolder() const
{
    if (!deps_.speechModels)
        return std::nullopt;
    const QString requested = deps_.speechLocale ? deps_.speechLocale() : QString();
    const QString locale = deps_.speechModels->supportedLocale(requested).value_or(requested);
    // The folder of a model that was found wins; otherwise the first candidate tells where one
    // would go.
    if (const auto folder = deps_.speechModels->modelFolder(locale))
        return folder;
    const QStringList folders = deps_.speechModels->folders(locale);
    if (folders.isEmpty())
        return std::nullopt;
    return folders.first();
}

bool LinuxPermissions::hasDefaultSource() const
{
    try {
        // Each call opens its own session, so the answer follows a sound server that starts or
        // stops between two reads.
        const std::unique_ptr<PulseAudioSession> session = PulseAudioSession::connect(deps_.pulseAudio);
        if (!session)
            return false;
        const ServerDefaults defaults = session->defaults();
        // A default name alone is not enough: the server may name a source that it no longer has.
        return !defaults.sourceName.isEmpty() && session->source(defaults.sourceName).has_value();
    } catch (const std::exception&) {
        // A failed connection or query reads as no microphone, which status() reports as
        // requestable.
        return false;
    }
}

bool LinuxPermissions::speechModelInstalled() const
{
    if (!deps_.speechModels)
        return false;
    const QString requested = deps_.speechLocale ? deps_.speechLocale() : QString();
    const auto locale = deps_.speechModels->supportedLocale(requested);
    // Unlike obstacle(), this does not fall back to the requested locale: an unsupported one
    // counts as not installed.
    return locale && deps_.speechModels->status(*locale) == SpeechAssetStatus::installed;
}

PermissionStatus LinuxPermissions::calendarStatus() const
{
    if (!deps_.calendar)
        return PermissionStatus::requestable;
    switch (deps_.calendar->authorizationStatus()) {
    case CalendarAuthorization::fullAccess:
        return PermissionStatus::granted;
    // The same refusal reads differently by setup: with forgetCalendarAnswer set, request() can
    // ask again; without it, only the settings can change the answer.
    case CalendarAuthorization::denied:
        // A consent of the app's own is simply asked again.
        return deps_.forgetCalendarAnswer ? PermissionStatus::requestable : PermissionStatus::needsSettings;
    case CalendarAuthorization::restricted:
        return PermissionStatus::needsSettings;
    case CalendarAuthorization::notDetermined:
    case CalendarAuthorization::writeOnly:
        return PermissionStatus::requestable;
    }
    return PermissionStatus::requestable;
}

} // namespace talvo::platform
