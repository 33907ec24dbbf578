import QtQuick

// The frame of a settings tab: its sections in one column that scrolls when
// it is taller than the window, with the form's padding on every side.
Flickable {
    id: root

    default property alias sections: column.data
    readonly property real formWidth: root.width - 48

    clip: true
    contentWidth: root.width
    contentHeight: column.height + 40
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column

        x: 24
        y: 20
        width: root.formWidth
        spacing: 14
    }
}
