import QtQuick
import DesignKit

// The heading of every onboarding page: the eyebrow, the title and the subtitle.
Column {
    id: root

    property string eyebrow
    property string title
    property string subtitle

    spacing: Spacing.xxs

    DSText {
        objectName: "onboarding.eyebrow"
        text: root.eyebrow.toUpperCase()
        font: DS.fonts.captionStrong
        color: ViewAppearance.palette.color(AppPalette.nightInkEyebrow)
    }
    DSText {
        objectName: "onboarding.title"
        width: root.width
        text: root.title
        font: DS.fonts.largeTitle
        color: ViewAppearance.palette.color(AppPalette.nightInk)
        wrapMode: Text.Wrap
    }
    DSText {
        objectName: "onboarding.subtitle"
        width: root.width
        text: root.subtitle
        font: DS.fonts.callout
        color: ViewAppearance.palette.color(AppPalette.nightInkSubtitle)
        wrapMode: Text.Wrap
    }
}
