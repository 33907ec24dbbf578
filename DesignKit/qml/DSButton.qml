import QtQuick
import QtQuick.Templates as T
import DesignKit

// The app's button in five kinds (DS.Primary, DS.Secondary, DS.Destructive,
// DS.OnRecording, DS.OnRecordingSecondary) and two size classes: large from
// a minimum height of 34 up, compact below. Half transparent when disabled;
// while pressed a little transparent and shrunk, animated. Focus from the
// keyboard draws the focus ring round it.
T.Button {
    id: root

    property int kind: DS.Primary
    // The least height; raised to 28 when smaller.
    property real minimumHeight: ButtonHeight.compact
    readonly property buttonStyle look: DS.button(root.kind, root.minimumHeight)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(root.look.height, implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: root.look.horizontalPadding
    verticalPadding: 0
    font: root.look.font
    opacity: DS.buttonOpacity(root.enabled, root.pressed)
    scale: DS.pressScale(root.pressed)

    Behavior on opacity {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }

    background: RoundedShape {
        objectName: root.objectName + ".background"
        radius: root.look.cornerRadius
        color: ViewAppearance.palette.color(root.look.fill)
        borderColor: ViewAppearance.palette.color(root.look.border)
        borderWidth: root.look.border.valid ? 1 : 0
    }

    contentItem: DSText {
        objectName: root.objectName + ".label"
        text: root.text
        font: root.look.font
        color: ViewAppearance.palette.color(root.look.label)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    FocusRing {
        control: root
        shown: root.visualFocus
        controlRadius: root.look.cornerRadius
        ink: root.look.focusRing
    }
}
