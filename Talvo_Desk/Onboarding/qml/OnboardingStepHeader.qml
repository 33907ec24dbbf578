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
        color: Qt.rgba(1, 1, 1, 0.6)
    }
    DSText {
        objectName: "onboarding.title"
        width: root.width
        text: root.title
        font: DS.fonts.largeTitle
        color: "white"
        wrapMode: Text.Wrap
    }
    DSText {
        objectName: "onboarding.subtitle"
        width: root.width
        text: root.subtitle
        font: DS.fonts.callout
        color: Qt.rgba(1, 1, 1, 0.75)
        wrapMode: Text.Wrap
    }
}
