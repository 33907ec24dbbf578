pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The general tab: recordings (retention, disk use, the folder, pruning),
// auto stop, delivery, launch at login, global shortcuts, the default note
// template, the own speaker name, the recording limits and the system.
SettingsTabPage {
    id: root

    required property GeneralSettingsModel model

    Component.onCompleted: root.model.loadUsage()

    // ---- 1. recordings
    DSFormSection {
        objectName: "settings.general.recordings"
        width: root.formWidth
        title: qsTrId("mac.settings.recordings")
        icon: "waveform.circle"
        tint: AppPalette.amber

        DSFormRow {
            objectName: "settings.general.retention"
            visible: root.model.offersDelivery
            width: parent.width
            title: qsTrId("mac.settings.retention")

            SettingsPopupPicker {
                objectName: "settings.general.retentionPicker"
                options: root.model.retentionChoices
                value: root.model.retention
                onChosen: value => root.model.chooseRetention(value)
            }
        }
        SettingsNote {
            visible: root.model.offersDelivery
            width: parent.width
            text: qsTrId("mac.settings.retention.detail")
        }
        Item {
            width: parent.width
            height: Math.max(usage.height, buttons.height)

            Column {
                id: usage

                width: parent.width - buttons.width - Spacing.sm
                spacing: Spacing.xxs

                DSText {
                    objectName: "settings.general.usage"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.model.usageText
                }
                DSText {
                    objectName: "settings.general.onlyLocal"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(AppPalette.amberInk)
                    text: root.model.onlyLocalText
                }
                SettingsNote {
                    objectName: "settings.general.freed"
                    visible: text.length > 0
                    width: parent.width
                    text: root.model.freedText
                }
                DSText {
                    objectName: "settings.general.pruneFailed"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(AppPalette.dangerInk)
                    text: root.model.pruneFailureText
                }
            }
            Row {
                id: buttons

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xs

                DSButton {
                    objectName: "settings.general.reveal"
                    kind: DS.Secondary
                    text: qsTrId("mac.settings.recordings.reveal")
                    onClicked: root.model.revealRecordings()
                }
                DSButton {
                    objectName: "settings.general.prune"
                    visible: root.model.canPrune
                    kind: DS.Secondary
                    text: qsTrId("mac.settings.recordings.prune")
                    onClicked: root.model.preparePrune()
                }
            }
        }
    }

    // ---- 2. auto stop
    DSFormSection {
        objectName: "settings.general.autoStop"
        width: root.formWidth
        title: qsTrId("mac.settings.autoStop.section")
        icon: "stop.circle"
        tint: AppPalette.systemOrange

        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "autoStopAtMeetingEnd"
            toggleName: "settings.general.autoStopToggle"
        }
    }

    // ---- 3. delivery
    DSFormSection {
        objectName: "settings.general.delivery"
        visible: root.model.offersDelivery
        width: root.formWidth
        title: qsTrId("mac.settings.delivery")
        icon: "paperplane.fill"
        tint: AppPalette.accent

        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "autoDeliverAfterMeeting"
            toggleName: "settings.general.autoDeliverToggle"
            detail: root.model.autoDeliverDetail
        }
    }

    // ---- 4. startup
    DSFormSection {
        objectName: "settings.general.startup"
        width: root.formWidth
        title: qsTrId("mac.settings.startup")
        icon: "power"
        tint: AppPalette.systemGreen

        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.launchAtLogin")

            DSToggle {
                id: launchToggle

                objectName: "settings.general.launchToggle"
                checked: root.model.launchAtLogin
                Accessible.name: qsTrId("mac.settings.launchAtLogin")
                onToggled: root.model.setLaunchAtLogin(checked)

                // A failed change puts the switch back where the login item is.
                Connections {
                    target: root.model

                    function onLoginItemChanged() {
                        launchToggle.checked = root.model.launchAtLogin;
                    }
                }
            }
        }
        Callout {
            objectName: "settings.general.launchBlocked"
            visible: root.model.loginItemBlocked
            width: parent.width
            tone: DS.Warning
            text: qsTrId("mac.settings.launchAtLoginBlocked")
        }
        SettingsNote {
            objectName: "settings.general.launchNote"
            visible: !root.model.loginItemBlocked
            width: parent.width
            text: qsTrId("mac.settings.launchAtLoginNote")
        }
    }

    // ---- 5. global shortcuts
    DSFormSection {
        objectName: "settings.general.shortcuts"
        width: root.formWidth
        title: qsTrId("mac.settings.globalShortcuts")
        icon: "command"
        tint: AppPalette.systemPurple

        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "globalHotKeysEnabled"
            toggleName: "settings.general.hotKeysToggle"
        }
        Repeater {
            model: root.model.shortcuts

            delegate: DSFormRow {
                id: shortcutRow

                required property var modelData
                required property int index

                objectName: "settings.general.shortcut." + shortcutRow.index
                width: parent ? parent.width : 0
                title: shortcutRow.modelData.label

                DSShortcutChip {
                    objectName: shortcutRow.objectName + ".chip"
                    text: shortcutRow.modelData.shortcut
                }
            }
        }
        SettingsNote {
            width: parent.width
            text: qsTrId("mac.settings.globalShortcutsNote")
        }
        SettingsNote {
            objectName: "settings.general.devNote"
            visible: root.model.showsHotKeysDevNote
            width: parent.width
            text: qsTrId("mac.settings.globalShortcutsDevNote")
        }
    }

    // ---- 6. AI notes
    DSFormSection {
        objectName: "settings.general.aiNotes"
        width: root.formWidth
        title: qsTrId("mac.common.aiNotes")
        icon: "sparkles"
        tint: AppPalette.amber

        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.defaultTemplate")

            SettingsPopupPicker {
                objectName: "settings.general.templatePicker"
                options: root.model.templateChoices
                value: root.model.defaultTemplate
                onChosen: value => root.model.chooseDefaultTemplate(value)
            }
        }
        SettingsNote {
            objectName: "settings.general.templateHint"
            width: parent.width
            text: root.model.templateHint
        }
    }

    // ---- 7. transcript
    DSFormSection {
        objectName: "settings.general.transcript"
        width: root.formWidth
        title: qsTrId("mac.common.transcript")
        icon: "person.wave.2.fill"
        tint: AppPalette.systemMint

        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.selfName")

            SettingsTextField {
                objectName: "settings.general.selfName"
                width: 220
                text: root.model.selfName
                placeholderText: root.model.selfNamePlaceholder
                Accessible.name: qsTrId("mac.settings.selfName")
                onTextEdited: root.model.selfName = text
                onAccepted: root.model.selfName = text
            }
        }
        SettingsNote {
            width: parent.width
            text: qsTrId("mac.settings.selfNameNote")
        }
    }

    // ---- 8. recording limits
    DSFormSection {
        objectName: "settings.general.limits"
        width: root.formWidth
        title: qsTrId("mac.settings.recordingLimits")
        icon: "timer"
        tint: AppPalette.systemOrange

        DSValueRow {
            objectName: "settings.general.maxDuration"
            width: parent.width
            title: qsTrId("mac.settings.maxDuration")
            value: root.model.maximumDurationText
        }
        DSValueRow {
            objectName: "settings.general.reservedSpace"
            width: parent.width
            title: qsTrId("mac.settings.reservedSpace")
            value: root.model.reservedSpaceText
        }
        SettingsNote {
            width: parent.width
            text: qsTrId("mac.settings.recordingLimitsNote")
        }
    }

    // ---- 9. system
    DSFormSection {
        objectName: "settings.general.system"
        width: root.formWidth
        title: qsTrId("mac.settings.systemInfo")
        icon: "info.circle.fill"
        tint: AppPalette.secondary

        DSValueRow {
            objectName: "settings.general.environment"
            width: parent.width
            title: qsTrId("mac.settings.environment")
            value: root.model.environmentHost
        }
        DSValueRow {
            objectName: "settings.general.engine"
            width: parent.width
            title: qsTrId("mac.common.transcript")
            value: root.model.engineName
        }
        DSValueRow {
            objectName: "settings.general.othersAudio"
            width: parent.width
            title: qsTrId("mac.settings.othersAudio")
            value: root.model.systemAudioSourceName
        }
    }

    DSAlert {
        id: nothingAlert

        objectName: "settings.general.pruneNothing"
        title: qsTrId("mac.settings.prune.nothing.title")
        message: root.model.pruneNothingMessage
        onClosed: root.model.dismissPruneNothing()

        DSButton {
            objectName: "settings.general.pruneNothing.done"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.done")
            onClicked: nothingAlert.close()
        }
    }
    DSAlert {
        id: confirmAlert

        objectName: "settings.general.pruneConfirm"
        title: root.model.pruneConfirmationTitle
        message: root.model.pruneConfirmationMessage
        onClosed: root.model.cancelPrune()

        DSButton {
            objectName: "settings.general.pruneConfirm.prune"
            kind: DS.Destructive
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.settings.prune.confirm.button")
            onClicked: root.model.confirmPrune()
        }
        DSButton {
            objectName: "settings.general.pruneConfirm.cancel"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.cancel")
            onClicked: confirmAlert.close()
        }
    }
    Connections {
        target: root.model

        function onPruneChanged() {
            if (root.model.pruneNothingShown)
                nothingAlert.open();
            else
                nothingAlert.close();
            if (root.model.pruneConfirmationShown)
                confirmAlert.open();
            else
                confirmAlert.close();
        }
    }
}
