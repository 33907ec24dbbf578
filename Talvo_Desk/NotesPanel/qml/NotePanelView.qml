pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The floating notes panel while a meeting records: glass at the level of
// the live transcript preferences, the grab strip on top, then the notes
// column (the recording's status, the transcript drawer when it opens
// below, the card that says why no live transcript runs, and the bar that
// opens the transcript), with the transcript beside it when it opens there.
// Capture problems show under the recording's status as they happen.
PanelGlass {
    id: root

    required property NotePanelViewModel model

    objectName: "panel.glass"
    level: root.model.glassLevel
    cornerRadius: 12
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

            anchors.top: strip.bottom
            anchors.left: content.left
            anchors.right: content.right
            anchors.bottom: content.bottom

            Item {
                id: notes

                objectName: "panel.notes"
                width: root.model.showsSideTranscript ? root.model.sideNotesWidthIn(root.width) : body.width
                height: body.height

                Row {
                    objectName: "panel.recording"
                    x: 16
                    y: 12
                    spacing: 6
                    visible: root.model.isRecording

                    RecordingDot {
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                    DSText {
                        text: qsTrId("mac.menubar.recording")
                        font: DS.fonts.semibold13
                        color: ViewAppearance.palette.color(AppPalette.danger)
                    }
                }

                CaptureHealthBanner {
                    objectName: "panel.health"
                    x: 12
                    y: 40
                    width: notes.width - 24
                    model: root.model.health
                }

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom

                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: drawer.visible
                        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.1))
                    }
                    // Made at each opening, with the opening's own model: a
                    // hidden transcript would still tell a model where it is
                    // scrolled.
                    Item {
                        id: drawer

                        objectName: "panel.drawer"
                        width: parent.width
                        height: root.model.drawerHeightIn(root.height)
                        visible: root.model.showsDrawer

                        Repeater {
                            model: drawer.visible ? [root.model.transcript] : []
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
                    Item {
                        width: parent.width
                        height: card.height + 8
                        visible: root.model.showsNoLiveCard

                        NoLiveTranscriptCard {
                            id: card

                            objectName: "panel.card"
                            x: 12
                            width: parent.width - 24
                            model: root.model.card
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: root.model.showsBar
                        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.1))
                    }
                    Item {
                        width: parent.width
                        height: bar.height + 16
                        visible: root.model.showsBar

                        LiveTranscriptBar {
                            id: bar

                            objectName: "panel.bar"
                            x: 12
                            y: 8
                            width: parent.width - 24
                            model: root.model.bar
                            onToggled: root.model.toggleLiveTranscript()
                        }
                    }
                }
            }

            Rectangle {
                x: notes.width
                width: 1
                height: body.height
                visible: side.visible
                color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.1))
            }
            Item {
                id: side

                objectName: "panel.side"
                x: notes.width + 1
                width: body.width - x
                height: body.height
                visible: root.model.showsSideTranscript

                Repeater {
                    model: side.visible ? [root.model.transcript] : []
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
    }
}
