pragma ComponentBehavior: Bound

import QtQuick
import DesignKit

// A choice of a few values side by side; the chosen one is raised. Choosing
// emits `chosen` with the value (the caller writes it); the arrow keys move
// the choice when the picker has the keyboard. Each segment is as wide as its
// label; given a `minimumWidth`, the segments share it equally, each still
// at least as wide as its label, so that they fill the picker.
FocusScope {
    id: root

    // [{text, value}]
    property var options: []
    property var value
    property real minimumWidth: 0
    // Each segment's share of the least width.
    readonly property real segmentShare: root.options.length > 0
                                         ? (root.minimumWidth - 2 * Spacing.tightGap) / root.options.length : 0
    signal chosen(var value)

    implicitWidth: segments.width + 2 * Spacing.tightGap
    implicitHeight: ButtonHeight.compact
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList

    Keys.onLeftPressed: root.step(-1)
    Keys.onRightPressed: root.step(1)

    function step(by: int) {
        for (let i = 0; i < root.options.length; ++i) {
            if (root.options[i].value === root.value) {
                const next = Math.min(root.options.length - 1, Math.max(0, i + by));
                if (next !== i)
                    root.chosen(root.options[next].value);
                return;
            }
        }
    }

    RoundedShape {
        anchors.fill: parent
        radius: CornerRadius.sm
        color: ViewAppearance.palette.color(AppPalette.hoverFill)
        borderWidth: root.activeFocus ? 2 : 0
        borderColor: ViewAppearance.palette.color(AppPalette.focusRing)
    }
    Row {
        id: segments

        x: Spacing.tightGap
        y: Spacing.tightGap

        Repeater {
            model: root.options

            delegate: PressableButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: segment.modelData.value === root.value

                objectName: root.objectName + "." + segment.index
                width: Math.max(label.implicitWidth + 20, root.segmentShare)
                height: ButtonHeight.compact - 2 * Spacing.tightGap
                Accessible.name: segment.modelData.text
                Accessible.checked: segment.selected
                onClicked: root.chosen(segment.modelData.value)

                RoundedShape {
                    width: segment.width
                    height: 24
                    radius: CornerRadius.xs
                    color: segment.selected ? ViewAppearance.palette.color(AppPalette.controlBackground)
                                            : "transparent"
                    borderWidth: segment.selected ? 1 : 0
                    borderColor: ViewAppearance.palette.color(AppPalette.divider)

                    DSText {
                        id: label

                        anchors.centerIn: parent
                        text: segment.modelData.text
                        font: segment.selected ? DS.fonts.bodyStrong : DS.fonts.body
                    }
                }
            }
        }
    }
}
