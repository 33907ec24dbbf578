import QtQuick
import DesignKit
import TalvoDesk

// The running recording: its card (whose finish also brings up the
// library), who speaks on each track, the copy of the transcript so far, the
// meeting's template and the session's warning.
Column {
    id: root

    required property MenuBarRecordingModel model
    required property MenuBarTemplatesModel templates

    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    spacing: Spacing.md

    RecordingCardSlot {
        objectName: "menubar.recording.card"
        width: root.width
        card: root.model.recordingCard
    }

    Column {
        objectName: "menubar.speakers"
        visible: root.model.showsSpeakers
        width: root.width
        spacing: Spacing.xs

        Row {
            spacing: Spacing.xs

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
        symbol: root.model.didCopyTranscript ? "checkmark" : "doc.on.doc"
        text: root.model.didCopyTranscript ? qsTrId("mac.common.copied") : qsTrId("mac.share.copyTranscript")
        onClicked: root.model.copyTranscript()
    }

    MenuBarTemplatePicker {
        objectName: "menubar.recording.templates"
        visible: root.templates.showsTemplatePicker
        width: root.width
        model: root.templates
    }

    Callout {
        objectName: "menubar.recording.warning"
        visible: root.model.sessionWarningText.length > 0
        width: root.width
        tone: DS.Warning
        text: root.model.sessionWarningText
    }
}
