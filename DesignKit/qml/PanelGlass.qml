import QtQuick
import QtQuick.Templates as T
import DesignKit

// The background of a floating panel at one of three levels (DS.Full,
// DS.Glass, DS.Clear): solid at the full level, with reduce transparency or
// when `opaque`; otherwise the panel surface at the level's opacity over the
// desktop, which shows through the window.
T.Control {
    id: root

    property int level: DS.Glass
    property real cornerRadius: CornerRadius.md
    property bool opaque: false
    default property alias content: slot.data
    readonly property panelGlassLook look: DS.panelGlass(root.level, ViewAppearance.dark,
                                                         ViewAppearance.reduceTransparency, root.opaque)

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    clip: true

    background: Item {
        BehindWindowMaterial {
            objectName: root.objectName + ".behindWindow"
            anchors.fill: parent
            visible: root.look.behindWindow
        }
        RoundedShape {
            objectName: root.objectName + ".surface"
            anchors.fill: parent
            radius: root.cornerRadius
            color: ViewAppearance.palette.color(root.look.surface)
        }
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
        radius: root.cornerRadius
        borderWidth: root.look.borderWidth
        borderColor: ViewAppearance.palette.color(root.look.border)
    }
}
