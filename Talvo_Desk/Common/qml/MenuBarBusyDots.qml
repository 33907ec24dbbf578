pragma ComponentBehavior: Bound

import QtQuick
import DesignKit

// The small progress indicator of the tray window, the recording card and
// the onboarding: three dots that brighten in turn, still when the desktop
// asks for less motion.
Row {
    id: root

    property real phase
    property color dotColor: ViewAppearance.palette.color(AppPalette.secondary)

    spacing: Spacing.xxs

    NumberAnimation on phase {
        running: !root.ViewAppearance.reduceMotion && root.visible
        from: 0
        to: 3
        duration: 900
        loops: Animation.Infinite
    }

    Repeater {
        model: 3

        Rectangle {
            id: dot

            required property int index

            width: 6
            height: 6
            radius: 3
            color: root.dotColor
            opacity: root.ViewAppearance.reduceMotion ? 0.6 : (Math.floor(root.phase) === dot.index ? 1 : 0.35)
        }
    }
}
