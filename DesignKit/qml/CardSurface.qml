import QtQuick
import QtQuick.Templates as T
import DesignKit

// A card: its content on a card surface, in a rounded rectangle (or a
// capsule), optionally washed with a tint.
T.Control {
    id: root

    property real cornerRadius: CornerRadius.md
    property bool capsule: false
    property paletteColor tint
    default property alias content: slot.data

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding

    background: CardSurfaceBackground {
        objectName: root.objectName + ".surface"
        radius: root.cornerRadius
        capsule: root.capsule
        tint: root.tint
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }
}
