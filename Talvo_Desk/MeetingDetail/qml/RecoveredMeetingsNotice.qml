import QtQuick
import DesignKit
import TalvoDesk

// The notice that launch recovery rebuilt meetings; Done takes it away.
RecoveryNoticeFrame {
    id: root

    required property RecoveryNoticesModel model

    objectName: "recovery.recovered"
    icon: "arrow.uturn.backward.circle.fill"
    visible: root.model.showsRecovered
    Accessible.name: root.model.recoveredTitle

    DSText {
        objectName: "recovery.recovered.title"
        width: parent.width
        text: root.model.recoveredTitle
        font: DS.fonts.callout
        wrapMode: Text.Wrap
    }
    DSText {
        width: parent.width
        text: qsTrId("mac.recovery.notice.body")
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.secondary)
        wrapMode: Text.Wrap
    }
    DSButton {
        objectName: "recovery.recovered.done"
        kind: DS.Secondary
        minimumHeight: ButtonHeight.regular
        text: qsTrId("mac.common.done")
        onClicked: root.model.dismissRecovered()
    }
}
