import QtQuick
import DesignKit

// The search field's button that empties it.
PressableButton {
    id: root

    property color ink

    Accessible.ignored: true

    Symbol {
        symbol: "xmark.circle.fill"
        size: SymbolSize.md
        color: root.ink
    }
}
