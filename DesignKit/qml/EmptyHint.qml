import QtQuick
import DesignKit

// What an empty list or pane shows: a symbol and a short text, centred in
// the width it is given.
Item {
    id: root

    property string icon
    property string text

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 2 * DS.emptyHintMetrics.verticalPadding

    Column {
        id: column
        y: DS.emptyHintMetrics.verticalPadding
        width: root.width
        spacing: DS.emptyHintMetrics.spacing

        Symbol {
            objectName: root.objectName + ".icon"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: root.icon
            size: DS.emptyHintMetrics.iconSize
            color: ViewAppearance.palette.color(AppPalette.tertiary)
        }
        DSText {
            objectName: root.objectName + ".text"
            width: parent.width
            text: root.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }
}
