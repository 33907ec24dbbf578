import QtQuick
import QtQuick.Templates as T
import DesignKit

// A quiet card around a section: a faint fill and a thin border, the
// content padded and stretched to the width it is given.
T.Control {
    id: root

    default property alias content: slot.data
    readonly property borderedFill chrome: DS.cardChrome()

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    padding: Spacing.md

    background: RoundedShape {
        objectName: root.objectName + ".chrome"
        radius: CornerRadius.md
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
