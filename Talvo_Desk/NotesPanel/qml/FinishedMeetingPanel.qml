pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import DesignKit
import TalvoDesk

// The review of the meeting that has just ended, below its header: the
// delivery card, transcription on this computer, the coach's missed topics,
// the call outcome, the notices, then the AI note, the transcript or the
// user's notes behind three tabs; the share menu and the done button stay
// at the bottom.
Item {
    id: root

    required property FinishedMeetingPanelModel model

    // Read by assistive technology when the delivery changes its kind of
    // phase (not at each second of the countdown).
    property string announcedText

    Connections {
        target: root.model

        function onAnnouncement(text: string) {
            root.announcedText = text;
        }
    }

    Item {
        objectName: "finished.announcement"
        width: 1
        height: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: root.announcedText
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: root.visible && root.model.hasMeeting
        onActivated: root.model.delivery.sendShortcut()
    }
    Shortcut {
        sequence: "Escape"
        enabled: root.visible && root.model.delivery.showsCountdown
        onActivated: root.model.delivery.cancelShortcut()
    }

    Flickable {
        id: scroller

        objectName: "finished.scroll"
        anchors.top: parent.top
        anchors.bottom: footer.top
        width: root.width
        contentHeight: column.y + column.implicitHeight + Spacing.md
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            x: Spacing.md
            y: Spacing.sm
            width: scroller.width - 2 * Spacing.md
            spacing: Spacing.sm
            // Blocks come in with a fade, and a slight scale unless motion is reduced.
            add: AppearTransition {
                reduceMotion: root.ViewAppearance.reduceMotion
            }

            DeliveryCard {
                objectName: "finished.delivery"
                width: column.width
                model: root.model.delivery
            }
            DSButton {
                id: transcribe

                objectName: "finished.transcribe"
                width: column.width
                visible: root.model.showsTranscribeButton
                enabled: !root.model.isTranscribing
                kind: DS.Secondary
                minimumHeight: 40
                text: root.model.isTranscribing ? qsTrId("mac.finished.transcribing")
                                                : qsTrId("mac.finished.transcribeOnMac")
                Accessible.description: qsTrId("mac.finished.localAlternative.caption")
                onClicked: root.model.transcribeLocally()

                contentItem: RowLayout {
                    spacing: Spacing.blockGap

                    Item {
                        implicitWidth: SymbolSize.md
                        implicitHeight: SymbolSize.md

                        Symbol {
                            visible: !root.model.isTranscribing
                            symbol: "laptopcomputer"
                            size: SymbolSize.md
                            color: ViewAppearance.palette.color(ViewAppearance.foreground)
                            Accessible.ignored: true
                        }
                        // A spinner while this meeting is transcribed.
                        Symbol {
                            objectName: "finished.transcribe.spinner"
                            visible: root.model.isTranscribing
                            symbol: "arrow.clockwise"
                            size: SymbolSize.md
                            color: ViewAppearance.palette.color(ViewAppearance.foreground)
                            Accessible.ignored: true

                            RotationAnimator on rotation {
                                running: root.model.isTranscribing && !root.ViewAppearance.reduceMotion
                                from: 0
                                to: 360
                                duration: 900
                                loops: Animation.Infinite
                            }
                        }
                    }
                    DSText {
                        text: transcribe.text
                        font: DS.fonts.bodyStrong
                    }
                    DSText {
                        objectName: "finished.transcribe.caption"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 8
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: qsTrId("mac.finished.localAlternative.caption")
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }

                HoverHandler {
                    id: transcribeHover
                }
                DSToolTip {
                    text: qsTrId("mac.finished.localTranscriptionNote")
                    hovering: transcribeHover.hovered
                }
            }
            MissedCoachingCard {
                objectName: "finished.missed"
                width: column.width
                visible: root.model.missedCoaching.showsMissedCard
                model: root.model.missedCoaching
            }
            DSOptional {
                objectName: "finished.callOutcomeSlot"
                value: root.model.callOutcome

                delegate: CallOutcomeBlock {
                    required property CallOutcomeModel modelData

                    objectName: "finished.callOutcome"
                    width: column.width
                    model: modelData
                }
            }
            Column {
                objectName: "finished.notices"
                width: column.width
                spacing: Spacing.xs
                visible: root.model.notices.length > 0

                Repeater {
                    model: root.model.notices

                    delegate: Callout {
                        required property var modelData
                        required property int index

                        objectName: "finished.notice." + index
                        width: column.width
                        text: modelData.text
                        tone: modelData.tone
                    }
                }
            }
            Item {
                width: column.width
                height: picker.y + picker.implicitHeight

                DSSegmentedPicker {
                    id: picker

                    objectName: "finished.tabs"
                    y: Spacing.xxs
                    options: root.model.tabs.tabs
                    value: root.model.tabs.tab
                    Accessible.name: qsTrId("mac.finished.tab.label")
                    onChosen: value => root.model.tabs.pickTab(value)
                }
            }

            // ---- AI note
            Column {
                objectName: "finished.aiNote"
                width: column.width
                spacing: Spacing.md
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.AiNote
                         && root.model.tabs.aiSummary.length > 0

                SelectableText {
                    objectName: "finished.summary"
                    width: column.width
                    text: root.model.tabs.aiSummary
                    font: DS.fonts.callout
                }
                Column {
                    width: column.width
                    spacing: Spacing.xs
                    visible: root.model.tabs.actionItems.length > 0

                    SectionHeading {
                        objectName: "finished.nextSteps"
                        icon: "checklist"
                        title: qsTrId("mac.common.nextSteps")
                    }
                    Repeater {
                        model: root.model.tabs.actionItems

                        delegate: BulletLabel {
                            required property string modelData

                            width: column.width
                            text: modelData
                            font: DS.fonts.callout
                        }
                    }
                }
            }
            Column {
                objectName: "finished.writingNote"
                width: column.width
                spacing: Spacing.sm
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.AiNote
                         && root.model.tabs.showsWritingNote

                DSText {
                    width: column.width
                    text: qsTrId("mac.finished.writingNote")
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                TextSkeleton {
                    width: column.width
                    lines: 3
                    shimmering: parent.visible
                }
            }
            EmptyHint {
                objectName: "finished.noteMissing"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.AiNote && root.model.tabs.noteMissing
                icon: "sparkles"
                text: qsTrId("mac.finished.noteMissing")
            }
            EmptyHint {
                objectName: "finished.noteAfterSend"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.AiNote
                         && root.model.tabs.aiSummary.length === 0 && !root.model.tabs.showsWritingNote
                         && !root.model.tabs.noteMissing
                icon: "sparkles"
                text: root.model.tabs.noteToComeText
            }

            // ---- transcript
            TranscriptTurns {
                objectName: "finished.turns"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.Transcript
                         && root.model.tabs.transcriptContent === FinishedMeetingTabsModel.Turns
                turns: root.model.tabs.turns
            }
            RawTranscriptText {
                objectName: "finished.rawText"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.Transcript
                         && root.model.tabs.transcriptContent === FinishedMeetingTabsModel.RawText
                transcript: root.model.tabs.rawTranscript
            }
            EmptyHint {
                objectName: "finished.transcriptPending"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.Transcript
                         && root.model.tabs.transcriptContent === FinishedMeetingTabsModel.Pending
                icon: "waveform"
                text: root.model.tabs.transcriptToComeText
            }
            EmptyHint {
                objectName: "finished.noTranscript"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.Transcript
                         && root.model.tabs.transcriptContent === FinishedMeetingTabsModel.Nothing
                icon: "text.alignleft"
                text: qsTrId("mac.finished.noTranscript")
            }

            // ---- the user's notes
            MeetingNoteLines {
                objectName: "finished.notes"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.MyNotes
                         && root.model.tabs.noteLines.count > 0
                notes: root.model.tabs.noteLines
            }
            EmptyHint {
                objectName: "finished.noNotes"
                width: column.width
                visible: root.model.tabs.tab === FinishedMeetingTabsModel.MyNotes
                         && root.model.tabs.noteLines.count === 0
                icon: "square.and.pencil"
                text: qsTrId("mac.finished.noNotes")
            }
        }
    }

    Item {
        id: footer

        objectName: "finished.footer"
        anchors.bottom: parent.bottom
        width: root.width
        height: done.implicitHeight + 2 * Spacing.blockGap

        Rectangle {
            width: parent.width
            height: 1
            color: ViewAppearance.palette.color(AppPalette.hairline)
        }
        DSOptional {
            value: root.model.shareMenu
            delegate: MeetingShareMenu {
                required property MeetingShareMenuModel modelData

                objectName: "finished.share"
                x: Spacing.md
                y: (footer.height - height) / 2
                menu: modelData
            }
        }
        DSButton {
            id: done

            objectName: "finished.done"
            anchors.right: parent.right
            anchors.rightMargin: Spacing.md
            anchors.verticalCenter: parent.verticalCenter
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.done")
            onClicked: root.model.done()
        }
    }
}
