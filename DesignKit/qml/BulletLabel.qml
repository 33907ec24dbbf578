import QtQuick
import DesignKit

// A label with a small bullet before it: its symbol at the size of a
// four-point font, in the secondary style, sitting on the text's baseline.
Item {
    id: root

    property string text
    property string icon: "circle.fill"
    property font font: DS.fonts.body

    implicitWidth: DS.bulletLabelMetrics.bulletSize + DS.bulletLabelMetrics.spacing + label.implicitWidth
    implicitHeight: label.implicitHeight

    Symbol {
        objectName: root.objectName + ".bullet"
        x: 0
        y: label.baselineOffset - height
        symbol: root.icon
        size: DS.bulletLabelMetrics.bulletSize
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    DSText {
        id: label
        objectName: root.objectName + ".text"
        x: DS.bulletLabelMetrics.bulletSize + DS.bulletLabelMetrics.spacing
        width: root.width - x
        text: root.text
        font: root.font
        wrapMode: Text.Wrap
    }
}
