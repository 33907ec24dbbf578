import QtQuick
import DesignKit

// The heading of a section of a meeting's review: its symbol in the accent
// ink, then its title, semibold; read as a heading by assistive technology.
Row {
    id: root

    property string icon
    property string title

    spacing: 6
    Accessible.role: Accessible.Heading
    Accessible.name: root.title

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.icon
        size: 13
        color: ViewAppearance.palette.color(AppPalette.accentInk)
        Accessible.ignored: true
    }
    DSText {
        objectName: root.objectName + ".title"
        text: root.title
        font: DS.fonts.semibold14
        Accessible.ignored: true
    }
}
