#pragma once

#include <QString>

namespace talvo {

// The app's reverse-DNS identifier: log subsystem, settings folder, default keychain service.
inline constexpr const char* bundleIdentifier = "it.ostrelsrl.quenta.notes";
inline constexpr const char* applicationName = "Talvo Desk";
// The scheme of the app's own links ("quenta://card/ada").
inline constexpr const char* appLinkScheme = "quenta";

// Where the app keeps its data folder: the XDG data home (~/.local/share).
QString applicationSupportDirectory();

} // namespace talvo
