import QtQuick
import QtQuick.Templates as T
import DesignKit

// An on/off switch of the settings. Half transparent when it cannot be used.
T.Switch {
    id: root

    implicitWidth: 40
    implicitHeight: 24
    opacity: DS.buttonOpacity(root.enabled, false)

    indicator: RoundedShape {
        objectName: root.objectName + ".track"
        width: 40
        height: 24
        capsule: true
        color: root.checked ? ViewAppearance.palette.color(AppPalette.accent)
                            : ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.16))

        RoundedShape {
            x: root.checked ? 18 : 2
            y: 2
            width: 20
            height: 20
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.switchKnob)

            Behavior on x {
                enabled: !ViewAppearance.reduceMotion

                NumberAnimation {
                    duration: DS.motion.fast.duration
                }
            }
        }
    }
    contentItem: Item {}

    // Outside the track: a ring on the blue of a switch that is on would not
    // show.
    FocusRing {
        control: root
        shown: root.visualFocus
        controlRadius: root.height / 2
    }
}
