import QtQuick
import DesignKit

// A symbol of the coach as a button, in a square frame whose whole
// rectangle takes clicks; its help text under the pointer and its name for
// assistive technology.
PressableButton {
    id: root

    required property string symbol
    property string help
    property string accessibleName: root.help
    property paletteColor ink: AppPalette.accentInk
    property real side: 28
    property font symbolFont: DS.fonts.regular13

    implicitWidth: root.side
    implicitHeight: root.side
    focusRingRadius: CornerRadius.xs
    opacity: DS.buttonOpacity(root.enabled, false)
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName

    Item {
        RoundedShape {
            anchors.fill: parent
            radius: CornerRadius.xs
            color: pointer.hovered ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.06))
                                   : "transparent"
        }
        Symbol {
            anchors.centerIn: parent
            symbol: root.symbol
            size: root.symbolFont.pixelSize
            color: ViewAppearance.palette.color(root.ink)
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
