import QtQuick
import DesignKit

// A symbol as a button: a square of `side` (a ButtonHeight) whose whole
// rectangle takes clicks, a light tint under the pointer and the accent's
// while `active`. The symbol and the corners grow with the square: the body
// text's size and the smallest corner up to the compact height, then the
// medium symbol and small corner, the large symbol and medium corner from
// the prominent height. Its help text shows under the pointer and names it for
// assistive technology. Given a `label`, the button is that text after the
// symbol (the symbol then optional), as high as the square and as wide as
// its content, with no square behind it: a light action that reads as text.
// Half transparent when it cannot be used.
PressableButton {
    id: root

    property string symbol
    property string label
    property string help
    property string accessibleName: root.labelled ? root.label : root.help
    property bool active: false
    property real side: ButtonHeight.compact
    property real symbolSize: {
        if (root.labelled)
            return SymbolSize.sm;
        if (root.side >= ButtonHeight.prominent)
            return SymbolSize.lg;
        return root.side >= ButtonHeight.regular ? SymbolSize.md : DS.fonts.body.pixelSize;
    }
    property real cornerRadius: {
        if (root.side >= ButtonHeight.prominent)
            return CornerRadius.md;
        return root.side >= ButtonHeight.regular ? CornerRadius.sm : CornerRadius.xs;
    }
    property font labelFont: DS.fonts.body
    property paletteColor ink: AppPalette.accentInk
    property paletteColor activeInk: AppPalette.accentInk
    // A disabled label turns to the secondary ink, as text does; a symbol
    // alone keeps its ink under the lowered opacity.
    property paletteColor disabledInk: root.labelled ? AppPalette.secondary : root.ink
    // The square at rest (clear unless given), under the pointer and while active.
    property paletteColor fill: AppPalette.clear
    property paletteColor hoverFill: AppPalette.hoverFill
    property paletteColor activeFill: AppPalette.activeFill
    readonly property bool labelled: root.label.length > 0
    readonly property bool pointerOver: pointer.hovered
    readonly property paletteColor shownInk: !root.enabled ? root.disabledInk
                                                           : (root.active ? root.activeInk : root.ink)

    implicitWidth: root.labelled ? row.implicitWidth : root.side
    implicitHeight: root.labelled ? Math.max(root.side, row.implicitHeight) : root.side
    // A label's ring hugs its text.
    focusRingRadius: root.labelled ? 4 : root.cornerRadius
    opacity: DS.buttonOpacity(root.enabled, false)
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.description: root.labelled ? root.help : ""

    // The button's slot stretches its one child; the symbol keeps its size in the middle.
    Item {
        RoundedShape {
            objectName: root.objectName + ".background"
            visible: !root.labelled
            anchors.fill: parent
            radius: root.cornerRadius
            color: ViewAppearance.palette.color(root.active ? root.activeFill
                                                            : (pointer.hovered ? root.hoverFill : root.fill))
        }
        Symbol {
            objectName: root.objectName + ".symbol"
            visible: !root.labelled && root.symbol.length > 0
            anchors.centerIn: parent
            symbol: root.symbol
            size: root.symbolSize
            color: ViewAppearance.palette.color(root.shownInk)
        }
        Row {
            id: row

            visible: root.labelled
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                symbol: root.symbol.length > 0 ? root.symbol : "circle.fill"
                size: root.symbolSize
                color: ViewAppearance.palette.color(root.shownInk)
            }
            DSText {
                objectName: root.objectName + ".label"
                text: root.label
                font: root.labelFont
                color: ViewAppearance.palette.color(root.shownInk)
            }
        }
    }
    HoverHandler {
        id: pointer
    }
    DSToolTip {
        objectName: root.objectName + ".toolTip"
        hovering: pointer.hovered && root.help.length > 0
        text: root.help
    }
}
