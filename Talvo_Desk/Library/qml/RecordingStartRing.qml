import QtQuick
import DesignKit

// The small turning ring the new-recording button shows while a recording
// starts.
Rectangle {
    id: root

    property color ink
    property color fill

    width: 12
    height: 12
    radius: width / 2
    color: "transparent"
    border.width: 2
    border.color: root.ink
    opacity: 0.8

    Rectangle {
        width: 5
        height: 5
        color: root.fill
    }
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
        running: root.visible && !root.ViewAppearance.reduceMotion
    }
}
