pragma ComponentBehavior: Bound

import QtQuick
import DesignKit

// Why the coach proposes a card: a text button that opens and closes the
// explanation below it, a text or a list of bulleted lines. The explanation
// is built only while open; a new card starts closed.
Column {
    id: root

    property string text
    property var lines: []
    property bool isOpen: false

    spacing: Spacing.xxs

    DSIconButton {
        objectName: root.objectName + ".toggle"
        label: root.isOpen ? qsTrId("mac.copilot.action.hideWhy") : qsTrId("mac.copilot.action.why")
        onClicked: root.isOpen = !root.isOpen
    }
    Column {
        id: holder

        objectName: root.objectName + ".content"
        width: root.width
        visible: root.isOpen

        // Built while open only.
        DSOptional {
            value: root.isOpen ? root.text : null
            delegate: Column {
                id: explanation

                width: holder.width
                spacing: Spacing.xxs
                // A fade, and without reduce motion a slight scale about the centre.
                Component.onCompleted: {
                    fade.restart();
                    if (!explanation.ViewAppearance.reduceMotion)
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

                DSText {
                    width: explanation.width
                    visible: root.text.length > 0
                    text: root.text
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                Repeater {
                    model: root.lines
                    delegate: BulletLabel {
                        required property string modelData

                        width: explanation.width
                        text: modelData
                    }
                }
            }
        }
    }
}
