import QtQuick
import DesignKit

// A section of a settings form: its header, then its rows on a card.
Column {
    id: root

    required property string title
    property string icon
    property paletteColor tint: AppPalette.secondary
    default property alias rows: body.data

    spacing: Spacing.xxs

    DSFormSectionHeader {
        objectName: root.objectName + ".header"
        text: root.title
        icon: root.icon
        tint: root.tint
    }
    RoundedShape {
        width: root.width
        height: body.height + 2 * Spacing.sm
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.controlBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.cardBorder)

        Column {
            id: body

            x: Spacing.sm
            y: Spacing.sm
            width: parent.width - 2 * Spacing.sm
            spacing: Spacing.blockGap
        }
    }
}
