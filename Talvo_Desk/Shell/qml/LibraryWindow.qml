import QtQuick
import DesignKit

// The library window: never smaller than 900 by 560, 1080 by 680 when it
// first opens, with the system's own title bar. The library view fills it
// from its top leading corner. Ctrl+W closes it, and so does an Escape that
// nothing in it takes.
Window {
    id: window

    required property url contentSource
    required property var contentProperties

    signal quitRequested

    objectName: "scene.library"
    title: qsTrId("mac.window.library")
    width: 1080
    height: 680
    minimumWidth: 900
    minimumHeight: 560
    color: background.color

    Rectangle {
        id: background

        objectName: "scene.library.background"
        anchors.fill: parent
        color: ViewAppearance.palette.color(AppPalette.windowBackground)

        WindowContentViewport {
            objectName: "scene.library.viewport"

            Loader {
                objectName: "scene.library.content"
                anchors.fill: parent
                focus: true
                Component.onCompleted: setSource(window.contentSource, window.contentProperties)
                // Escape steps back inside the library (out of a meeting, a
                // search, a selection); with nothing left to step back from
                // it reaches here and closes the window, unless it was
                // meant for a text being typed.
                Keys.onEscapePressed: {
                    const item = window.activeFocusItem;
                    const typing = (item instanceof TextInput && !(item as TextInput).readOnly)
                        || (item instanceof TextEdit && !(item as TextEdit).readOnly);
                    if (!typing)
                        window.close();
                }
            }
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
