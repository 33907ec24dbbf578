import QtQuick
import DesignKit

// Pins a window's content to the window: exactly the window's size, from its
// top leading corner, and nothing drawn outside it.
Item {
    id: root

    default property alias content: slot.data

    width: Window.width
    height: Window.height
    clip: true

    ContentSlot {
        id: slot
        anchors.fill: parent
    }
}
