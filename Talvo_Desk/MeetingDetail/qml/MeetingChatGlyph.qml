import QtQuick
import DesignKit

// The assistant's mark beside its bubbles and the reading row.
RoundedShape {
    width: 26
    height: 26
    radius: CornerRadius.sm
    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.15))
    Accessible.ignored: true

    Symbol {
        anchors.centerIn: parent
        symbol: "sparkles"
        size: SymbolSize.sm
        color: ViewAppearance.palette.color(AppPalette.accent)
    }
}
