import QtQuick
import QtQuick.Templates as T
import DesignKit

// The help text of a control, shown under the pointer after a short delay
// while the control is hovered. It follows the appearance of the item it
// belongs to (its parent), which it is drawn apart from.
T.ToolTip {
    id: root

    readonly property Item owner: root.parent

    x: root.owner ? (root.owner.width - root.implicitWidth) / 2 : 0
    y: root.owner ? root.owner.height + Spacing.xxs : 0
    delay: 600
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
        font: DS.fonts.regular12
    }

    background: RoundedShape {
        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        radius: CornerRadius.sm
        color: ViewAppearance.palette.color(AppPalette.controlBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.12))
    }
}
