import QtQuick
import QtQuick.Templates as T
import DesignKit

// A row or card that lights up under the pointer: a faint fill of the tint
// behind the content and a thin border of it over the content, fading in
// and out (at once with reduce motion).
T.Control {
    id: root

    property real cornerRadius: CornerRadius.sm
    property paletteColor tint: AppPalette.accent
    default property alias content: slot.data
    readonly property bool hovering: pointer.hovered
    readonly property borderedFill look: DS.hover(root.tint)
    // 0 without the highlight, 1 with it; between while it fades.
    property real highlight: root.hovering ? 1 : 0

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding

    Behavior on highlight {
        enabled: DS.hoverFadeMs(root.ViewAppearance.reduceMotion) > 0
        NumberAnimation {
            duration: DS.hoverFadeMs(root.ViewAppearance.reduceMotion)
            easing: DS.motion.standard.easing
        }
    }

    HoverHandler {
        id: pointer
    }

    background: RoundedShape {
        objectName: root.objectName + ".fill"
        radius: root.cornerRadius
        opacity: root.highlight
        visible: root.highlight > 0
        color: ViewAppearance.palette.color(root.look.fill)
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }

    RoundedShape {
        objectName: root.objectName + ".border"
        anchors.fill: parent
        z: 1
        radius: root.cornerRadius
        opacity: root.highlight
        visible: root.highlight > 0
        borderWidth: root.look.borderWidth
        borderColor: ViewAppearance.palette.color(root.look.border)
    }
}
