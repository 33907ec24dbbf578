pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// A meeting's transcript segments as speaker turns, one row each in order:
// the start time in a column of its own, then the speaker (the user's own
// turns stand out) and the words, which wrap and can be selected. An empty
// list shows nothing: the caller decides whether the section is shown.
Column {
    id: root

    required property TranscriptTurnsModel turns

    spacing: Spacing.sm

    Repeater {
        model: root.turns

        delegate: Item {
            id: turn

            required property int index
            required property string timeText
            required property string speaker
            required property bool isOwn
            required property string text

            objectName: "turn." + turn.index
            width: root.width
            implicitHeight: words.y + words.implicitHeight

            DSText {
                objectName: turn.objectName + ".time"
                width: DS.timecodeColumnWidth
                anchors.baseline: speakerLabel.baseline
                text: turn.timeText
                font: DS.fonts.mono
                color: ViewAppearance.palette.color(AppPalette.tertiary)
            }
            DSText {
                id: speakerLabel

                objectName: turn.objectName + ".speaker"
                x: DS.timecodeColumnWidth + Spacing.sm
                width: turn.width - x
                text: turn.speaker
                elide: Text.ElideRight
                font: Qt.font({
                    family: DS.fonts.badge.family,
                    pixelSize: DS.fonts.badge.pixelSize,
                    weight: turn.isOwn ? Font.Bold : Font.DemiBold
                })
                color: ViewAppearance.palette.color(turn.isOwn ? AppPalette.primary : AppPalette.secondary)
            }
            SelectableText {
                id: words

                objectName: turn.objectName + ".text"
                x: speakerLabel.x
                y: speakerLabel.height + Spacing.xxs
                width: speakerLabel.width
                text: turn.text
                font: Qt.font({
                    family: DS.fonts.callout.family,
                    pixelSize: DS.scaledPixelSize(DS.nearestReadingSize(15))
                })
            }
        }
    }
}
