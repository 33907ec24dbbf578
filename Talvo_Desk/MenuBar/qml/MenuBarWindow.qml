import QtQuick
import DesignKit
import TalvoDesk

// The tray window: frameless, above the other windows, 360 wide and as high
// as its content. The shell places it by the tray icon, shows it and hides
// it when it loses the focus; Escape hides it too.
Window {
    id: window

    required property MenuBarViewModel model

    objectName: "menubar.window"
    title: qsTrId("mac.menubar.title")
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 360
    height: view.implicitHeight
    color: background.color

    Rectangle {
        id: background

        anchors.fill: parent
        color: ViewAppearance.palette.color(AppPalette.windowBackground)
        border.width: 1
        border.color: ViewAppearance.palette.color(AppPalette.popupBorder)

        MenuBarView {
            id: view

            objectName: "menubar.view"
            width: parent.width
            height: view.implicitHeight
            focus: true
            model: window.model
            Keys.onEscapePressed: window.hide()
        }
    }
}
