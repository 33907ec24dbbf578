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
            id: content

            objectName: "scene.settings.content"
            anchors.fill: parent
            focus: true
            Component.onCompleted: setSource(window.contentSource, window.contentProperties)
            // An Escape that nothing in the window took: a picker's open
            // menu takes it first and closes, the window stays.
            Keys.onEscapePressed: window.close()
        }
    }

    // A closed menu leaves the focus with the window itself: it goes back to
    // the content, where the keys go on (Tab, and Escape to close).
    onActiveFocusItemChanged: {
        if (window.activeFocusItem === window.contentItem)
            content.forceActiveFocus();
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
