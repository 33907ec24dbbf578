import QtQuick
import QtQuick.Templates as T
import DesignKit

// A small status label: an optional symbol and the text in the tint's
// readable ink, on a capsule of the tint at low opacity.
T.Control {
    id: root

    property string text
    property string icon
    property paletteColor tint: AppPalette.accent
    readonly property tintLook look: DS.statusCapsule(root.tint)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: DS.capsuleMetrics.horizontalPadding
    verticalPadding: DS.capsuleMetrics.verticalPadding

    background: RoundedShape {
        capsule: true
        color: ViewAppearance.palette.color(root.look.fill)
    }

    contentItem: Row {
        spacing: DS.capsuleMetrics.spacing

        Symbol {
            objectName: root.objectName + ".icon"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            symbol: root.icon
            size: DS.capsuleMetrics.font.pixelSize
            color: ViewAppearance.palette.color(root.look.ink)
        }
        DSText {
            objectName: root.objectName + ".text"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: DS.capsuleMetrics.font
            color: ViewAppearance.palette.color(root.look.ink)
        }
    }
}
