import QtQuick
import DesignKit
import TalvoDesk

// The switch of one of the app's settings, bound to the setting itself: its
// title and detail are the setting's own (AppSettings.settings), and a change
// of the setting by anyone moves the switch. A row whose detail says more
// than the table can (a number) sets `detail` itself.
DSFormRow {
    id: row

    required property AppSettings settings
    // The setting's property name.
    required property string setting
    // The switch's object name, for the tests.
    property alias toggleName: toggle.objectName
    // Whether the switch can be used now.
    property alias switchEnabled: toggle.enabled

    title: row.settings.rowTitle(row.setting)
    detail: row.settings.rowDetail(row.setting)

    DSToggle {
        id: toggle

        checked: row.settings[row.setting]
        Accessible.name: row.title
        onToggled: row.settings[row.setting] = toggle.checked
    }
}
