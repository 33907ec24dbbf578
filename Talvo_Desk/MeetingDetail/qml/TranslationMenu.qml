import QtQuick
import DesignKit
import TalvoDesk

// The translation menu of a delivered meeting: the click (and Ctrl+T)
// switches between the note as delivered and the default language; the
// arrow lists the six languages, and while one is shown, the way back to
// the original and a fresh translation. Disabled until the meeting has a
// remote transcript and an AI summary, and while a translation runs.
Item {
    id: root

    required property MeetingTranslationModel translation

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    DSSplitButton {
        id: button

        objectName: "translationMenu.button"
        actionsEnabled: root.translation.menuEnabled
        text: root.translation.menuTitle
        symbol: "character.bubble"
        toolTip: root.translation.helpText
        onClicked: root.translation.toggleTranslation()
        onMenuRequested: entries.open()
    }

    DSMenu {
        id: entries

        objectName: "translationMenu.entries"
        entries: root.translation.entries
        onTriggered: entryId => root.translation.trigger(entryId)
    }

    Shortcut {
        enabled: root.translation.menuEnabled
        sequence: "Ctrl+T"
        onActivated: root.translation.toggleTranslation()
    }
}
