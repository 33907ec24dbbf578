pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The user's notes of a meeting, one row each in order: the time in the
// meeting, then the note, which wraps and can be selected.
Column {
    id: root

    required property MeetingNoteLinesModel notes

    spacing: Spacing.sm

    Repeater {
        model: root.notes

        delegate: Item {
            id: line

            required property int index
            required property string timeText
            required property string text

            objectName: "note." + line.index
            width: root.width
            implicitHeight: noteText.implicitHeight

            DSText {
                objectName: line.objectName + ".time"
                width: DS.timecodeColumnWidth
                anchors.baseline: noteText.baseline
                text: line.timeText
                font: DS.fonts.mono
                color: ViewAppearance.palette.color(AppPalette.tertiary)
            }
            SelectableText {
                id: noteText

                objectName: line.objectName + ".text"
                x: DS.timecodeColumnWidth + Spacing.sm
                width: line.width - x
                text: line.text
                font: DS.fonts.lead
            }
        }
    }
}
