import QtQuick
import DesignKit

// A label capsule on the hero surface: an optional symbol and the text.
HeroCapsuleSurface {
    id: root

    property string text
    property string icon

    horizontalPadding: DS.heroCapsuleMetrics.horizontalPadding

    Row {
        spacing: DS.heroCapsuleMetrics.spacing

        Symbol {
            objectName: root.objectName + ".icon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            symbol: root.icon
            size: DS.capsuleMetrics.font.pixelSize
        }
        DSText {
            objectName: root.objectName + ".text"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: DS.capsuleMetrics.font
        }
    }
}
