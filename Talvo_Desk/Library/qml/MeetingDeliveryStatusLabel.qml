import QtQuick
import DesignKit

// Where a meeting stands towards the CRM: its symbol and text, both in the
// danger colour when the delivery failed, else in the surrounding ink.
Row {
    id: root

    property string symbol
    property string text
    property bool failed: false
    property color ink: ViewAppearance.palette.color(ViewAppearance.foreground)
    readonly property color shownColor: root.failed ? ViewAppearance.palette.color(AppPalette.danger) : root.ink

    spacing: 3

    Symbol {
        objectName: root.objectName + ".symbol"
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.symbol
        size: 11
        color: root.shownColor
        Accessible.ignored: true
    }
    DSText {
        objectName: root.objectName + ".text"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: DS.fonts.regular13
        color: root.shownColor
    }
}
