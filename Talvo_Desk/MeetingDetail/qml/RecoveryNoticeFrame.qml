import QtQuick
import DesignKit

// The frame the recovery notices and the recovered meeting's callout share:
// a symbol in warm ink beside the content, on a faint orange card.
Rectangle {
    id: root

    required property string icon
    property real contentSpacing: Spacing.xs
    default property alias content: body.data
    readonly property color warmInk: ViewAppearance.palette.color(AppPalette.warningInk)

    implicitHeight: Math.max(symbol.height, body.implicitHeight) + 2 * Spacing.sm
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

        x: Spacing.sm + symbol.width + Spacing.blockGap
        y: Spacing.sm
        width: root.width - x - Spacing.sm
        spacing: root.contentSpacing
    }
}
