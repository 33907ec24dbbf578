import QtQuick
import DesignKit

// A light text action of the coach: its text (and a symbol before it, when
// given) in the accent ink, or in the secondary ink when asked or disabled;
// at least 28 points high, its help text under the pointer.
PressableButton {
    id: root

    property string label
    property string symbol
    property string help
    property bool secondaryInk: false
    property font labelFont: DS.fonts.regular13
    readonly property paletteColor ink: root.enabled && !root.secondaryInk ? AppPalette.accentInk : AppPalette.secondary

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(28, row.implicitHeight)
    focusRingRadius: 4
    opacity: DS.buttonOpacity(root.enabled, false)
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: root.help

    Item {
        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                symbol: root.symbol.length > 0 ? root.symbol : "circle.fill"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(root.ink)
            }
            DSText {
                objectName: root.objectName + ".label"
                text: root.label
                font: root.labelFont
                color: ViewAppearance.palette.color(root.ink)
            }
        }
    }
    HoverHandler {
        id: pointer
    }
    DSToolTip {
        hovering: pointer.hovered && root.help.length > 0
        text: root.help
    }
}
