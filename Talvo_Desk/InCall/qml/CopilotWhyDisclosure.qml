import QtQuick
import DesignKit

// Why the coach proposes a card: a text button that opens and closes the
// explanation below it. The explanation is built only while open; a new
// card starts closed.
Column {
    id: root

    property Component content
    property bool isOpen: false

    spacing: 4

    CopilotTextButton {
        objectName: root.objectName + ".toggle"
        label: root.isOpen ? qsTrId("mac.copilot.action.hideWhy") : qsTrId("mac.copilot.action.why")
        onClicked: root.isOpen = !root.isOpen
    }
    Loader {
        objectName: root.objectName + ".content"
        width: root.width
        active: root.isOpen
        visible: root.isOpen
        sourceComponent: root.content

        // A fade, and without reduce motion a slight scale about the centre.
        onLoaded: {
            fade.restart();
            if (!ViewAppearance.reduceMotion)
                grow.restart();
        }
        NumberAnimation on opacity {
            id: fade

            running: false
            from: 0
            to: 1
            duration: DS.motion.fast.duration
        }
        NumberAnimation on scale {
            id: grow

            running: false
            from: 0.98
            to: 1
            duration: DS.motion.fast.duration
        }
    }
}
