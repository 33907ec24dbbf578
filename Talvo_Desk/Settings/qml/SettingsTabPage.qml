import QtQuick
import QtQuick.Templates as T
import DesignKit

// The frame of a settings tab: its sections in one column that scrolls when
// it is taller than the window, with the form's padding on every side and a
// scroll bar in the right margin while there is more than the window shows.
Flickable {
    id: root

    default property alias sections: column.data
    readonly property real formWidth: root.width - 2 * Spacing.lg

    clip: true
    contentWidth: root.width
    contentHeight: column.height + 40
    boundsBehavior: Flickable.StopAtBounds

    T.ScrollBar.vertical: DSScrollBar {
        objectName: root.objectName + ".scrollBar"
    }

    Column {
        id: column

        x: Spacing.lg
        y: 20
        width: root.formWidth
        spacing: 14
    }
}
