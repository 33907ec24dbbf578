import QtQuick
import DesignKit
import TalvoDesk

// The menu of one row of the library's list (a right click on it, the Menu
// key, Shift+F10): the commands for the row's meeting.
DSMenu {
    id: root

    required property LibraryRowMenuModel menuModel
    property string meetingID

    onTriggered: entryId => root.menuModel.trigger(root.meetingID, entryId)
}
