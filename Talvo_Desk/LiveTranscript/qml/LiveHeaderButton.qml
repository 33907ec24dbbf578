import QtQuick
import DesignKit

// A tool button of the live transcript: a symbol in a 30-point square,
// tinted while active, its help text under the pointer and as its name for
// assistive technology.
PressableButton {
    id: root

    required property string symbol
    property bool active: false
    property string help
    readonly property bool pointerOver: pointer.hovered

    implicitWidth: 30
    implicitHeight: 30
    focusRingRadius: CornerRadius.sm
    opacity: DS.buttonOpacity(root.enabled, false)
    Accessible.name: root.help
    Accessible.role: Accessible.Button

    // The button's slot stretches its one child; the symbol keeps its size in the middle.
    Item {
        RoundedShape {
            objectName: root.objectName + ".background"
            width: 30
            height: 30
            radius: CornerRadius.sm
            color: root.active ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.14))
                               : (pointer.hovered ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary,
                                                                                                           0.06))
                                                  : "transparent")
        }
        Symbol {
            x: Spacing.xs
            y: Spacing.xs
            symbol: root.symbol
            size: SymbolSize.md
            color: ViewAppearance.palette.color(root.active ? AppPalette.accentInk : AppPalette.secondary)
        }
    }
    HoverHandler {
        id: pointer
    }
    DSToolTip {
        objectName: root.objectName + ".toolTip"
        hovering: pointer.hovered
        text: root.help
    }
}
