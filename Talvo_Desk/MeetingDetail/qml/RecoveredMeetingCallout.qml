import QtQuick
import DesignKit
import TalvoDesk

// At the top of a recovered meeting: what was recovered, when it was last
// saved, and, when the audio is damaged, the way to its files.
RecoveryNoticeFrame {
    id: root

    required property RecoveredMeetingCalloutModel model

    objectName: "recovery.callout"
    icon: "arrow.uturn.backward.circle.fill"
    contentSpacing: Spacing.xxs
    Accessible.name: qsTrId("mac.recovery.detail.title")

    DSText {
        width: parent.width
        text: qsTrId("mac.recovery.detail.title")
        font: DS.fonts.calloutStrong
        color: root.warmInk
        wrapMode: Text.Wrap
    }
    DSText {
        width: parent.width
        text: qsTrId("mac.recovery.detail.body")
        font: DS.fonts.body
        wrapMode: Text.Wrap
    }
    DSText {
        objectName: "recovery.callout.recovered"
        width: parent.width
        text: root.model.recoveredText
        font: DS.fonts.body
        wrapMode: Text.Wrap
    }
    DSText {
        objectName: "recovery.callout.lastSave"
        visible: root.model.lastSaveText.length > 0
        width: parent.width
        text: root.model.lastSaveText
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    Item {
        visible: root.model.showsDamaged
        width: 1
        height: Spacing.xxs
    }
    DSText {
        objectName: "recovery.callout.damaged"
        visible: root.model.showsDamaged
        width: parent.width
        text: qsTrId("mac.recovery.detail.damaged")
        font: DS.fonts.body
        color: root.warmInk
        wrapMode: Text.Wrap
    }
    DSButton {
        objectName: "recovery.callout.reveal"
        visible: root.model.showsDamaged
        kind: DS.Secondary
        minimumHeight: ButtonHeight.compact
        symbol: "folder"
        text: qsTrId("mac.settings.recordings.reveal")
        onClicked: root.model.revealAudioFiles()
    }
}
