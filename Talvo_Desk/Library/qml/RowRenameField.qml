import QtQuick
import QtQuick.Templates as T
import DesignKit

// The inline field of a row being renamed. It starts with the title, selected,
// and with the keys; Return or leaving it commits, Escape cancels.
T.TextField {
    id: root

    required property string title
    property color ink

    signal committed(string draft)
    signal cancelled

    // The template has no size of its own: the text's height.
    implicitHeight: root.contentHeight
    padding: 0
    color: root.ink
    selectionColor: ViewAppearance.palette.color(AppPalette.fieldSelection)
    selectedTextColor: root.ink
    font: Qt.font({
        family: DS.fonts.callout.family,
        pixelSize: DS.fonts.callout.pixelSize,
        weight: Font.DemiBold
    })
    onAccepted: root.committed(root.text)
    Keys.onEscapePressed: root.cancelled()
    // Escape is the field's while it renames: the window's own use of it
    // (the shown meeting's way back) would otherwise take it first and the
    // draft would stay, to be kept by the next click.
    Keys.onShortcutOverride: event => {
        event.accepted = event.key === Qt.Key_Escape;
    }
    // Leaving the field keeps what was typed; a field taken away after a
    // commit or a cancel says nothing more.
    property bool done: false
    onCommitted: root.done = true
    onCancelled: root.done = true
    onActiveFocusChanged: {
        if (!root.activeFocus && !root.done)
            root.committed(root.text);
    }

    Component.onCompleted: {
        root.text = root.title;
        root.forceActiveFocus();
        root.selectAll();
    }

    background: Rectangle {
        color: "transparent"
        border.width: 1
        border.color: ViewAppearance.palette.color(AppPalette.accent)
        radius: 3
        anchors.fill: parent
        anchors.margins: -2
    }
}
