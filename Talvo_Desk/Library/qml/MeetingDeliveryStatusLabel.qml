import QtQuick
import DesignKit

// Where a meeting stands towards the CRM: its symbol and text, both in the
// danger colour's readable ink when the delivery failed, else in the
// surrounding ink. Given a maximum width, the text ends in an ellipsis
// rather than running past it.
Row {
    id: root

    property string symbol
    property string text
    property bool failed: false
    property real maximumWidth: -1
    property color ink: ViewAppearance.palette.color(ViewAppearance.foreground)
    property alias textRenderType: label.renderType
    readonly property color shownColor: root.failed ? ViewAppearance.palette.color(AppPalette.dangerInk) : root.ink

    spacing: 3

    Symbol {
        id: mark

        objectName: root.objectName + ".symbol"
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.symbol
        size: SymbolSize.xxs
        color: root.shownColor
        Accessible.ignored: true
    }
    DSText {
        id: label

        objectName: root.objectName + ".text"
        anchors.verticalCenter: parent.verticalCenter
        width: root.maximumWidth < 0 ? implicitWidth
                                     : Math.max(0, Math.min(implicitWidth, root.maximumWidth - mark.width - root.spacing))
        text: root.text
        elide: Text.ElideRight
        font: DS.fonts.body
        color: root.shownColor
    }
}
