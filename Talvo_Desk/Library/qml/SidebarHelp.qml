import QtQuick
import DesignKit

// The help of a sidebar control, shown under it as its tool tip: the tip is
// made the first time the pointer comes over the control, as a row's help
// is. The sidebar holds a few of them and the window's first frame shows
// none. Put it in the content of a PressableButton, whose slot makes it fill
// the button; it takes no clicks.
Item {
    id: root

    property string text

    HoverHandler {
        id: pointer

        onHoveredChanged: {
            if (pointer.hovered)
                tip.active = true;
        }
    }

    // The tip's owner, whose place it is shown under.
    Loader {
        id: tip

        anchors.fill: parent
        active: false

        sourceComponent: Item {
            DSToolTip {
                objectName: root.objectName.length > 0 ? root.objectName + ".tip" : ""
                text: root.text
                hovering: pointer.hovered
            }
        }
    }
}
