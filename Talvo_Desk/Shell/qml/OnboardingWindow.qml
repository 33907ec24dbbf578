import QtQuick
import DesignKit

// The onboarding window: 680 by 600, centred on the screen, not resizable.
// Ctrl+W closes it; Escape does not, so that a stray key does not skip it.
Window {
    id: window

    required property url contentSource
    required property var contentProperties

    signal quitRequested

    objectName: "scene.onboarding"
    title: qsTrId("mac.window.onboarding")
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: 680
    height: 600
    minimumWidth: 680
    maximumWidth: 680
    minimumHeight: 600
    maximumHeight: 600
    x: Math.round((Screen.width - width) / 2)
    y: Math.round((Screen.height - height) / 2)
    color: background.color

    // The background's colour is what the window clears to: a rectangle
    // drawing it as well would only paint it again, with a program of its
    // own in the renderer.
    Item {
        id: background

        readonly property color color: ViewAppearance.palette.color(AppPalette.windowBackground)

        objectName: "scene.onboarding.background"
        anchors.fill: parent

        Loader {
            objectName: "scene.onboarding.content"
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
        sequence: "Ctrl+W"
        onActivated: window.close()
    }
}
