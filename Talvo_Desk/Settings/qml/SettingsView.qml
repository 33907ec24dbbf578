pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The settings window's content (640 by 540): a bar of tabs, each a symbol
// over its name, and the chosen tab under it. The first tab shows when the
// content is made; each time it is made the window's refresh runs.
Item {
    id: root

    required property SettingsWindowModel viewModel

    implicitWidth: 640
    implicitHeight: 540

    Component.onCompleted: root.viewModel.opened()

    T.TabBar {
        id: tabs

        // Every tab's height: taller for a larger font.
        readonly property real tabHeight: Math.max(52, 30 + Math.ceil(labelFont.height) + 4)

        objectName: "settings.tabs"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        spacing: Spacing.xxs
        focus: true
        implicitWidth: tabs.contentWidth + tabs.leftPadding + tabs.rightPadding
        implicitHeight: tabs.contentHeight + tabs.topPadding + tabs.bottomPadding

        contentItem: ListView {
            model: tabs.contentModel
            currentIndex: tabs.currentIndex
            orientation: ListView.Horizontal
            spacing: tabs.spacing
            interactive: false
            implicitWidth: contentWidth
            implicitHeight: tabs.tabHeight
        }

        FontMetrics {
            id: labelFont

            font: DS.fonts.caption
        }

        Repeater {
            model: [{key: "mac.settings.tab.general", icon: "gearshape", name: "general"},
                {key: "mac.settings.tab.transcription", icon: "waveform", name: "transcription"},
                {key: "mac.settings.tab.talvo", icon: "sparkles", name: "copilot"},
                {key: "mac.settings.tab.permissions", icon: "lock.shield", name: "permissions"},
                {key: "mac.settings.tab.account", icon: "person.crop.circle", name: "account"}]

            delegate: T.TabButton {
                id: tab

                required property var modelData
                required property int index
                readonly property bool selected: tabs.currentIndex === tab.index

                objectName: "settings.tab." + tab.modelData.name
                // Wider and taller for a longer name or a larger font.
                implicitWidth: Math.max(76, Math.ceil(labelFont.advanceWidth(tab.text)) + 16)
                // Its own width: shared out equally, a long name would run past its tab.
                width: tab.implicitWidth
                implicitHeight: tabs.tabHeight
                text: qsTrId(tab.modelData.key)

                background: RoundedShape {
                    radius: CornerRadius.sm
                    color: tab.selected ? ViewAppearance.palette.color(AppPalette.accentTint)
                                        : (tab.hovered ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.05))
                                                       : "transparent")
                    borderWidth: tab.visualFocus ? 2 : 0
                    borderColor: ViewAppearance.palette.color(AppPalette.focusRing)
                }
                contentItem: Item {
                    Symbol {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 6
                        symbol: tab.modelData.icon
                        size: SymbolSize.xxl
                        color: tab.selected ? ViewAppearance.palette.color(AppPalette.accentInk)
                                            : ViewAppearance.palette.color(AppPalette.secondary)
                        Accessible.ignored: true
                    }
                    // The accent's ink: the accent itself reads at only 3.2:1
                    // on the selected tab's tint.
                    DSText {
                        objectName: tab.objectName + ".label"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 30
                        text: tab.text
                        font: DS.fonts.caption
                        color: tab.selected ? ViewAppearance.palette.color(AppPalette.accentInk)
                                            : ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
            }
        }
    }
    Rectangle {
        id: divider

        anchors.top: tabs.bottom
        anchors.topMargin: Spacing.xs
        width: parent.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.hairline)
    }
    Item {
        objectName: "settings.content"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        GeneralSettingsTab {
            objectName: "settings.page.general"
            anchors.fill: parent
            visible: tabs.currentIndex === 0
            model: root.viewModel.general
        }
        TranscriptionSettingsTab {
            objectName: "settings.page.transcription"
            anchors.fill: parent
            visible: tabs.currentIndex === 1
            model: root.viewModel.transcription
        }
        CopilotSettingsTab {
            objectName: "settings.page.copilot"
            anchors.fill: parent
            visible: tabs.currentIndex === 2
            model: root.viewModel.copilot
        }
        PermissionsSettingsTab {
            objectName: "settings.page.permissions"
            anchors.fill: parent
            visible: tabs.currentIndex === 3
            model: root.viewModel.permissions
            calendars: root.viewModel.calendars
        }
        AccountSettingsTab {
            objectName: "settings.page.account"
            anchors.fill: parent
            visible: tabs.currentIndex === 4
            model: root.viewModel.account
        }
    }
}
