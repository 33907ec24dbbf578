import QtQuick

// The area by which the panel's window is dragged: the window manager moves
// the window (X11 and Wayland alike), the pointer shows an open hand.
Item {
    id: root

    DragHandler {
        id: drag

        target: null
        cursorShape: Qt.ClosedHandCursor
        onActiveChanged: {
            if (drag.active && root.Window.window)
                root.Window.window.startSystemMove();
        }
    }
    HoverHandler {
        cursorShape: Qt.OpenHandCursor
    }
}
