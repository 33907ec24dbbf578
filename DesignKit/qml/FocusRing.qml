import QtQuick
import DesignKit

// The keyboard focus ring: a line of the palette's focus colour just outside
// the control, one point clear of it, with the control's corners. It shows
// while `shown`, which a control binds to its visual focus: focus that came
// from the keyboard, not from a click.
RoundedShape {
    id: root

    // The control the ring goes round; the ring is one of its children.
    required property Item control
    property bool shown: false
    property real controlRadius: CornerRadius.sm
    property paletteColor ink: AppPalette.focusRing
    readonly property real lineWidth: 2
    readonly property real offset: root.lineWidth + 1

    objectName: root.control.objectName.length > 0 ? root.control.objectName + ".focusRing" : ""
    x: -root.offset
    y: -root.offset
    z: 100
    width: root.control.width + 2 * root.offset
    height: root.control.height + 2 * root.offset
    visible: root.shown
    radius: root.controlRadius + root.offset
    color: "transparent"
    borderWidth: root.lineWidth
    borderColor: ViewAppearance.palette.color(root.ink)
}
