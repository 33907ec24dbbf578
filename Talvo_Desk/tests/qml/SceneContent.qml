import QtQuick
import DesignKit

// A view to put in a scene window: it fills the window and names itself.
Item {
    id: root

    required property string label

    objectName: "scene.testContent"

    EmptyHint {
        anchors.centerIn: parent
        width: 320
        text: root.label
        icon: "rectangle.stack"
    }
}
