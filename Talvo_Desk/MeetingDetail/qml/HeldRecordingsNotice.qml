import QtQuick
import DesignKit
import TalvoDesk

// The notice that launch recovery held recordings back: Show opens their
// sheet, Done only takes the notice away.
RecoveryNoticeFrame {
    id: root

    required property RecoveryNoticesModel model

    objectName: "recovery.held"
    icon: "tray.and.arrow.down.fill"
    visible: root.model.showsHeld
    Accessible.name: root.model.heldTitle

    DSText {
        objectName: "recovery.held.title"
        width: parent.width
        text: root.model.heldTitle
        font: DS.fonts.callout
        wrapMode: Text.Wrap
    }
    DSText {
        width: parent.width
        text: qsTrId("mac.recovery.held.body")
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.secondary)
        wrapMode: Text.Wrap
    }
    Row {
        spacing: Spacing.xs

        DSButton {
            objectName: "recovery.held.open"
            kind: DS.Primary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.recovery.held.open")
            onClicked: root.model.openHeldRecordings()
        }
        DSButton {
            objectName: "recovery.held.done"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.done")
            onClicked: root.model.dismissHeld()
        }
    }
}
