import QtQuick
import DesignKit
import TalvoDesk

// Above the review of a finished meeting: that it was saved, its title (at
// most three lines, never squeezed) and one line with the start time, the
// duration, the notes and the attendees, whose names are the help of their
// count.
Item {
    id: root

    required property FinishedMeetingHeaderModel model

    implicitHeight: column.y + column.implicitHeight + Spacing.sm

    // The middle dot between two items of the summary line.
    component HeaderSeparator: DSText {
        text: "\u00B7"
        color: ViewAppearance.palette.color(AppPalette.tertiary)
        Accessible.ignored: true
    }

    Column {
        id: column

        x: Spacing.md
        y: 14
        width: root.width - 2 * Spacing.md
        spacing: Spacing.xxs

        Row {
            objectName: "finishedHeader.saved"
            spacing: 5

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "checkmark.circle.fill"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(AppPalette.success)
                Accessible.ignored: true
            }
            DSText {
                text: qsTrId("mac.finished.saved")
                font: DS.fonts.bodyStrong
                color: ViewAppearance.palette.color(AppPalette.success)
            }
        }
        SelectableText {
            objectName: "finishedHeader.title"
            width: column.width
            text: root.model.title
            font: DS.fonts.title
            // At most three lines: the rest is cut, never the panel's room.
            height: Math.min(implicitHeight, 3 * fontMetrics.lineSpacing + 2)
            clip: true

            FontMetrics {
                id: fontMetrics

                font: DS.fonts.title
            }
        }
        Row {
            objectName: "finishedHeader.summary"
            width: column.width
            spacing: Spacing.xs
            clip: true

            DSText {
                objectName: "finishedHeader.start"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.startTimeText
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            HeaderSeparator {
                anchors.verticalCenter: parent.verticalCenter
            }
            DSText {
                objectName: "finishedHeader.duration"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.durationText
                font: DS.fonts.mono
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            HeaderSeparator {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.showsNotes
            }
            DSText {
                objectName: "finishedHeader.notes"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.showsNotes
                text: root.model.notesText
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            HeaderSeparator {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.showsAttendees
            }
            Row {
                objectName: "finishedHeader.attendees"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.showsAttendees
                spacing: Spacing.xxs
                Accessible.role: Accessible.StaticText
                Accessible.name: root.model.attendeesText
                Accessible.description: root.model.attendeeNames

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "person.2"
                    size: SymbolSize.sm
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    text: root.model.attendeesText
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                HoverHandler {
                    id: attendeesHover
                }
                DSToolTip {
                    objectName: "finishedHeader.attendeesHelp"
                    text: root.model.attendeeNames
                    hovering: attendeesHover.hovered
                }
            }
        }
    }
}
