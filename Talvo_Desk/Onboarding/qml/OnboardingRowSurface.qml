import QtQuick
import DesignKit

// A full-width row of the onboarding: its content padded 12 on a rounded
// white wash, brighter and outlined more strongly when selected.
Rectangle {
    id: root

    property bool selected: false
    // The width of a row's own symbol, the same in every row, so that their texts line up.
    readonly property real symbolWidth: 26
    default property alias content: slot.data

    implicitHeight: slot.childrenRect.height + 2 * Spacing.sm
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(root.selected ? AppPalette.nightRowFillSelected : AppPalette.nightRowFill)
    border.color: ViewAppearance.palette.color(root.selected ? AppPalette.nightBorderSelected : AppPalette.nightBorder)
    border.width: root.selected ? 1.5 : 1

    Item {
        id: slot

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        height: slot.childrenRect.height
    }
}
