import QtQuick
import QtQuick.Templates as T
import DesignKit

// One choice of several, pressed like a PressableButton, that a screen reader
// hears as a radio button, checked as `checked` says. A control reports its
// own kind to a screen reader whatever `Accessible.role` says (a
// PressableButton is always a push button), hence a radio button at the
// root. A press only clicks: whether the choice is taken is the caller's
// (a view model may refuse it), so the control never checks itself and the
// caller binds `checked` to what was chosen.
T.RadioButton {
    id: root

    default property alias content: slot.data
    property bool showsFocusRing: true
    property real focusRingRadius: CornerRadius.sm
    property paletteColor focusRingInk: AppPalette.focusRing

    checkable: false
    autoExclusive: false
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
