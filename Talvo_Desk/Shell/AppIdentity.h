#pragma once

// How the desktop knows the app: the name of its desktop entry, by which a
// Wayland compositor matches the windows to the entry and its icon, and the
// icon every window shows.

#include <QIcon>

namespace talvo::desk {

// "talvo-desk", the desktop entry's file name without ".desktop" and the
// icon's name in the icon theme.
inline constexpr const char* appDesktopName = "talvo-desk";

// The app's icon: the installed icon theme's, or the one built into the app
// when it runs from the build tree.
QIcon appIcon();

// Gives the application its desktop entry's name and every window its icon.
void setAppIdentity();

} // namespace talvo::desk
