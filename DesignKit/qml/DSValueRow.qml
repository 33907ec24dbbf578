import QtQuick
import DesignKit

// A read-only row of a settings form: the label, and the value on the
// trailing side in the secondary style.
Item {
    id: row

    required property string title
    required property string value

    implicitHeight: Math.max(label.implicitHeight, shown.implicitHeight)

    DSText {
        id: label

        width: row.width - shown.width - Spacing.md
        wrapMode: Text.Wrap
        text: row.title
    }
    DSText {
        id: shown

        objectName: row.objectName + ".value"
        anchors.right: parent.right
        width: Math.min(implicitWidth, row.width * 0.6)
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideMiddle
        text: row.value
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
}
