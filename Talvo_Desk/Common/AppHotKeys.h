#pragma once

// The app's two global hot keys, Control, Alt and Super with R
// (Ctrl+Alt+Super+R) for the recording and with N for the notes panel: as the
// hot key registry takes them (a slot, the key's code on the classic Mac
// layout, a Mac modifier mask and the key's name) and as the interface names
// them. Whether they are on is a setting (AppSettings::globalHotKeysEnabled).

#include "Platform/HotKeys/GlobalHotKey.h"

#include <QString>

namespace talvo::desk {

struct AppHotKey {
    quint8 slot = 0;
    quint32 keyCode = 0;
    quint32 modifiers = 0;
    const char* key = "";

    QString keyName() const { return QString::fromLatin1(key); }
    // The shortcut as the desktop writes it, e.g. "Ctrl+Alt+Super+R".
    QString label() const;
};

struct AppHotKeys {
    static constexpr quint32 modifiers =
        platform::HotKeyModifiers::control | platform::HotKeyModifiers::option | platform::HotKeyModifiers::command;
    // Starts and stops a recording.
    static constexpr AppHotKey record{0, 15, modifiers, "R"};
    // Shows or hides the notes panel.
    static constexpr AppHotKey notes{1, 45, modifiers, "N"};
};

} // namespace talvo::desk
