import QtQuick
import QtQuick.Templates as T
import DesignKit

// A one-line text field of the settings, with its placeholder in the
// tertiary style and a ring while it has the keyboard.
T.TextField {
    id: root

    implicitHeight: ButtonHeight.compact
    leftPadding: Spacing.xs
    rightPadding: Spacing.xs
    verticalAlignment: TextInput.AlignVCenter
    font: DS.fonts.body
    color: ViewAppearance.palette.color(AppPalette.primary)
    placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
    selectionColor: ViewAppearance.palette.color(AppPalette.fieldSelection)
    selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)

    background: RoundedShape {
        radius: CornerRadius.xs
        color: ViewAppearance.palette.color(AppPalette.windowBackground)
        borderWidth: root.activeFocus ? 2 : 1
        borderColor: root.activeFocus ? ViewAppearance.palette.color(AppPalette.accent)
                                      : ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.16))
    }

    // The template draws no placeholder of its own.
    DSText {
        objectName: root.objectName + ".placeholder"
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - root.leftPadding - root.rightPadding
        visible: root.text.length === 0 && root.preeditText.length === 0
        elide: Text.ElideRight
        text: root.placeholderText
        color: root.placeholderTextColor
        font: root.font
    }
}
