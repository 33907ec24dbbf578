import QtQuick
import DesignKit

// One keyboard shortcut as the desktop names it ("Ctrl+Alt+T"), on a small
// rounded tint.
RoundedShape {
    id: root

    required property string text

    implicitWidth: label.implicitWidth + 2 * Spacing.xs
    implicitHeight: label.implicitHeight + 2 * Spacing.tightGap
    radius: CornerRadius.sm
    color: ViewAppearance.palette.color(AppPalette.accentTint)
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    DSText {
        id: label

        objectName: root.objectName + ".text"
        x: Spacing.xs
        y: Spacing.tightGap
        text: root.text
        font: DS.fonts.monoCaption
        color: ViewAppearance.palette.color(AppPalette.accentDeep)
    }
}
