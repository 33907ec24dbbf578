import QtQuick
import DesignKit
import TalvoDesk

// What a row of the library's list shows only at times, made the first time
// one of them is wanted: the selection behind the row, the highlight under
// the pointer (the night ink's hover look, a faint fill and a thin border,
// as the row's highlight fades) and the keyboard's focus ring round it. It
// lies over the row's body, under the row's texts.
Item {
    id: root

    required property MeetingRow row
    // What the ring goes round, and what the marks fill.
    required property Item body
    readonly property borderedFill look: DS.hover(AppPalette.nightInk)

    anchors.fill: root.body

    RoundedShape {
        objectName: root.row.objectName + ".selection"
        anchors.fill: parent
        radius: CornerRadius.sm
        visible: root.row.isSelected
        color: ViewAppearance.palette.color(AppPalette.nightSelection)
    }

    RoundedShape {
        anchors.fill: parent
        radius: CornerRadius.sm
        opacity: root.row.highlight
        visible: root.row.highlight > 0
        color: ViewAppearance.palette.color(root.look.fill)
    }

    RoundedShape {
        anchors.fill: parent
        radius: CornerRadius.sm
        opacity: root.row.highlight
        visible: root.row.highlight > 0
        borderWidth: root.look.borderWidth
        borderColor: ViewAppearance.palette.color(root.look.border)
    }

    FocusRing {
        objectName: root.row.objectName + ".focusRing"
        control: root.body
        shown: root.row.showsFocus && !root.row.isRenaming
    }
}
