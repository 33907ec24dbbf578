import QtQuick
import DesignKit

// A symbol of the design ("info.circle.fill", ...) drawn with the desktop's
// icon theme in one colour, the view's foreground unless told otherwise.
Image {
    id: root

    required property string symbol
    property real size: 16
    property color color: ViewAppearance.palette.color(ViewAppearance.foreground)

    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    // The provider draws with the icon theme, which lives on the main thread.
    asynchronous: false
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: symbol.length > 0 ? DS.symbolSource(symbol, color) : ""
}
