import QtQuick
import DesignKit

// The small capital caption over a section or a figure, in the readable ink
// of its tint (pass AppPalette.secondary for a neutral one).
DSText {
    id: root

    property paletteColor tint: AppPalette.secondary

    font: DS.eyebrowMetrics.font
    color: ViewAppearance.palette.color(AppPalette.ink(root.tint))
}
