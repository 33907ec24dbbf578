import QtQuick
import DesignKit

// A button with a menu: the main part runs the button's own action
// (`clicked`), the arrow beside it asks for the menu (`menuRequested`).
// Both parts are DSButtons of one kind and take the keyboard focus in turn;
// the focused part shows the focus ring. With `iconOnly` only the symbol is
// shown and there is no arrow (the menu then opens with the main part's
// long press or its context click). The help text shows under the pointer,
// also while the parts are off (`actionsEnabled` false), when it says why.
Row {
    id: root

    property string text
    property string symbol
    property bool iconOnly: false
    property int kind: DS.Secondary
    property string toolTip
    property bool actionsEnabled: true
    readonly property alias mainPart: main
    readonly property alias arrowPart: arrow
    signal clicked()
    signal menuRequested()

    spacing: 1
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: root.text
    Accessible.description: root.toolTip

    DSButton {
        id: main

        objectName: root.objectName + ".main"
        kind: root.kind
        enabled: root.actionsEnabled
        text: root.text
        focusPolicy: Qt.StrongFocus
        horizontalPadding: root.iconOnly ? Spacing.xs : main.look.horizontalPadding
        Accessible.name: root.text
        Accessible.description: root.toolTip
        onClicked: root.clicked()
        onPressAndHold: root.menuRequested()

        contentItem: Row {
            spacing: Spacing.inlineGap

            Symbol {
                objectName: root.objectName + ".symbol"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                symbol: root.symbol
                size: SymbolSize.lg
                color: ViewAppearance.palette.color(main.look.label)
            }
            DSText {
                objectName: root.objectName + ".label"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.iconOnly
                text: root.text
                font: main.look.font
                color: ViewAppearance.palette.color(main.look.label)
            }
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: root.menuRequested()
        }
    }

    DSButton {
        id: arrow

        objectName: root.objectName + ".arrow"
        visible: !root.iconOnly
        enabled: root.actionsEnabled
        kind: root.kind
        focusPolicy: Qt.StrongFocus
        horizontalPadding: Spacing.xs
        Accessible.name: root.text
        Accessible.role: Accessible.ButtonDropDown
        onClicked: root.menuRequested()

        contentItem: Symbol {
            symbol: "chevron.down"
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(arrow.look.label)
        }
    }

    HoverHandler {
        id: pointer
    }
    DSToolTip {
        objectName: root.objectName + ".toolTip"
        hovering: pointer.hovered
        text: root.toolTip
    }
}
