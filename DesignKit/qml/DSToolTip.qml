import QtQuick
import QtQuick.Templates as T
import DesignKit

// The help text of a control, shown under it a moment after the pointer
// came to rest on it (`hovering`), gone as soon as the pointer leaves. It
// follows the appearance of the item it belongs to (its parent), which it is
// drawn apart from. The delay is an animation, so it runs on the views'
// animation clock.
T.ToolTip {
    id: root

    property bool hovering: false
    readonly property Item owner: root.parent

    onHoveringChanged: {
        if (!root.hovering)
            root.close();
    }

    // While a menu or a sheet holds the keyboard no help text opens, and an
    // open one closes: the tip of the control that opened a menu would cover
    // the menu's own commands.
    readonly property bool popupHasKeys: {
        const overlay = T.Overlay.overlay;
        for (let item = root.owner ? root.owner.Window.activeFocusItem : null; item; item = item.parent) {
            if (item === overlay)
                return true;
        }
        return false;
    }
    onPopupHasKeysChanged: {
        if (root.popupHasKeys)
            root.close();
    }

    // How far the wait before showing has come (0 to 1). A property
    // animation rather than a pause: Qt times an animation of nothing but
    // pauses with a wall-clock timer.
    property real waited: 0

    SequentialAnimation {
        running: root.hovering && root.text.length > 0 && !root.popupHasKeys

        NumberAnimation {
            target: root
            property: "waited"
            from: 0
            to: 1
            duration: 600
        }
        ScriptAction {
            script: root.open()
        }
    }

    x: root.owner ? (root.owner.width - root.implicitWidth) / 2 : 0
    y: root.owner ? root.owner.height + Spacing.xxs : 0
    margins: Spacing.xs
    padding: Spacing.xs
    implicitWidth: Math.min(320, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: DSText {
        objectName: root.objectName + ".text"
        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        text: root.text
        wrapMode: Text.Wrap
        font: DS.fonts.caption
    }

    background: RoundedShape {
        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        radius: CornerRadius.sm
        color: ViewAppearance.palette.color(AppPalette.controlBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.divider)
    }
}
