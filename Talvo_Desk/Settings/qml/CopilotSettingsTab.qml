pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The coach tab: the coach for this account, how often it suggests and
// what else it may do, and the tray icon's signal. Each time it shows, the
// coach's status is asked for again.
SettingsTabPage {
    id: root

    required property CopilotSettingsModel model

    // Each showing asks the coach's status again.
    onVisibleChanged: {
        if (root.visible)
            root.model.refresh();
    }

    // ---- coach
    DSFormSection {
        objectName: "settings.copilot.coach"
        width: root.formWidth
        title: qsTrId("mac.settings.copilot.section")
        icon: "sparkles"
        tint: AppPalette.accent

        DSFormRow {
            objectName: "settings.copilot.toggleRow"
            width: parent.width
            title: qsTrId("mac.settings.copilot.toggle")
            detail: qsTrId("mac.settings.copilot.detail") + "\n" + root.model.defaultText

            DSToggle {
                id: coachToggle

                objectName: "settings.copilot.toggle"
                enabled: root.model.coachAvailableHere
                checked: root.model.enabled
                Accessible.name: qsTrId("mac.settings.copilot.toggle")
                onToggled: root.model.setEnabled(checked)

                Connections {
                    target: root.model

                    function onChanged() {
                        coachToggle.checked = root.model.enabled;
                    }
                }
            }
        }
        Callout {
            objectName: "settings.copilot.needsSpeech"
            visible: !root.model.coachAvailableHere
            width: parent.width
            tone: DS.Info
            text: qsTrId("mac.copilot.unavailable.needsMacOS26")
        }
        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.copilot.live")
            detail: qsTrId("mac.settings.copilot.live.detail")

            StatusCapsule {
                objectName: "settings.copilot.liveCapsule"
                text: root.model.liveCapsuleText
                icon: root.model.coachAvailableHere ? "checkmark.circle.fill" : "exclamationmark.circle.fill"
                tint: root.model.coachAvailableHere ? AppPalette.systemGreen : AppPalette.systemOrange
            }
        }
        // What helps when the model is missing: the model itself.
        SpeechModelOffer {
            id: coachOffer

            objectName: "settings.copilot.speechModel"
            width: parent.width
            model: root.model.speechModel
            visible: coachOffer.offering && (!root.model.coachAvailableHere || coachOffer.model.noteText.length > 0)
        }
        DSText {
            objectName: "settings.copilot.statusLine"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: root.model.statusLine

            DSToolTip {
                hovering: statusHover.hovered && root.model.statusHelp.length > 0
                text: root.model.statusHelp
            }
            HoverHandler {
                id: statusHover
            }
        }
        Row {
            width: parent.width
            spacing: Spacing.inlineGap

            Symbol {
                symbol: "lock.fill"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.tertiary)
                Accessible.ignored: true
            }
            SettingsNote {
                width: parent.width - SymbolSize.xs - Spacing.inlineGap
                text: qsTrId("mac.copilot.privacy")
            }
        }
    }

    // ---- frequency
    DSFormSection {
        objectName: "settings.copilot.frequency"
        width: root.formWidth
        title: qsTrId("mac.settings.copilot.frequency")
        icon: "clock"
        tint: AppPalette.accent

        SettingsNote {
            width: parent.width
            text: qsTrId("mac.settings.copilot.zef")
        }
        Repeater {
            model: root.model.frequencyChoices

            delegate: Item {
                id: frequencyRow

                required property var modelData
                required property int index
                readonly property bool selected: frequencyRow.modelData.value === root.model.frequency

                width: parent ? parent.width : 0
                height: frequencyLabel.height + 4
                opacity: DS.buttonOpacity(root.model.effectiveChoice, false)

                Symbol {
                    y: 4
                    symbol: frequencyRow.selected ? "checkmark.circle.fill" : "circle.fill"
                    size: SymbolSize.md
                    color: frequencyRow.selected ? ViewAppearance.palette.color(AppPalette.accent)
                                                 : ViewAppearance.palette.color(AppPalette.divider)
                    Accessible.ignored: true
                }
                DSFormRowLabel {
                    id: frequencyLabel

                    x: Spacing.lg
                    y: 2
                    width: parent.width - Spacing.lg
                    title: frequencyRow.modelData.title
                    detail: frequencyRow.modelData.detail
                }
                // The whole row chooses.
                PressableChoice {
                    objectName: "settings.copilot.frequency." + frequencyRow.modelData.value
                    anchors.fill: parent
                    enabled: root.model.effectiveChoice
                    checked: frequencyRow.selected
                    Accessible.name: frequencyRow.modelData.title
                    onClicked: root.model.chooseFrequency(frequencyRow.modelData.value)
                }
            }
        }
        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "copilotProposeDealFromCalendar"
            toggleName: "settings.copilot.proposeDealToggle"
            switchEnabled: root.model.effectiveChoice
        }
        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.copilot.startupSilence")
            detail: qsTrId("mac.settings.copilot.startupSilence.detail")

            DSToggle {
                objectName: "settings.copilot.startupSilenceToggle"
                enabled: root.model.effectiveChoice
                checked: root.model.startupSilence
                Accessible.name: qsTrId("mac.settings.copilot.startupSilence")
                onToggled: root.model.startupSilence = checked
            }
        }
        Callout {
            objectName: "settings.copilot.gateOff"
            visible: root.model.showsGateOff
            width: parent.width
            tone: DS.Info
            text: qsTrId("mac.settings.copilot.gateOff")
        }
    }

    // ---- tray icon
    DSFormSection {
        objectName: "settings.copilot.menuBar"
        width: root.formWidth
        title: qsTrId("mac.settings.copilot.menuBarSection")
        icon: "menubar.rectangle"
        tint: AppPalette.accent

        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "copilotMenuBarSignal"
            toggleName: "settings.copilot.menuBarToggle"
            switchEnabled: root.model.effectiveChoice
        }
    }
}
