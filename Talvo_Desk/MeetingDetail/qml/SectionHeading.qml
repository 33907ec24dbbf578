import QtQuick
import DesignKit

// The heading of a section of a meeting's review: its symbol, then its title
// as an eyebrow, both in the secondary ink; read as a heading by assistive
// technology.
Row {
    id: root

    property string icon
    property string title

    spacing: Spacing.xxs
    Accessible.role: Accessible.Heading
    Accessible.name: root.title

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.icon
        size: SymbolSize.xs
        color: ViewAppearance.palette.color(AppPalette.secondary)
        Accessible.ignored: true
    }
    Eyebrow {
        objectName: root.objectName + ".title"
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        tint: AppPalette.secondary
        Accessible.ignored: true
    }
}
