import QtQuick
import DesignKit

// A small outlined capsule with a word: plain in the secondary ink, strong
// in the accent ink.
RoundedShape {
    id: root

    property string text
    property bool strong: false

    implicitWidth: label.implicitWidth + 2 * Spacing.inlineGap
    implicitHeight: Math.max(18, label.implicitHeight + 2)
    capsule: true
    color: "transparent"
    borderWidth: 1
    borderColor: ViewAppearance.palette.color(root.strong ? AppPalette.accentOutline
                                                          : AppPalette.controlBorder)

    DSText {
        id: label

        objectName: root.objectName + ".text"
        anchors.centerIn: parent
        text: root.text
        font: DS.fonts.captionStrong
        color: ViewAppearance.palette.color(root.strong ? AppPalette.accentInk : AppPalette.secondary)
    }
}
