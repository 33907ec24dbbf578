import QtQuick
import DesignKit
import TalvoDesk

// The share menu of a stored meeting: a split button whose click runs the
// primary action and whose arrow opens the entries (copy or mail the link,
// copy the document or the transcript, export Markdown or PDF). With
// `exportShortcut` Ctrl+E runs the primary action too (the detail view's
// button repeats the last export).
Item {
    id: root

    required property MeetingShareMenuModel menu
    property bool exportShortcut: false

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    DSSplitButton {
        id: button

        objectName: "shareMenu.button"
        text: root.menu.label
        symbol: root.menu.symbol
        iconOnly: root.menu.iconOnly
        toolTip: root.menu.helpText
        onClicked: root.menu.performPrimaryAction()
        onMenuRequested: entries.open()
    }

    DSMenu {
        id: entries

        objectName: "shareMenu.entries"
        entries: root.menu.entries
        onTriggered: entryId => root.menu.trigger(entryId)
    }

    Shortcut {
        enabled: root.exportShortcut
        sequence: "Ctrl+E"
        onActivated: root.menu.performPrimaryAction()
    }
}
