import QtQuick
import DesignKit

// The small mark of a recovered meeting in a list row, in warm ink, in the
// font of its surroundings.
Row {
    id: root

    property font font: DS.fonts.regular12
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
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("mac.recovery.badge")
        font: root.font
        color: root.warmInk

        HoverHandler {
            id: hover
        }
        DSToolTip {
            text: qsTrId("mac.recovery.badge.help")
            hovering: hover.hovered
        }
    }
}
