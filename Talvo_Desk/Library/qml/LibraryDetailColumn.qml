import QtQuick
import DesignKit
import TalvoDesk

// The detail column: the shown meeting, or the stage the sign-in state calls
// for (restoring, signed out, welcome, empty), by its title and a line under
// it until the meeting detail and the library home bring their views.
Rectangle {
    id: root

    required property LibraryViewModel viewModel

    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 8

        DSText {
            objectName: "library.stage.title"
            width: parent.width
            text: root.viewModel.stageTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.boldRounded19
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "library.stage.detail"
            width: parent.width
            visible: text.length > 0
            text: root.viewModel.stageDetail
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.regular14
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }
}
