import QtQuick
import DesignKit

// The dot that says live transcription runs: an accent dot that sends out
// three rings when it first appears, or stays still when the desktop asks
// for less motion. On an accent fill it is drawn white.
Item {
    id: root

    property bool overAccent: false
    readonly property color ink: ViewAppearance.palette.color(root.overAccent ? AppPalette.onAccentInk
                                                                     : AppPalette.accent)

    implicitWidth: 8
    implicitHeight: 8

    RoundedShape {
        id: ring

        objectName: "liveDot.ring"
        anchors.centerIn: parent
        width: 8
        height: 8
        capsule: true
        color: "transparent"
        borderWidth: 1.5
        borderColor: root.ink
        opacity: 0
    }
    SequentialAnimation {
        running: !ViewAppearance.reduceMotion
        loops: 3

        ParallelAnimation {
            NumberAnimation {
                target: ring
                property: "scale"
                from: 1
                to: 2.6
                duration: 900
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: ring
                property: "opacity"
                from: 0.7
                to: 0
                duration: 900
                easing.type: Easing.OutCubic
            }
        }
    }
    RoundedShape {
        objectName: "liveDot.dot"
        anchors.fill: parent
        capsule: true
        color: root.ink
    }
}
