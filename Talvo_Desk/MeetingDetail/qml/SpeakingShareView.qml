import QtQuick
import DesignKit
import TalvoDesk

// How the talking time divides between the user and the others: the two
// percentages and a two-coloured bar. The full form adds a title and the
// estimate note and says when there is no share; both forms explain the
// estimate under the pointer.
Column {
    id: root

    required property SpeakingShareModel share

    spacing: Spacing.xs

    DSText {
        objectName: "speakingShare.title"
        visible: !root.share.compact
        text: root.share.title
        font: DS.fonts.headline
    }
    DSText {
        objectName: "speakingShare.unavailable"
        visible: !root.share.hasShare
        width: root.width
        wrapMode: Text.Wrap
        text: root.share.unavailableText
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    Item {
        visible: root.share.hasShare
        width: root.width
        height: ownLabel.implicitHeight

        DSText {
            id: ownLabel

            objectName: "speakingShare.own"
            text: root.share.ownText
            font: DS.fonts.body
        }
        DSText {
            objectName: "speakingShare.other"
            anchors.right: parent.right
            text: root.share.otherText
            font: DS.fonts.body
        }
    }
    Item {
        id: bar

        objectName: "speakingShare.bar"
        visible: root.share.hasShare
        width: root.width
        height: 6
        Accessible.ignored: true

        RoundedShape {
            id: ownCapsule

            objectName: "speakingShare.bar.own"
            width: root.share.ownBarWidth(bar.width)
            height: bar.height
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.accent)
        }
        RoundedShape {
            objectName: "speakingShare.bar.other"
            x: ownCapsule.width + 2
            width: root.share.otherBarWidth(bar.width)
            height: bar.height
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.secondary, 0.35))
        }
    }
    DSText {
        objectName: "speakingShare.estimate"
        visible: !root.share.compact && root.share.hasShare
        width: root.width
        wrapMode: Text.Wrap
        text: root.share.estimateText
        font: DS.fonts.caption
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }

    HoverHandler {
        id: pointer
    }
    DSToolTip {
        objectName: "speakingShare.toolTip"
        hovering: pointer.hovered
        text: root.share.estimateText
    }
}
