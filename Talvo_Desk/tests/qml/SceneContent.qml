import QtQuick
import DesignKit

// A view to put in a scene window: it fills the window and names itself.
Item {
    id: root

    required property string label

    objectName: "scene.testContent"

    DSText {
        anchors.centerIn: parent
        text: root.label
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
}
