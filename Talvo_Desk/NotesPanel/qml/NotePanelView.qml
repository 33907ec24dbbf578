pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The floating notes panel while a meeting records: glass at the level of
// the live transcript preferences, the grab strip on top, then the notes
// column (the recording's status, the transcript drawer when it opens
// below, the card that says why no live transcript runs, and the bar that
// opens the transcript), with the transcript beside it when it opens there.
//
// While a meeting records or finishes, the notes column holds, top to
// bottom: the title and the recording's status, the notes and the composer
// with the callouts under it (microphone only, capture health, the meeting's
// end), then the transcript's controls, the copilot strip and the footer that
// finishes or discards. Once a recording stopped the panel shows the finished
// meeting's header and review instead.
PanelGlass {
    id: root

    required property NotePanelViewModel model
    // Slots that the in-call views fill, each made in its place while it
    // applies and as wide as it makes itself: the capture health banner
    // (while recording) and the copilot strip (while live; its greatest
    // height is `model.copilotMaxHeightIn(height)`).
    property Component captureHealthBanner: Component {
        CaptureHealthBanner {
            objectName: "panel.health"
            width: parent ? parent.width : 0
            model: root.model.health
        }
    }
    property Component copilotStrip: Component {
        CopilotStrip {
            objectName: "panel.copilot"
            width: parent ? parent.width : 0
            model: root.model.copilot
            maxExpandedHeight: root.model.copilotMaxHeightIn(root.height)
        }
    }

    objectName: "panel.glass"
    level: root.model.glassLevel
    cornerRadius: CornerRadius.md
    Accessible.role: Accessible.Window
    Accessible.name: qsTrId("mac.notes.panelTitle")

    // The glass fills its one child with the panel's content.
    Item {
        id: content

        PanelGrabStrip {
            id: strip

            width: content.width
            model: root.model.strip
        }

        Item {
            id: body

            visible: !root.model.showsFinished
            anchors.top: strip.bottom
            anchors.left: content.left
            anchors.right: content.right
            anchors.bottom: content.bottom

            Item {
                id: notes

                objectName: "panel.notes"
                width: root.model.live.showsSideTranscript ? root.model.live.sideNotesWidthIn(root.width) : body.width
                height: body.height

                // The notes take what the parts under them leave, and never
                // less than 150: the parts go under them, never over them.
                NotesArea {
                    id: notesArea

                    objectName: "panel.notesArea"
                    width: notes.width
                    height: Math.max(150, notes.height - drawerColumn.height - cardSlot.height - bottomColumn.height)
                    model: root.model
                    captureHealthBanner: root.captureHealthBanner
                }

                Column {
                    id: drawerColumn

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: cardSlot.top

                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: drawer.visible
                        color: ViewAppearance.palette.color(AppPalette.hairline)
                    }
                    // Made at each opening, with the opening's own model: a
                    // hidden transcript would still tell a model where it is
                    // scrolled.
                    Item {
                        id: drawer

                        objectName: "panel.drawer"
                        width: parent.width
                        height: root.model.live.drawerHeightIn(root.height)
                        visible: root.model.live.showsDrawer

                        DSOptional {
                            value: drawer.visible ? root.model.transcript : null
                            delegate: Item {
                                id: drawerHolder

                                required property LiveTranscriptViewModel modelData

                                width: drawer.width
                                height: drawer.height

                                LiveTranscriptView {
                                    anchors.fill: parent
                                    model: drawerHolder.modelData
                                }
                            }
                        }
                    }
                }
                // The card takes the room between the notes' 150 and the parts
                // under it, up to its own height; where that is less, it
                // scrolls within it.
                Item {
                    id: cardSlot

                    readonly property real room: notes.height - 150 - drawerColumn.height - bottomColumn.height

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: bottomColumn.top
                    height: visible ? Math.max(0, Math.min(card.implicitHeight + Spacing.xs, cardSlot.room)) : 0
                    visible: root.model.live.showsNoLiveCard

                    // Its scroll bar in the margin beside it.
                    Flickable {
                        id: cardScroll

                        objectName: "panel.cardScroll"
                        width: parent.width
                        height: Math.max(0, parent.height - Spacing.xs)
                        contentWidth: width
                        contentHeight: card.implicitHeight
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        T.ScrollBar.vertical: DSScrollBar {
                            objectName: "panel.cardScroll.scrollBar"
                        }

                        NoLiveTranscriptCard {
                            id: card

                            objectName: "panel.card"
                            x: Spacing.sm
                            width: cardScroll.width - 2 * Spacing.sm
                            model: root.model.card
                        }
                    }
                }
                Column {
                    id: bottomColumn

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom

                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: root.model.live.showsBar
                        color: ViewAppearance.palette.color(AppPalette.hairline)
                    }
                    Item {
                        width: parent.width
                        height: bar.height + 2 * Spacing.xs
                        visible: root.model.live.showsBar

                        LiveTranscriptBar {
                            id: bar

                            objectName: "panel.bar"
                            x: Spacing.sm
                            y: Spacing.xs
                            width: parent.width - 2 * Spacing.sm
                                   - (copyControl.visible ? copyControl.width + Spacing.xs : 0)
                            model: root.model.bar
                            onToggled: root.model.live.toggleLiveTranscript()
                        }
                        DSIconButton {
                            id: copyControl

                            objectName: "panel.copyTranscript"
                            anchors.right: parent.right
                            anchors.rightMargin: Spacing.sm
                            y: Spacing.xs
                            visible: root.model.live.hasTranscript
                            side: ButtonHeight.prominent
                            focusRingRadius: CornerRadius.sm
                            fill: AppPalette.hoverFill
                            symbol: root.model.live.didCopyTranscript ? "checkmark" : "doc.on.doc"
                            ink: root.model.live.didCopyTranscript ? AppPalette.accent : AppPalette.secondary
                            help: qsTrId("mac.share.copyTranscript")
                            onClicked: root.model.live.copyTranscript()

                            // The keys copy too while the panel has the keyboard.
                            Shortcut {
                                sequence: "Ctrl+Shift+C"
                                enabled: copyControl.visible
                                onActivated: root.model.live.copyTranscript()
                            }
                        }
                    }
                    DSOptional {
                        value: root.model.speakingShare
                        delegate: LiveSpeakingShareView {
                            required property LiveSpeakingShareModel modelData

                            objectName: "panel.speakingShare"
                            width: bottomColumn.width
                            live: modelData
                        }
                    }
                    // Where the copilot strip goes while the meeting is live.
                    Repeater {
                        objectName: "panel.copilotSlot"
                        model: root.model.showsCopilotSlot && root.copilotStrip !== null ? 1 : 0
                        delegate: root.copilotStrip
                    }
                    NotePanelFooter {
                        objectName: "panel.footer"
                        width: parent.width
                        visible: root.model.showsFooter
                        model: root.model.footer
                    }
                }
            }

            Rectangle {
                x: notes.width
                width: 1
                height: body.height
                visible: side.visible
                color: ViewAppearance.palette.color(AppPalette.hairline)
            }
            Item {
                id: side

                objectName: "panel.side"
                x: notes.width + 1
                width: body.width - x
                height: body.height
                visible: root.model.live.showsSideTranscript

                DSOptional {
                    value: side.visible ? root.model.transcript : null
                    delegate: Item {
                        id: sideHolder

                        required property LiveTranscriptViewModel modelData

                        width: side.width
                        height: side.height

                        LiveTranscriptView {
                            anchors.fill: parent
                            model: sideHolder.modelData
                        }
                    }
                }
            }
        }

        // After the stop: the finished meeting's header and review, made
        // only while there is one.
        DSOptional {
            value: root.model.showsFinished ? root.model.finishedPanel : null
            delegate: Item {
                id: finished

                required property FinishedMeetingPanelModel modelData

                objectName: "panel.finished"
                y: strip.height
                width: content.width
                height: content.height - strip.height

                FinishedMeetingHeader {
                    id: finishedHeader

                    objectName: "panel.finishedHeader"
                    width: finished.width
                    model: root.model.finishedHeader
                }
                Rectangle {
                    id: finishedDivider

                    anchors.top: finishedHeader.bottom
                    width: finished.width
                    height: 1
                    color: ViewAppearance.palette.color(AppPalette.hairline)
                }
                FinishedMeetingPanel {
                    objectName: "panel.finishedPanel"
                    anchors.top: finishedDivider.bottom
                    anchors.bottom: finished.bottom
                    width: finished.width
                    model: finished.modelData
                }
            }
        }
    }
}
