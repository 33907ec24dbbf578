import QtQuick
import DesignKit

// The small mark of a recovered meeting in a list row, in warm ink, in the
// font of its surroundings; its help text comes under the pointer.
Row {
    id: root

    property font font: DS.fonts.caption
    property alias textRenderType: label.renderType
    readonly property color warmInk: ViewAppearance.palette.color(AppPalette.warningInk)

    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("mac.recovery.badge")
    Accessible.description: qsTrId("mac.recovery.badge.help")

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        symbol: "arrow.uturn.backward.circle"
        size: Math.round(root.font.pixelSize * 0.9)
        color: root.warmInk
        Accessible.ignored: true
    }
    DSText {
        id: label

        objectName: root.objectName + ".text"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("mac.recovery.badge")
        font: root.font
        color: root.warmInk

        HoverHandler {
            id: hover
        }
        // Made the first time the pointer comes: a list of rows opens without a tip each.
        DSLazyToolTip {
            name: root.objectName + ".help"
            anchors.fill: parent
            text: qsTrId("mac.recovery.badge.help")
            hovering: hover.hovered
        }
    }
}
