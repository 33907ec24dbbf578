import QtQuick
import DesignKit
import TalvoDesk

// The two-track level display as views place it: it stands still at the
// average level when the desktop asks for less motion, and reads as one
// element to assistive technology (recording, or microphone only).
LiveWaveform {
    id: root

    reduceMotion: ViewAppearance.reduceMotion
    tint: ViewAppearance.palette.color(AppPalette.accent)
    Accessible.role: Accessible.Graphic
    Accessible.name: root.accessibleName
}
