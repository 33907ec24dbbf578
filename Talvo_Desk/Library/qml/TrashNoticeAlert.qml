import QtQuick
import DesignKit
import TalvoDesk

// The notice after a trash, restore, purge or take-over that a busy meeting
// blocked or that failed; its one button only closes it.
DSAlert {
    id: root

    required property TrashDialogs dialogs

    title: root.dialogs.noticeTitle
    message: root.dialogs.noticeMessage

    function follow() {
        if (root.dialogs.hasNotice)
            root.open();
        else
            root.close();
    }

    Component.onCompleted: root.follow()
    onClosed: {
        if (root.dialogs.hasNotice)
            root.dialogs.dismissNotice();
    }

    Connections {
        target: root.dialogs

        function onNoticeChanged() {
            root.follow();
        }
    }

    DSButton {
        objectName: root.objectName + ".done"
        kind: DS.Secondary
        minimumHeight: ButtonHeight.regular
        text: qsTrId("mac.common.done")
        onClicked: root.dialogs.dismissNotice()
    }
}
