import QtQuick
import QtQuick.Templates as T
import DesignKit

// The plain chrome of a card: a faint fill and a thin border around the
// content, in a rounded rectangle (or a capsule).
T.Control {
    id: root

    property real cornerRadius: CornerRadius.md
    property bool capsule: false
    default property alias content: slot.data
    readonly property chromeLook chrome: DS.cardChrome()

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding

    background: RoundedShape {
        objectName: root.objectName + ".chrome"
        radius: root.cornerRadius
        capsule: root.capsule
        color: ViewAppearance.palette.color(root.chrome.fill)
        borderWidth: root.chrome.borderWidth
        borderColor: ViewAppearance.palette.color(root.chrome.border)
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }
}
