import QtQuick
import DesignKit

// The small mark of a recovered meeting in a list row, in warm ink, in the
// font of its surroundings; its help text comes under the pointer. Where its
// line has no room for the word, the symbol stands alone (its name and help
// kept).
Row {
    id: root

    property font font: DS.fonts.caption
    property alias textRenderType: label.renderType
    property bool showsWord: true
    readonly property color warmInk: ViewAppearance.palette.color(AppPalette.warningInk)
    // The width the word adds to the symbol's.
    readonly property real wordRoom: root.spacing + label.implicitWidth
    readonly property real symbolWidth: symbol.width

    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("mac.recovery.badge")
    Accessible.description: qsTrId("mac.recovery.badge.help")

    // Over the symbol and the word alike: the symbol alone keeps the help.
    HoverHandler {
        id: hover
    }

    Symbol {
        id: symbol

        objectName: root.objectName + ".symbol"
        anchors.verticalCenter: parent.verticalCenter
        symbol: "arrow.uturn.backward.circle"
        size: Math.round(root.font.pixelSize * 0.9)
        color: root.warmInk
        Accessible.ignored: true

        // Made the first time the pointer comes: a list of rows opens without a tip each.
        DSLazyToolTip {
            name: root.objectName + ".help"
            anchors.fill: parent
            text: qsTrId("mac.recovery.badge.help")
            hovering: hover.hovered
        }
    }
    DSText {
        id: label

        objectName: root.objectName + ".text"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showsWord
        text: qsTrId("mac.recovery.badge")
        font: root.font
        color: root.warmInk
    }
}
