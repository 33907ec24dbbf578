import QtQuick
import DesignKit

// How views bring in (and take out, with `appearing` false) cards, rows and
// notices: a fade, and with motion also a slight scale about the centre.
// Pass the view's ViewAppearance.reduceMotion.
Transition {
    id: root

    property bool reduceMotion: false
    property bool appearing: true
    property motionCurve motion: DS.motion.standard
    readonly property appearTransition look: DS.appearTransition(root.reduceMotion)

    NumberAnimation {
        property: "opacity"
        from: root.appearing ? 0 : 1
        to: root.appearing ? 1 : 0
        duration: root.motion.duration
        easing: root.motion.easing
    }
    NumberAnimation {
        properties: root.look.scales ? "scale" : ""
        from: root.appearing ? root.look.fromScale : 1
        to: root.appearing ? 1 : root.look.fromScale
        duration: root.motion.duration
        easing: root.motion.easing
    }
}
