import QtQuick
import DesignKit
import TalvoDesk

// The running recording: its card (title, clock, the two tracks' levels and
// the finish button, which also brings up the library), who speaks on each
// track, the copy of the transcript so far, the meeting's template and the
// session's warning.
Column {
    id: root

    required property MenuBarViewModel model

    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    spacing: 16

    CardSurface {
        objectName: "menubar.recording.card"
        width: root.width
        height: card.implicitHeight + 24
        cornerRadius: 12
        tint: AppPalette.danger

        Column {
            id: card

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Row {
                width: parent.width
                spacing: 8

                RecordingDot {
                    anchors.verticalCenter: parent.verticalCenter
                }
                DSText {
                    objectName: "menubar.recording.title"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - clock.width - 40
                    text: root.model.recordingTitle
                    font: DS.fonts.semibold13
                    elide: Text.ElideRight
                }
                DSText {
                    id: clock

                    objectName: "menubar.recording.clock"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.clockText
                    font: DS.fonts.monospaced13
                    Accessible.name: root.model.clockText
                }
            }
            LiveWaveformView {
                objectName: "menubar.recording.waveform"
                width: parent.width
                height: 28
                microphone: root.model.microphoneLevels
                system: root.model.systemLevels
                systemMissing: root.model.systemAudioMissing
            }
            DSButton {
                objectName: "menubar.recording.finish"
                width: parent.width
                kind: DS.Destructive
                minimumHeight: 32
                enabled: !root.model.isFinishing
                text: qsTrId("mac.menubar.finish")
                onClicked: root.model.finish()
            }
        }
    }

    Column {
        objectName: "menubar.speakers"
        visible: root.model.showsSpeakers
        width: root.width
        spacing: 8

        Row {
            spacing: 8

            StatusCapsule {
                objectName: "menubar.speakers.me"
                text: root.model.microphoneSpeaker
                icon: "person.fill"
                tint: AppPalette.accent
            }
            StatusCapsule {
                objectName: "menubar.speakers.other"
                text: root.model.systemSpeaker
                icon: "person.2"
                tint: AppPalette.secondary
            }
        }
        DSText {
            visible: root.model.counterpartDisclosure.length > 0
            width: parent.width
            text: root.model.counterpartDisclosure
            color: root.secondaryInk
            wrapMode: Text.Wrap
        }
    }

    DSButton {
        objectName: "menubar.copyTranscript"
        visible: root.model.canCopyTranscript
        kind: DS.Secondary
        text: root.model.didCopyTranscript ? qsTrId("mac.common.copied") : qsTrId("mac.share.copyTranscript")
        onClicked: root.model.copyTranscript()
    }

    MenuBarTemplatePicker {
        objectName: "menubar.recording.templates"
        visible: root.model.showsTemplatePicker
        width: root.width
        model: root.model
    }

    Callout {
        objectName: "menubar.recording.warning"
        visible: root.model.sessionWarningText.length > 0
        width: root.width
        tone: DS.Warning
        text: root.model.sessionWarningText
    }
}
