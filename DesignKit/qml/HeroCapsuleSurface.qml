import QtQuick
import QtQuick.Templates as T
import DesignKit

// A capsule that sits on the blue hero surface: white content on a white
// wash, brighter when `prominent`.
T.Control {
    id: root

    property bool prominent: false
    default property alias content: slot.data
    readonly property heroCapsuleLook look: DS.heroCapsuleSurface(root.prominent)

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    verticalPadding: DS.heroCapsuleMetrics.verticalPadding
    ViewAppearance.foreground: DS.heroForeground

    background: RoundedShape {
        objectName: root.objectName + ".fill"
        capsule: true
        color: ViewAppearance.palette.color(root.look.fill)
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }

    RoundedShape {
        objectName: root.objectName + ".border"
        anchors.fill: parent
        z: 1
        capsule: true
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(root.look.border)
    }
}
