import QtQuick
import DesignKit
import TalvoDesk

// The confirmation before meetings go to the trash or are deleted for good:
// a destructive button that confirms, and cancel. Critical when the meetings
// were never delivered or their audio is only on this computer. Any way of
// closing it other than the destructive button confirms nothing.
DSAlert {
    id: root

    required property TrashDialogs dialogs

    title: root.dialogs.promptTitle
    message: root.dialogs.promptMessage
    critical: root.dialogs.promptIsStrong

    function follow() {
        if (root.dialogs.hasPrompt)
            root.open();
        else
            root.close();
    }

    Component.onCompleted: root.follow()
    onClosed: {
        if (root.dialogs.hasPrompt)
            root.dialogs.dismissPrompt();
    }

    Connections {
        target: root.dialogs

        function onPromptChanged() {
            root.follow();
        }
    }

    DSButton {
        objectName: root.objectName + ".confirm"
        kind: DS.Destructive
        minimumHeight: ButtonHeight.regular
        text: root.dialogs.promptConfirmTitle
        onClicked: root.dialogs.confirmPrompt()
    }
    DSButton {
        objectName: root.objectName + ".cancel"
        kind: DS.Secondary
        minimumHeight: ButtonHeight.regular
        text: qsTrId("mac.common.cancel")
        onClicked: root.dialogs.dismissPrompt()
    }
}
