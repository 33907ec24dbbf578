pragma ComponentBehavior: Bound

import QtQuick
import DesignKit

// A choice among a list too long to lay side by side: a button showing the
// chosen text, which opens the list. Choosing emits `chosen` with the value
// (the caller writes it).
DSButton {
    id: root

    // [{text, value}]
    property var options: []
    property var value
    readonly property string valueText: {
        for (let i = 0; i < root.options.length; ++i)
            if (root.options[i].value === root.value)
                return root.options[i].text;
        return "";
    }
    signal chosen(var value)

    kind: DS.Secondary
    text: root.valueText + "  ▾"
    Accessible.role: Accessible.ComboBox
    onClicked: menu.open()

    DSMenu {
        id: menu

        objectName: root.objectName + ".menu"
        entries: root.options.map((option, index) => ({
                    id: String(index),
                    text: option.text,
                    checked: option.value === root.value
                }))
        onTriggered: entryId => root.chosen(root.options[Number(entryId)].value)
    }
}
