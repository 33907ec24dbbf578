import QtQuick
import DesignKit
import TalvoDesk

// The action row of a confirmed objection: handled, ask the assistant, and
// a more menu whose one item sets the objection aside.
Item {
    id: root

    required property CopilotObjectionCards cards

    implicitHeight: Math.max(handled.implicitHeight, ask.implicitHeight) + Spacing.xxs

    DSButton {
        id: handled

        objectName: root.objectName + ".handled"
        y: Spacing.xxs
        kind: DS.Primary
        symbol: "checkmark"
        text: qsTrId("mac.copilot.objection.handled")
        onClicked: root.cards.handled()
    }
    DSIconButton {
        id: ask

        objectName: root.objectName + ".ask"
        x: handled.width + Spacing.xs
        y: Spacing.xxs
        symbol: "bubble.left.and.text.bubble.right"
        label: qsTrId("mac.copilot.action.askTalvo")
        enabled: root.cards.askEnabled
        onClicked: root.cards.askAssistant()
    }
    DSIconButton {
        id: more

        objectName: root.objectName + ".more"
        x: root.width - width
        y: Spacing.xxs
        symbol: "ellipsis"
        ink: AppPalette.secondary
        help: qsTrId("mac.copilot.action.more")
        onClicked: menu.open()

        DSMenu {
            id: menu

            objectName: root.objectName + ".menu"
            entries: [{
                    "id": "notNow",
                    "text": qsTrId("mac.copilot.action.notNow")
                }]
            onTriggered: root.cards.notNow()
        }
    }
}
