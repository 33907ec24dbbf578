pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The transcription tab: the engine, the live transcript's sections, the
// lightweight switch, the live summary, where the audio goes and the
// meeting's language.
SettingsTabPage {
    id: root

    required property TranscriptionSettingsModel model

    // ---- engine
    DSFormSection {
        objectName: "settings.transcription.engine"
        width: root.formWidth
        title: qsTrId("mac.settings.engine")
        icon: "waveform"
        tint: AppPalette.accent

        // The rows are one choice: a screen reader names them by what they choose.
        Column {
            objectName: "settings.transcription.engine.choices"
            width: parent.width
            spacing: Spacing.blockGap
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("mac.settings.transcribeWith")

            Repeater {
                model: root.model.engineChoices

                delegate: Item {
                    id: engineRow

                    required property var modelData
                    required property int index
                    readonly property bool selected: engineRow.modelData.value === root.model.engine

                    width: parent ? parent.width : 0
                    height: ButtonHeight.compact

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: engineRow.selected ? "checkmark.circle.fill" : "circle.fill"
                        size: SymbolSize.md
                        color: engineRow.selected ? ViewAppearance.palette.color(AppPalette.accent)
                                                  : ViewAppearance.palette.color(AppPalette.divider)
                        Accessible.ignored: true
                    }
                    DSText {
                        objectName: "settings.transcription.engine." + engineRow.modelData.value + ".text"
                        x: Spacing.lg
                        width: parent.width - Spacing.lg
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: engineRow.modelData.text
                    }
                    // The whole row chooses.
                    PressableChoice {
                        objectName: "settings.transcription.engine." + engineRow.modelData.value
                        anchors.fill: parent
                        checked: engineRow.selected
                        Accessible.name: engineRow.modelData.text
                        onClicked: root.model.chooseEngine(engineRow.modelData.value)
                    }
                }
            }
        }
    }

    // ---- the live transcript's own sections
    LiveTranscriptSettingsSections {
        objectName: "settings.transcription.live"
        width: root.formWidth
        model: root.model.liveSettings
    }

    // ---- performance
    DSFormSection {
        objectName: "settings.transcription.performance"
        width: root.formWidth
        title: qsTrId("mac.settings.performance")
        icon: "speedometer"
        tint: AppPalette.accent

        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.lightweightCalls")
            detail: qsTrId("mac.settings.lightweightCalls.detail")

            DSToggle {
                objectName: "settings.transcription.lightweightToggle"
                checked: root.model.lightweightCalls
                Accessible.name: qsTrId("mac.settings.lightweightCalls")
                onToggled: root.model.lightweightCalls = checked
            }
        }
    }

    // ---- summary
    DSFormSection {
        objectName: "settings.transcription.summary"
        width: root.formWidth
        title: qsTrId("mac.common.summary")
        icon: "sparkles"
        tint: AppPalette.amber

        SettingsSwitchRow {
            width: parent.width
            settings: root.model.settings
            setting: "liveSummaryEnabled"
            toggleName: "settings.transcription.liveSummaryToggle"
        }
        Callout {
            objectName: "settings.transcription.summaryUnavailable"
            visible: root.model.liveSummaryUnavailableReason.length > 0
            width: parent.width
            tone: DS.Info
            text: root.model.liveSummaryUnavailableReason
        }
    }

    // ---- privacy
    DSFormSection {
        objectName: "settings.transcription.privacy"
        width: root.formWidth
        title: qsTrId("mac.settings.privacy")
        icon: "lock.shield.fill"
        tint: root.model.onDevice ? AppPalette.systemGreen : AppPalette.amber

        DSText {
            objectName: "settings.transcription.engineDetail"
            width: parent.width
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
            text: root.model.engineDetail
        }
        StatusCapsule {
            objectName: "settings.transcription.audioCapsule"
            text: root.model.audioDestination
            icon: root.model.onDevice ? "lock.fill" : "icloud.and.arrow.up"
            tint: root.model.onDevice ? AppPalette.systemGreen : AppPalette.amber
        }
        DSText {
            objectName: "settings.transcription.diarizationWarning"
            visible: root.model.onDevice
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTrId("mac.settings.localDiarizationWarning")
        }
    }

    // ---- language
    DSFormSection {
        objectName: "settings.transcription.language"
        width: root.formWidth
        title: qsTrId("mac.settings.languageSection")
        icon: "globe"
        tint: AppPalette.systemPurple

        DSFormRow {
            width: parent.width
            title: qsTrId("mac.settings.meetingLanguage")

            DSSegmentedPicker {
                objectName: "settings.transcription.languagePicker"
                options: root.model.languageChoices
                value: root.model.meetingLanguage
                onChosen: value => root.model.meetingLanguage = value
            }
        }
    }
}
