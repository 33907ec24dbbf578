import QtQuick
import DesignKit

// The settings window: as wide as its sections need, resizable in height.
// Ctrl+W and Escape close it, as they close a desktop's preferences.
Window {
    id: window

    required property url contentSource
    required property var contentProperties

    signal quitRequested

    objectName: "scene.settings"
    title: qsTrId("mac.window.settings")
    width: 640
    height: 560
    minimumWidth: 640
    maximumWidth: 640
    minimumHeight: 400
    color: background.color

    Rectangle {
        id: background

        objectName: "scene.settings.background"
        anchors.fill: parent
        color: ViewAppearance.palette.color(AppPalette.windowBackground)

        Loader {
            objectName: "scene.settings.content"
            anchors.fill: parent
            focus: true
            Component.onCompleted: setSource(window.contentSource, window.contentProperties)
        }
    }

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: window.quitRequested()
    }
    Shortcut {
        sequences: ["Ctrl+W", "Escape"]
        onActivated: window.close()
    }
}
