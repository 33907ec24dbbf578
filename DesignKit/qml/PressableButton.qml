import QtQuick
import QtQuick.Templates as T
import DesignKit

// A button that only shrinks a little while pressed; what it shows is the
// caller's content, in its own colours. Focus from the keyboard draws the
// focus ring round it, unless the content shows its focus itself.
T.AbstractButton {
    id: root

    default property alias content: slot.data
    property bool showsFocusRing: true
    property real focusRingRadius: CornerRadius.sm
    property paletteColor focusRingInk: AppPalette.focusRing

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    scale: DS.pressScale(root.pressed)

    Behavior on scale {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }

    background: FocusRing {
        control: root
        shown: root.showsFocusRing && root.visualFocus
        controlRadius: root.focusRingRadius
        ink: root.focusRingInk
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }
}
