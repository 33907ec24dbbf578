import QtQuick
import DesignKit

// The round badge of the signed-in user: the initials, white, on the deep
// blue with a faint white ring. Hidden from accessibility: the control that
// holds it carries the name.
Item {
    id: root

    property string initials: "?"
    property real size: AvatarSize.regular

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: root.size / 2
        color: ViewAppearance.palette.color(AppPalette.accentDeep)
        border.width: 1
        border.color: ViewAppearance.palette.color(AppPalette.nightBorder)
    }
    DSText {
        objectName: root.objectName + ".initials"
        anchors.centerIn: parent
        text: root.initials
        color: ViewAppearance.palette.color(AppPalette.onAccentInk)
        font.family: DS.fonts.title.family
        font.bold: true
        font.pixelSize: Math.max(12, 0.4 * root.size)
    }
}
