import QtQuick
import DesignKit

// A symbol of the design ("info.circle.fill", ...) drawn with the desktop's
// icon theme in one colour, the view's foreground unless told otherwise.
Image {
    id: root

    required property string symbol
    property real size: SymbolSize.xl
    property color color: ViewAppearance.palette.color(ViewAppearance.foreground)

    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    // The provider draws with the icon theme, which lives on the main thread.
    asynchronous: false
    // Not kept in the shared image cache: the software renderer releases a
    // symbol's texture only when its image goes, and a cached image never
    // goes while the app runs.
    cache: false
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: symbol.length > 0 ? DS.symbolSource(symbol, color) : ""
}
