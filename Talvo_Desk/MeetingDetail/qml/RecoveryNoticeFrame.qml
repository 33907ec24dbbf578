import QtQuick
import DesignKit

// The frame the recovery notices and the recovered meeting's callout share:
// a symbol in warm ink beside the content, on a faint orange card.
Rectangle {
    id: root

    required property string icon
    property real contentSpacing: 8
    default property alias content: body.data
    readonly property color warmInk: ViewAppearance.palette.color(AppPalette.warningInk)

    implicitHeight: Math.max(symbol.height, body.implicitHeight) + 24
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(AppPalette.warningFill)
    Accessible.role: Accessible.Grouping

    Symbol {
        id: symbol

        x: Spacing.sm
        y: Spacing.sm
        symbol: root.icon
        size: 18
        color: root.warmInk
        Accessible.ignored: true
    }

    Column {
        id: body

        x: 12 + symbol.width + 10
        y: Spacing.sm
        width: root.width - x - 12
        spacing: root.contentSpacing
    }
}
