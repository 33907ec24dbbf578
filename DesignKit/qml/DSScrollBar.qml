import QtQuick
import QtQuick.Templates as T
import DesignKit

// The scroll bar of a scrolling area taller than its window, for a
// Flickable's `T.ScrollBar.vertical`: a thin rounded handle as long as the
// share in view, in the foreground's ink, darker under the pointer and
// while dragged. It shows whenever there is more than fits, so that a cut
// at the window's edge reads as more to scroll.
T.ScrollBar {
    id: root

    objectName: "scrollBar"
    visible: root.size < 1
    policy: T.ScrollBar.AlwaysOn
    padding: 3
    minimumSize: 0.08
    implicitWidth: 12
    implicitHeight: 12

    contentItem: Rectangle {
        objectName: root.objectName + ".handle"
        implicitWidth: 6
        implicitHeight: 6
        radius: Math.min(width, height) / 2
        color: ViewAppearance.palette.color(AppPalette.withOpacity(ViewAppearance.foreground,
                                                                   root.pressed ? 0.45 : (root.hovered ? 0.35 : 0.22)))
    }
}
