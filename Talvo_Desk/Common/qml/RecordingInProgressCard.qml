pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The card of the meeting being recorded, in white on the blue hero surface:
// the badge with its breathing dot, the title and the running clock (a
// spinner while the recording closes), the levels of both tracks, the latest
// live line, the notes count and the time left, the coach's signal, the
// buttons, and under them the microphone-only notice and the capture health.
// Every text and condition comes from the model; the motion stops when the
// desktop asks for less. The live line, the transcript button and the
// coach's line keep their places while the model says they may come, and
// the notices come under the buttons, so that the buttons stay where the
// pointer found them; the finish button tells the model when it moves all
// the same, and takes no press from the pointer until the model says it has
// stood still.
Item {
    id: root

    required property RecordingInProgressCardModel model
    // Where the finish button stands in the card.
    readonly property rect finishPlace: Qt.rect(actions.x + finish.x, actions.y + finish.y, finish.width,
                                                finish.height)

    onFinishPlaceChanged: root.model.finishMoved()

    readonly property bool reduceMotion: ViewAppearance.reduceMotion
    readonly property color ink: ViewAppearance.palette.color(DS.onRecordingInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(DS.onRecordingInkSecondary)

    implicitWidth: 280
    implicitHeight: surface.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.library.recording.title")

    // The shadow in the gradient's deep blue, 4 down.
    RoundedShape {
        x: 0
        y: 4
        width: surface.width
        height: surface.height
        radius: CornerRadius.lg
        color: ViewAppearance.palette.color(AppPalette.withOpacity(DS.heroBlueDeep, 0.35))
        opacity: 0.6
    }

    HeroSurface {
        id: surface

        objectName: "recordingCard"
        width: root.width
        cornerRadius: CornerRadius.lg
        padding: Spacing.sm

        Column {
            id: stack

            width: surface.availableWidth
            spacing: Spacing.blockGap

            // The badge.
            Rectangle {
                objectName: "recordingCard.badge"
                width: badgeRow.implicitWidth + 18
                height: badgeRow.implicitHeight + 10
                radius: height / 2
                color: ViewAppearance.palette.color(DS.onRecordingFill)

                Row {
                    id: badgeRow

                    x: 9
                    y: 5
                    spacing: Spacing.inlineGap

                    RecordingDot {
                        objectName: "recordingCard.dot"
                        anchors.verticalCenter: parent.verticalCenter
                        // Swells with the user's voice, up to 1.3 times its size.
                        scale: root.reduceMotion ? 1 : 1 + 0.3 * Math.max(0, Math.min(1, root.model.microphoneCurrent))
                        Accessible.ignored: true
                    }
                    DSText {
                        objectName: "recordingCard.badge.text"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.badgeText.toLocaleUpperCase(Qt.locale())
                        font.pixelSize: DS.fonts.captionStrong.pixelSize
                        font.weight: DS.fonts.captionStrong.weight
                        font.letterSpacing: 0.6
                        color: root.ink
                    }
                }
            }

            // The title and the clock.
            Item {
                width: stack.width
                height: Math.max(title.implicitHeight, clock.visible ? clock.implicitHeight : spinner.height)

                DSText {
                    id: title

                    objectName: "recordingCard.title"
                    width: parent.width - Spacing.sm - (clock.visible ? clock.implicitWidth : spinner.width)
                           - Spacing.xs
                    text: root.model.title
                    font: DS.fonts.headline
                    color: root.ink
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                DSText {
                    id: clock

                    objectName: "recordingCard.clock"
                    anchors.right: parent.right
                    visible: !root.model.isFinishing
                    text: root.model.clockText
                    font: DS.fonts.monoDisplay
                    color: root.ink
                    Accessible.name: root.model.clockAccessibleText

                    Behavior on text {
                        enabled: !root.reduceMotion
                        SequentialAnimation {
                            NumberAnimation {
                                target: clock
                                property: "opacity"
                                to: 0.6
                                duration: 60
                            }
                            PropertyAction {}
                            NumberAnimation {
                                target: clock
                                property: "opacity"
                                to: 1
                                duration: 120
                                easing.type: Easing.OutQuad
                            }
                        }
                    }
                }
                MenuBarBusyDots {
                    id: spinner

                    objectName: "recordingCard.spinner"
                    anchors.right: parent.right
                    anchors.verticalCenter: title.verticalCenter
                    visible: root.model.isFinishing
                    dotColor: root.ink
                    Accessible.role: Accessible.Indicator
                    Accessible.name: qsTrId("mac.library.recording.closing")
                }
            }

            LiveWaveformView {
                objectName: "recordingCard.waveform"
                width: stack.width
                height: WaveformFrame.cardHeight
                microphone: root.model.microphoneLevels
                system: root.model.systemLevels
                systemMissing: root.model.systemAudioMissing
                tint: root.ink
            }

            // The live line, in a place of its two lines while one may come.
            Item {
                objectName: "recordingCard.liveLinePlace"
                visible: root.model.keepsLivePlaces || liveLine.visible
                width: stack.width
                height: root.model.keepsLivePlaces ? Math.max(liveLine.implicitHeight, twoLines.implicitHeight)
                                                   : liveLine.implicitHeight

                DSText {
                    id: liveLine

                    objectName: "recordingCard.liveLine"
                    visible: opacity > 0
                    opacity: root.model.showsLiveLine ? 1 : 0
                    width: parent.width
                    textFormat: Text.StyledText
                    text: "<b>" + root.escaped(root.model.liveSpeaker) + "</b> " + root.escaped(root.model.liveText)
                    font.pixelSize: DS.scaledPixelSize(15)
                    color: root.ink
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight

                    Behavior on opacity {
                        enabled: !root.reduceMotion
                        NumberAnimation {
                            duration: DS.motion.fast.duration
                            easing: DS.motion.fast.easing
                        }
                    }
                }
                // Two lines of the live line's font, never drawn.
                DSText {
                    id: twoLines

                    visible: false
                    textFormat: Text.PlainText
                    text: " \n "
                    font: liveLine.font
                    Accessible.ignored: true
                }
            }

            Row {
                objectName: "recordingCard.meta"
                spacing: Spacing.sm

                Row {
                    spacing: Spacing.xxs

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "note.text"
                        size: SymbolSize.sm
                        color: root.secondaryInk
                        Accessible.ignored: true
                    }
                    DSText {
                        objectName: "recordingCard.notes"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.notesText
                        font: DS.fonts.body
                        color: root.secondaryInk
                    }
                }
                Row {
                    visible: root.model.remainingText.length > 0
                    spacing: Spacing.xxs

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "hourglass"
                        size: SymbolSize.sm
                        color: root.secondaryInk
                        Accessible.ignored: true
                    }
                    DSText {
                        objectName: "recordingCard.remaining"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.remainingText
                        font: DS.fonts.body
                        color: root.secondaryInk
                    }
                }
            }

            // The coach's line, in its place while the coach is on.
            Item {
                objectName: "recordingCard.copilotPlace"
                visible: root.model.showsCopilotSignal || root.model.keepsCopilotPlace
                width: stack.width
                height: Math.max(copilotSymbol.height, copilotText.implicitHeight)

                Row {
                    objectName: "recordingCard.copilot"
                    visible: root.model.showsCopilotSignal
                    width: parent.width
                    height: parent.height
                    spacing: Spacing.xxs

                    Symbol {
                        id: copilotSymbol

                        anchors.verticalCenter: parent.verticalCenter
                        symbol: root.model.copilotSignalSymbol.length > 0 ? root.model.copilotSignalSymbol
                                                                          : "sparkles"
                        size: SymbolSize.sm
                        color: root.secondaryInk
                        Accessible.ignored: true
                    }
                    DSText {
                        id: copilotText

                        objectName: "recordingCard.copilot.text"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - SymbolSize.sm - parent.spacing
                        text: root.model.copilotSignalText
                        font: DS.fonts.body
                        color: root.secondaryInk
                        elide: Text.ElideRight
                    }
                }
            }

            // One row where the labels fit; in a narrow column the finish
            // button takes the whole first line and the others follow.
            Flow {
                id: actions

                readonly property real othersWidth: notes.implicitWidth + (transcriptPlace.visible
                                                                           ? transcript.implicitWidth + Spacing.xs : 0)
                readonly property bool stacked: finish.implicitWidth + Spacing.xs + actions.othersWidth > stack.width

                objectName: "recordingCard.actions"
                width: stack.width
                spacing: Spacing.xs
                topPadding: Spacing.tightGap

                DSButton {
                    id: finish

                    objectName: "recordingCard.finish"
                    width: actions.stacked ? stack.width : stack.width - Spacing.xs - actions.othersWidth
                    kind: DS.OnRecording
                    minimumHeight: ButtonHeight.large
                    enabled: !root.model.isFinishing
                    symbol: "stop.fill"
                    text: qsTrId("mac.library.recording.finish")
                    onClicked: root.model.finishRecording()

                    // A press while the button has just come to its place was
                    // aimed at what stood here before: taken here, it goes
                    // nowhere. The keyboard still presses the focused button.
                    MouseArea {
                        objectName: "recordingCard.finish.settling"
                        anchors.fill: parent
                        enabled: !root.model.finishTakesPointer
                        acceptedButtons: Qt.AllButtons
                    }
                    HoverHandler {
                        id: finishHover
                    }
                    DSToolTip {
                        text: root.model.finishHelp
                        hovering: finishHover.hovered
                    }
                }
                DSButton {
                    id: notes

                    objectName: "recordingCard.notesButton"
                    kind: DS.OnRecordingSecondary
                    minimumHeight: ButtonHeight.large
                    enabled: !root.model.isFinishing
                    symbol: "square.and.pencil"
                    text: qsTrId("mac.library.recording.notes")
                    onClicked: root.model.openNotes()

                    HoverHandler {
                        id: notesHover
                    }
                    DSToolTip {
                        text: root.model.notesHelp
                        hovering: notesHover.hovered
                    }
                }
                // The transcript button, in its place while live transcription may come.
                Item {
                    id: transcriptPlace

                    visible: root.model.keepsLivePlaces || root.model.showsTranscriptButton
                    width: transcript.implicitWidth
                    height: transcript.implicitHeight

                    DSButton {
                        id: transcript

                        objectName: "recordingCard.transcript"
                        visible: root.model.showsTranscriptButton
                        kind: DS.OnRecordingSecondary
                        minimumHeight: ButtonHeight.large
                        enabled: !root.model.isFinishing
                        symbol: "waveform"
                        text: qsTrId("mac.live.openTranscript")
                        onClicked: root.model.openTranscript()

                        HoverHandler {
                            id: transcriptHover
                        }
                        DSToolTip {
                            text: qsTrId("mac.live.openTranscript.help")
                            hovering: transcriptHover.hovered
                        }
                    }
                }
            }

            // What the capture says while it runs (a track that fell silent,
            // the silence put in a gap, ...) comes and goes at any moment:
            // under the buttons, where it moves none of them.
            Row {
                objectName: "recordingCard.onlyMic"
                visible: root.model.systemAudioMissing
                spacing: Spacing.inlineGap

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "mic.slash"
                    size: SymbolSize.sm
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("mac.common.onlyMic")
                    font: DS.fonts.body
                    color: root.secondaryInk
                }
            }

            CaptureHealthBanner {
                width: stack.width
                model: root.model.health
            }
        }
    }

    function escaped(value: string): string {
        return value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }
}
