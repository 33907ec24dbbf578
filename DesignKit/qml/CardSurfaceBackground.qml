import QtQuick
import DesignKit

// The background of a card surface: the shape filled with the regular
// material (the under-page background with reduce transparency), the tint's
// wash when there is a tint, and a thin border of the tint (or the primary
// style).
Item {
    id: root

    property real radius: CornerRadius.md
    property bool capsule: false
    property paletteColor tint
    readonly property cardSurfaceLook look: DS.cardSurface(root.tint, ViewAppearance.reduceTransparency)

    RoundedShape {
        objectName: root.objectName + ".fill"
        anchors.fill: parent
        radius: root.radius
        capsule: root.capsule
        color: ViewAppearance.palette.color(root.look.fill)
    }
    RoundedShape {
        objectName: root.objectName + ".wash"
        anchors.fill: parent
        radius: root.radius
        capsule: root.capsule
        gradientStart: root.look.hasWash ? ViewAppearance.palette.color(root.look.washStart) : "transparent"
        gradientEnd: root.look.hasWash ? ViewAppearance.palette.color(root.look.washEnd) : "transparent"
        borderWidth: root.look.borderWidth
        borderColor: ViewAppearance.palette.color(root.look.border)
    }
}
