import QtQuick
import DesignKit

// The two-line label of a settings row: the title and, under it, the detail
// in the secondary style, which wraps rather than being cut.
Column {
    id: root

    required property string title
    property string detail

    spacing: Spacing.tightGap

    DSText {
        objectName: root.objectName + ".title"
        width: root.width
        text: root.title
        wrapMode: Text.Wrap
    }
    DSText {
        objectName: root.objectName + ".detail"
        visible: root.detail.length > 0
        width: root.width
        text: root.detail
        wrapMode: Text.Wrap
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
}
