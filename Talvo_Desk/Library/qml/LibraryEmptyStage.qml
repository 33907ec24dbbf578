import QtQuick
import DesignKit
import TalvoDesk

// The signed-in account has no meeting yet: how to record one, with the
// global shortcut, and "record now" (for the meeting the watcher suggests,
// when there is one), held back while a recording runs or closes.
Item {
    id: root

    required property LibraryStagesModel model

    implicitHeight: column.implicitHeight + 2 * Spacing.xl

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Spacing.xl, 380)
        spacing: Spacing.sm

        StageIcon {
            objectName: "stage.empty.icon"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "mic"
        }
        DSText {
            objectName: "stage.empty.title"
            width: parent.width
            text: qsTrId("mac.library.empty.title")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.title
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "stage.empty.howTo"
            width: parent.width
            text: root.model.howToText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Item {
            width: 1
            height: Spacing.xxs
        }
        DSButton {
            id: record

            objectName: "stage.empty.recordNow"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: DS.Primary
            minimumHeight: ButtonHeight.prominent
            symbol: "mic.fill"
            text: qsTrId("mac.library.empty.recordNow")
            enabled: root.model.canRecordNow
            onClicked: root.model.recordNow()

            HoverHandler {
                id: recordHover
            }
            DSToolTip {
                text: root.model.recordHelp
                hovering: recordHover.hovered
            }
        }
    }
}
