import QtQuick
import DesignKit

// The 44-point tile over a stage's title: a faint wash of the tint (of the
// text colour without one) and the symbol, or a turning ring while busy.
// Hidden from accessibility: the stage's title says it all.
Item {
    id: root

    property string symbol
    // None: the text colour.
    property paletteColor tint
    property bool busy: false
    readonly property color ink: root.tint.valid ? ViewAppearance.palette.color(root.tint)
                                           : ViewAppearance.palette.color(AppPalette.secondary)

    implicitWidth: 44
    implicitHeight: 44
    Accessible.ignored: true

    RoundedShape {
        objectName: root.objectName + ".tile"
        anchors.fill: parent
        radius: CornerRadius.md
        color: root.tint.valid ? ViewAppearance.palette.color(AppPalette.withOpacity(root.tint, 0.14))
                         : ViewAppearance.palette.color(AppPalette.hoverFill)
    }
    Symbol {
        objectName: root.objectName + ".symbol"
        anchors.centerIn: parent
        visible: !root.busy
        symbol: root.symbol
        size: SymbolSize.xxl
        color: root.ink
    }
    Rectangle {
        objectName: root.objectName + ".spinner"
        anchors.centerIn: parent
        visible: root.busy
        width: 16
        height: 16
        radius: 8
        color: "transparent"
        border.width: 2
        border.color: root.ink

        Rectangle {
            width: 7
            height: 7
            color: ViewAppearance.palette.color(AppPalette.windowBackground)
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.busy && root.visible && !root.ViewAppearance.reduceMotion
        }
    }
}
