import QtQuick
import QtQuick.Templates as T
import DesignKit

// A button that only shrinks a little while pressed; what it shows is the
// caller's content, in its own colours.
T.AbstractButton {
    id: root

    default property alias content: slot.data

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    scale: DS.pressScale(root.pressed)

    Behavior on scale {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }
}
