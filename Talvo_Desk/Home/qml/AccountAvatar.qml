import QtQuick
import DesignKit

// The round badge of the signed-in user: the initials, white, on the deep
// blue with a faint white ring. Hidden from accessibility: the control that
// holds it carries the name.
Item {
    id: root

    property string initials: "?"
    property real size: 28

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: root.size / 2
        color: Qt.rgba(69 / 255, 96 / 255, 236 / 255, 1)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
    DSText {
        objectName: root.objectName + ".initials"
        anchors.centerIn: parent
        text: root.initials
        color: "white"
        font.family: DS.fonts.title.family
        font.bold: true
        font.pixelSize: Math.max(12, 0.4 * root.size)
    }
}
