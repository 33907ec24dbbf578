import QtQuick
import DesignKit

// One row of a settings form: the two-line label on the leading side and the
// control (its content) on the trailing side, vertically centred.
Item {
    id: row

    required property string title
    property string detail
    // The label's share of the row; the control takes the rest.
    property real labelWidth: Math.max(160, row.width - slot.width - Spacing.md)
    default property alias control: slot.data

    implicitHeight: Math.max(label.height, slot.childrenRect.height)

    DSFormRowLabel {
        id: label

        objectName: row.objectName + ".label"
        anchors.verticalCenter: parent.verticalCenter
        width: row.labelWidth
        title: row.title
        detail: row.detail
    }
    Item {
        id: slot

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
