import QtQuick
import DesignKit

// The move transition of a positioner whose items come in with
// AppearTransition. When the positioner places an item again while it is
// still coming in, Qt stops the item's add transition where it stands, and
// without a move transition to take over the item would stay half faded in
// for good: this one takes the opacity and the scale to their ends. With
// `glides` the items also glide to their new places on the curve; without,
// they jump there as they would with no transition.
Transition {
    id: root

    property motionCurve motion: DS.motion.standard
    property bool glides: true

    NumberAnimation {
        properties: "x,y"
        duration: root.glides ? root.motion.duration : 0
        easing: root.motion.easing
    }
    NumberAnimation {
        properties: "opacity,scale"
        to: 1
        duration: root.motion.duration
        easing: root.motion.easing
    }
}
