import QtQuick
import DesignKit

// A full-width row of the onboarding: its content padded 12 on a rounded
// white wash, brighter and outlined more strongly when selected.
Rectangle {
    id: root

    property bool selected: false
    default property alias content: slot.data

    implicitHeight: slot.childrenRect.height + 24
    radius: CornerRadius.md
    color: Qt.rgba(1, 1, 1, root.selected ? 0.18 : 0.08)
    border.color: Qt.rgba(1, 1, 1, root.selected ? 0.55 : 0.14)
    border.width: root.selected ? 1.5 : 1

    Item {
        id: slot

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        height: slot.childrenRect.height
    }
}
