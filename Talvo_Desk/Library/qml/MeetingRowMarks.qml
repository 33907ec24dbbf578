import QtQuick
import DesignKit
import TalvoDesk

// What a row of the library's list shows only at times, made the first time
// one of them is wanted: the selection behind the row, the highlight under
// the pointer (the night ink's hover look, a faint fill and a thin border,
// as the row's highlight fades) and the keyboard's focus ring round it. It
// lies over the row's body, under the row's texts.
Item {
    id: root

    required property MeetingRow row
    // What the ring goes round, and what the marks fill.
    required property Item body
    readonly property borderedFill look: DS.hover(AppPalette.nightInk)

    anchors.fill: root.body

    // The row's pointer: the highlight follows it.
    required property HoverHandler pointer

    // The row's highlight towards `value`: faded from where it is, as a
    // Behavior would, or at once with reduce motion.
    function fadeTo(value: real) {
        fade.stop();
        const ms = DS.hoverFadeMs(root.row.ViewAppearance.reduceMotion);
        if (ms > 0) {
            fade.duration = ms;
            fade.to = value;
            fade.start();
        } else {
            root.row.highlight = value;
        }
    }

    NumberAnimation {
        id: fade

        target: root.row
        property: "highlight"
        easing: DS.motion.standard.easing
    }

    // Made at the first hover, or with a selection or the focus.
    Component.onCompleted: {
        if (root.pointer.hovered)
            root.fadeTo(1);
    }
    Connections {
        target: root.pointer
        function onHoveredChanged() {
            root.fadeTo(root.pointer.hovered ? 1 : 0);
        }
    }

    RoundedShape {
        objectName: root.row.objectName + ".selection"
        anchors.fill: parent
        radius: CornerRadius.sm
        visible: root.row.isSelected
        color: ViewAppearance.palette.color(AppPalette.nightSelection)
    }

    RoundedShape {
        anchors.fill: parent
        radius: CornerRadius.sm
        opacity: root.row.highlight
        visible: root.row.highlight > 0
        color: ViewAppearance.palette.color(root.look.fill)
    }

    RoundedShape {
        anchors.fill: parent
        radius: CornerRadius.sm
        opacity: root.row.highlight
        visible: root.row.highlight > 0
        borderWidth: root.look.borderWidth
        borderColor: ViewAppearance.palette.color(root.look.border)
    }

    FocusRing {
        objectName: root.row.objectName + ".focusRing"
        control: root.body
        shown: root.row.showsFocus && !root.row.isRenaming
    }
}
