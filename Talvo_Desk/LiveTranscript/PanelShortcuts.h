#pragma once

// The notes panel's three global shortcuts, all on the T key, as the hot key
// registry takes them (a slot, the key's code on the classic Mac layout and
// a Mac modifier mask, which the registry maps to the desktop's keys:
// command is the Super key) and as the interface names them ("Ctrl+Alt+T").
// They exist only while a meeting records with the panel open.

#include <QString>
#include <Qt>

namespace talvo::desk {

struct PanelShortcut {
    quint8 slot = 0;
    quint32 macModifiers = 0;
    Qt::KeyboardModifiers keys;

    // The shortcut as the desktop writes it, e.g. "Ctrl+Alt+Shift+T".
    QString label() const;
};

struct PanelShortcuts {
    static constexpr quint32 keyCode = 17; // T
    static constexpr quint32 command = 0x100;
    static constexpr quint32 shift = 0x200;
    static constexpr quint32 option = 0x800;
    static constexpr quint32 control = 0x1000;

    // Opens or closes the live transcript.
    static PanelShortcut liveTranscript() { return {2, shift | command, Qt::ShiftModifier | Qt::MetaModifier}; }
    // Hides or shows the panel.
    static PanelShortcut visibility() { return {3, control | option, Qt::ControlModifier | Qt::AltModifier}; }
    // Lets clicks through the panel, or not.
    static PanelShortcut clickThrough()
    {
        return {4, control | option | shift, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier};
    }
};

} // namespace talvo::desk
