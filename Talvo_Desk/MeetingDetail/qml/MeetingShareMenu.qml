import QtQuick
import DesignKit
import TalvoDesk

// The share menu of a stored meeting: a split button whose click runs the
// primary action and whose arrow opens the entries (copy or mail the link,
// copy the document or the transcript, export Markdown or PDF). With
// `exportShortcut` Ctrl+E runs the primary action too (the detail view's
// button repeats the last export). The keys that opened the menu get back
// to the part of the button that opened it once the menu closes, whatever
// closed it (an entry, a save dialog, Escape): the closed menu leaves them
// on the window, many Tabs away.
Item {
    id: root

    required property MeetingShareMenuModel menu
    property bool exportShortcut: false
    // The part that opened the menu, and whether it showed its focus ring.
    property Item opener: null
    property bool openerShowedKeys: false

    function openEntries(part: DSButton) {
        root.opener = part.activeFocus ? part : null;
        root.openerShowedKeys = part.visualFocus;
        entries.open();
    }

    function giveKeysBack() {
        const part = root.opener;
        root.opener = null;
        if (part !== null && part.visible && part.enabled)
            part.forceActiveFocus(root.openerShowedKeys ? Qt.TabFocusReason : Qt.PopupFocusReason);
    }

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
        onMenuRequested: root.openEntries(button.arrowPart.activeFocus ? button.arrowPart : button.mainPart)
    }

    DSMenu {
        id: entries

        objectName: "shareMenu.entries"
        entries: root.menu.entries
        onClosed: root.giveKeysBack()
        onTriggered: entryId => root.menu.trigger(entryId)
    }

    Shortcut {
        enabled: root.exportShortcut
        sequence: "Ctrl+E"
        onActivated: root.menu.performPrimaryAction()
    }
}
