import QtQuick
import DesignKit
import TalvoDesk

// The strip along the top of the notes panel: it drags the window, tells
// when clicks pass through the panel (with the shortcut that ends it), and
// holds the glass menu (level, fading, and while recording click-through
// and hiding) and the close button.
Item {
    id: root

    required property PanelGrabStripModel model

    implicitHeight: 34

    WindowDragHandle {
        objectName: "strip.drag"
        anchors.fill: parent
    }
    HoverHandler {
        id: stripPointer
    }
    DSToolTip {
        hovering: stripPointer.hovered && !menuButton.pointerOver && !close.pointerOver
        text: qsTrId("mac.glass.dragHandle")
    }

    Symbol {
        id: grip

        objectName: "strip.grip"
        x: Spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        symbol: "circle.grid.2x3.fill"
        size: SymbolSize.sm
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    RoundedShape {
        id: badge

        // Room up to the menu button; a longer text ends in an ellipsis.
        readonly property real room: menuButton.x - badge.x - Spacing.xs

        objectName: "strip.badge"
        visible: root.model.showsClickThroughBadge
        anchors.left: grip.right
        anchors.leftMargin: Spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(badgeRow.implicitWidth + 2 * Spacing.xs, badge.room)
        height: badgeRow.height + 6
        capsule: true
        clip: true
        // The deep accent, on which its white text reads at 5:1.
        color: ViewAppearance.palette.color(AppPalette.accentDeep)
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId("mac.glass.clickThrough.on")

        Row {
            id: badgeRow

            x: Spacing.xs
            y: 3
            spacing: 5

            Symbol {
                id: badgeSymbol

                anchors.verticalCenter: parent.verticalCenter
                symbol: "cursorarrow.motionlines"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.onAccentInk)
            }
            DSText {
                objectName: "strip.badgeText"
                width: Math.min(implicitWidth, badge.room - 2 * Spacing.xs - badgeSymbol.width - badgeRow.spacing)
                text: root.model.clickThroughBadgeText
                elide: Text.ElideRight
                font: DS.fonts.bodyStrong
                color: ViewAppearance.palette.color(AppPalette.onAccentInk)
            }
        }
    }
    DSIconButton {
        id: menuButton

        objectName: "strip.glassMenu"
        side: ButtonHeight.regular
        ink: AppPalette.secondary
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        symbol: "circle.lefthalf.filled"
        help: qsTrId("mac.glass.level.help")
        active: menu.opened
        accessibleName: qsTrId("mac.glass.level")
        onClicked: menu.open()
        DSMenu {
            id: menu

            objectName: "strip.menu"
            // Opens leftwards from the button, which sits at the panel's edge.
            alignsTrailing: true
            entries: {
                const list = [
                    {id: "level.0", text: qsTrId("mac.glass.level.full"), checked: root.model.glassLevel === 0},
                    {id: "level.1", text: qsTrId("mac.glass.level.glass"), checked: root.model.glassLevel === 1},
                    {id: "level.2", text: qsTrId("mac.glass.level.clear"), checked: root.model.glassLevel === 2}
                ];
                if (ViewAppearance.reduceTransparency)
                    list.push({id: "note", note: true, text: qsTrId("mac.glass.systemReducedTransparency")});
                list.push({divider: true});
                list.push({id: "fade", text: qsTrId("mac.glass.fade"), checked: root.model.fadeOnHover});
                if (root.model.isRecording) {
                    list.push({divider: true});
                    if (root.model.offersClickThrough)
                        list.push({id: "clickThrough", text: root.model.clickThroughMenuText,
                                   symbol: "cursorarrow.motionlines"});
                    list.push({id: "hide", text: root.model.hideMenuText});
                }
                return list;
            }
            onTriggered: entryId => {
                if (entryId.startsWith("level."))
                    root.model.chooseGlassLevel(Number(entryId.substring(6)));
                else if (entryId === "fade")
                    root.model.setFadeOnHover(!root.model.fadeOnHover);
                else if (entryId === "clickThrough")
                    root.model.turnOnClickThrough();
                else if (entryId === "hide")
                    root.model.hidePanel();
            }
        }
    }
    DSIconButton {
        id: close

        objectName: "strip.close"
        side: ButtonHeight.regular
        ink: AppPalette.secondary
        anchors.right: parent.right
        anchors.rightMargin: Spacing.xxs
        anchors.verticalCenter: parent.verticalCenter
        symbol: "xmark"
        help: qsTrId("mac.glass.closePanel")
        onClicked: root.model.closePanel()
    }
}
