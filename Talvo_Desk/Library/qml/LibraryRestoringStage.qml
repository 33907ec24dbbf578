import QtQuick
import DesignKit

// While the sign-in is being restored: a turning tile, the title, a line
// and two shimmering text bars, one element for accessibility.
Item {
    id: root

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("mac.library.restoring.title") + ". " + qsTrId("mac.library.restoring.body")

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Spacing.xl, 400)
        spacing: Spacing.sm

        StageIcon {
            objectName: "stage.restoring.icon"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "arrow.triangle.2.circlepath"
            busy: true
        }
        DSText {
            objectName: "stage.restoring.title"
            width: parent.width
            text: qsTrId("mac.library.restoring.title")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.title
        }
        DSText {
            objectName: "stage.restoring.body"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 360)
            text: qsTrId("mac.library.restoring.body")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Item {
            width: 1
            height: Spacing.xxs
        }
        TextSkeleton {
            objectName: "stage.restoring.skeleton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            lines: 2
            shimmering: true
        }
    }
}
