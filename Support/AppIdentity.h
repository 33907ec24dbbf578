#pragma once

#include <QString>

namespace talvo {

// The app's reverse-DNS identifier: log subsystem, settings folder, default keychain service.
inline constexpr const char* bundleIdentifier = "it.ostrelsrl.quenta.notes";
inline constexpr const char* applicationName = "Talvo Desk";

// Where the app keeps its data folder: the XDG data home (~/.local/share).
QString applicationSupportDirectory();

} // namespace talvo
