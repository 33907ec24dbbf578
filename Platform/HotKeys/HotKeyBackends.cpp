// The backend of global shortcuts for this session.

#include "Platform/HotKeys/GlobalHotKey.h"
#include "Platform/HotKeys/PortalHotKeys.h"
#include "Platform/HotKeys/X11HotKeys.h"

#include "Support/Log.h"

#include <QGuiApplication>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcHotKeyBackends, "GlobalHotKey")

std::unique_ptr<HotKeyBackend> GlobalHotKey::makeBackend()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        // A null result, given when Qt exposes no X11 display or connection, falls through: "xcb"
        // fails the Wayland test below, so the session ends with UnavailableHotKeys.
        if (auto x11 = X11HotKeys::forApplication())
            return x11;
    }
    // A prefix test, so that platform names such as "wayland-egl" take the portal too.
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<PortalHotKeys>();
    qCInfo(lcHotKeyBackends, "Nessuna scorciatoia globale su questa sessione (%s)", qUtf8Printable(platform));
    return std::make_unique<UnavailableHotKeys>();
}

} // namespace talvo::platform
