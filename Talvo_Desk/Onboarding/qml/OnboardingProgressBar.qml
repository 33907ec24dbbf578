pragma ComponentBehavior: Bound

import QtQuick
import DesignKit

// One capsule per step (the current one wider, those reached filled) and the
// step counter; read as the counter alone.
Row {
    id: root

    required property int step
    required property int stepCount
    required property string counterText

    spacing: Spacing.sm
    Accessible.role: Accessible.StaticText
    Accessible.name: root.counterText

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Spacing.inlineGap

        Repeater {
            model: root.stepCount

            delegate: Rectangle {
                id: capsule

                required property int index

                objectName: "onboarding.progress." + capsule.index
                width: capsule.index === root.step ? 40 : 22
                height: 5
                radius: 2.5
                color: ViewAppearance.palette.color(capsule.index <= root.step ? AppPalette.nightStepReached
                                                                      : AppPalette.nightStepAhead)
                border.width: capsule.index <= root.step ? 0 : 1
                border.color: ViewAppearance.palette.color(AppPalette.nightStepAheadBorder)
                Accessible.ignored: true

                Behavior on width {
                    enabled: !ViewAppearance.reduceMotion
                    NumberAnimation {
                        duration: DS.motion.spring.duration
                        easing: DS.motion.spring.easing
                    }
                }
            }
        }
    }
    DSText {
        objectName: "onboarding.stepCounter"
        anchors.verticalCenter: parent.verticalCenter
        text: root.counterText
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.nightInkSubtitle)
        Accessible.ignored: true
    }
}
