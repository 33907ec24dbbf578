import QtQuick
import DesignKit

// The caption over the palette's actions or meetings.
DSText {
    leftPadding: Spacing.blockGap
    rightPadding: Spacing.blockGap
    topPadding: Spacing.xs
    bottomPadding: Spacing.xxs
    font.family: DS.fonts.captionStrong.family
    font.pixelSize: DS.fonts.captionStrong.pixelSize
    font.weight: DS.fonts.captionStrong.weight
    font.letterSpacing: DS.eyebrowMetrics.letterSpacing
    font.capitalization: Font.AllUppercase
    color: ViewAppearance.palette.color(AppPalette.tertiary)
}
