import QtQuick
import DesignKit

// One track's level in the empty transcript: a capsule filled as far as the
// level goes; a track without a source shows only the capsule.
Item {
    id: root

    property real level: 0
    property bool missing: false

    implicitHeight: 6

    RoundedShape {
        anchors.fill: parent
        capsule: true
        color: ViewAppearance.palette.color(AppPalette.cardBorder)
    }
    RoundedShape {
        objectName: root.objectName + ".fill"
        visible: !root.missing
        height: parent.height
        width: Math.max(root.height, root.width * Math.min(1, Math.max(0, root.level)))
        capsule: true
        color: ViewAppearance.palette.color(AppPalette.accent)

        Behavior on width {
            enabled: !ViewAppearance.reduceMotion

            NumberAnimation {
                duration: 120
            }
        }
    }
}
