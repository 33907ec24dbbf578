import QtQuick
import DesignKit
import TalvoDesk

// While the library is read back from a store set aside as damaged: a
// turning tile, the title, how far it came and its bar, one element for
// accessibility. The meetings already back are listed beside it.
Item {
    id: root

    required property LibraryDetailColumnModel model

    Accessible.role: Accessible.StaticText
    Accessible.name: root.model.stageTitle + ". " + root.model.stageDetail

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Spacing.xl, 400)
        spacing: Spacing.sm

        StageIcon {
            objectName: "stage.readingBack.icon"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "arrow.triangle.2.circlepath"
            busy: true
        }
        DSText {
            objectName: "stage.readingBack.title"
            width: parent.width
            text: root.model.stageTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.title
        }
        DSText {
            objectName: "stage.readingBack.body"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 360)
            text: root.model.stageDetail
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Item {
            width: 1
            height: Spacing.xxs
        }
        // Measured once the rows are found; a faint full track before.
        Rectangle {
            objectName: "stage.readingBack.bar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 6
            radius: 3
            color: ViewAppearance.palette.color(AppPalette.hairline)
            Accessible.ignored: true

            Rectangle {
                objectName: "stage.readingBack.barFill"
                width: root.model.readBackProgress >= 0 ? Math.max(parent.height, parent.width * root.model.readBackProgress)
                                                        : parent.width
                height: parent.height
                radius: parent.radius
                opacity: root.model.readBackProgress >= 0 ? 1 : 0.35
                color: ViewAppearance.palette.color(AppPalette.accent)
            }
        }
    }
}
