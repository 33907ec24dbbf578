pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The two settings sections of the live transcript: the transcript (open at
// start, placement, text size, partial results and a preview) and the glass
// panel (level, fading, the screen-sharing switch that Linux cannot honour,
// the two panel shortcuts and a note). Every control writes one preference.
Column {
    id: root

    required property LiveTranscriptSettingsModel model
    readonly property LiveTranscriptPreferences preferences: root.model.preferences
    readonly property real labelWidth: Math.max(160, root.width - 250)

    spacing: 14

    // The settings form's row, at the sections' width and label column.
    component SettingRow: DSFormRow {
        width: root.width
        labelWidth: root.labelWidth
    }

    // ---- the live transcript
    DSFormSectionHeader {
        objectName: "settings.live.header"
        text: qsTrId("mac.settings.live.section")
        icon: "text.bubble"
        tint: AppPalette.accent
    }
    Callout {
        objectName: "settings.live.unavailable"
        visible: !root.model.liveTranscriptionAvailable
        width: root.width
        tone: DS.Info
        text: root.model.unavailableNote
    }
    // Where the model is managed: what helps until it is in; once it is, its
    // files and the ways to change or forget it.
    SpeechModelOffer {
        id: liveOffer

        objectName: "settings.live.speechModel"
        width: root.width
        model: root.model.speechModel
        manages: true
    }
    SettingRow {
        objectName: "settings.live.open"
        title: qsTrId("mac.settings.live.open")
        detail: qsTrId("mac.settings.live.open.detail")

        DSSegmentedPicker {
            objectName: "settings.live.openPicker"
            options: [{text: qsTrId("mac.settings.live.open.closed"), value: false},
                {text: qsTrId("mac.settings.live.open.open"), value: true}]
            value: root.preferences.openAtStart
            onChosen: value => root.preferences.openAtStart = value
        }
    }
    SettingRow {
        objectName: "settings.live.placement"
        title: qsTrId("mac.settings.live.placement")
        detail: root.model.placementDetail

        DSSegmentedPicker {
            objectName: "settings.live.placementPicker"
            options: [{text: qsTrId("mac.settings.live.placement.automatic"), value: LiveTranscriptPreferences.Automatic},
                {text: qsTrId("mac.settings.live.placement.side"), value: LiveTranscriptPreferences.Side},
                {text: qsTrId("mac.settings.live.placement.below"), value: LiveTranscriptPreferences.Below}]
            value: root.preferences.placement
            onChosen: value => root.preferences.placement = value
        }
    }
    SettingRow {
        objectName: "settings.live.size"
        title: qsTrId("mac.settings.live.size")
        detail: qsTrId("mac.settings.live.size.detail")

        DSSegmentedPicker {
            objectName: "settings.live.sizePicker"
            options: [{text: qsTrId("mac.settings.live.size.normal"), value: 15},
                {text: qsTrId("mac.settings.live.size.large"), value: 17},
                {text: qsTrId("mac.settings.live.size.xlarge"), value: 19}]
            value: root.model.previewTextSize
            onChosen: value => root.preferences.textSize = value
        }
    }
    SettingRow {
        objectName: "settings.live.partials"
        title: qsTrId("mac.settings.live.partials")
        detail: qsTrId("mac.settings.live.partials.detail")

        DSToggle {
            objectName: "settings.live.partialsToggle"
            checked: root.preferences.showPartials
            Accessible.name: qsTrId("mac.settings.live.partials")
            onToggled: root.preferences.showPartials = checked
        }
    }
    // A sample of the turns at the chosen size, with or without pale words.
    Column {
        objectName: "settings.live.preview"
        width: root.width
        padding: Spacing.xs
        spacing: Spacing.xs
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTrId("mac.settings.live.preview")

        Column {
            spacing: Spacing.xxs

            Row {
                spacing: Spacing.xs

                DSText {
                    text: qsTrId("mac.settings.live.preview.them")
                    font: DS.fonts.badge
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    text: "12:40"
                    font: DS.fonts.mono
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            RoundedShape {
                width: Math.min(themText.implicitWidth, root.width - 56) + 2 * Spacing.sm
                height: themText.height + 2 * Spacing.xs
                radius: CornerRadius.lg
                color: ViewAppearance.palette.color(AppPalette.windowBackground)
                borderWidth: 1
                borderColor: ViewAppearance.palette.color(AppPalette.hairline)

                DSText {
                    id: themText

                    objectName: "settings.live.previewThem"
                    x: Spacing.sm
                    y: Spacing.xs
                    width: Math.min(implicitWidth, root.width - 56)
                    wrapMode: Text.Wrap
                    font.pixelSize: root.model.previewTextSize
                    text: root.preferences.showPartials
                          ? qsTrId("mac.settings.live.preview.themFinal") + " "
                            + qsTrId("mac.settings.live.preview.themVolatile")
                          : qsTrId("mac.settings.live.preview.themFinal")
                }
            }
        }
        Column {
            width: root.width - Spacing.md
            spacing: Spacing.xxs

            Row {
                anchors.right: parent.right
                spacing: Spacing.xs

                DSText {
                    text: qsTrId("mac.live.you")
                    font: DS.fonts.badge
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                }
                DSText {
                    text: "12:41"
                    font: DS.fonts.mono
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            RoundedShape {
                anchors.right: parent.right
                width: Math.min(meText.implicitWidth, root.width - 56) + 2 * Spacing.sm
                height: meText.height + 2 * Spacing.xs
                radius: CornerRadius.lg
                color: ViewAppearance.palette.color(AppPalette.accentFill)
                borderWidth: 1
                borderColor: ViewAppearance.palette.color(AppPalette.accentBorder)

                DSText {
                    id: meText

                    x: Spacing.sm
                    y: Spacing.xs
                    width: Math.min(implicitWidth, root.width - 56)
                    wrapMode: Text.Wrap
                    font.pixelSize: root.model.previewTextSize
                    text: qsTrId("mac.settings.live.preview.me")
                }
            }
        }
    }

    Item {
        width: 1
        height: Spacing.inlineGap
    }

    // ---- the glass panel
    DSFormSectionHeader {
        objectName: "settings.glass.header"
        text: qsTrId("mac.settings.glass.section")
        icon: "square.on.square.dashed"
        tint: AppPalette.accent
    }
    SettingRow {
        objectName: "settings.glass.level"
        title: qsTrId("mac.settings.glass.level")
        detail: qsTrId("mac.settings.glass.level.detail")

        DSSegmentedPicker {
            objectName: "settings.glass.levelPicker"
            options: [{text: qsTrId("mac.glass.level.full"), value: LiveTranscriptPreferences.Full},
                {text: qsTrId("mac.glass.level.glass"), value: LiveTranscriptPreferences.Glass},
                {text: qsTrId("mac.glass.level.clearShort"), value: LiveTranscriptPreferences.Clear}]
            value: root.model.glassLevel
            onChosen: value => root.model.chooseGlassLevel(value)
        }
    }
    DSText {
        objectName: "settings.glass.reducedTransparency"
        visible: ViewAppearance.reduceTransparency
        width: root.width
        wrapMode: Text.Wrap
        text: qsTrId("mac.glass.systemReducedTransparency")
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    SettingRow {
        objectName: "settings.glass.fade"
        title: qsTrId("mac.glass.fade")
        detail: qsTrId("mac.settings.glass.fade.detail")

        DSToggle {
            objectName: "settings.glass.fadeToggle"
            checked: root.preferences.fadeOnHover
            Accessible.name: qsTrId("mac.glass.fade")
            onToggled: root.preferences.fadeOnHover = checked
        }
    }
    SettingRow {
        objectName: "settings.glass.share"
        title: qsTrId("mac.settings.glass.share")
        detail: qsTrId("mac.settings.glass.share.detail")

        DSToggle {
            objectName: "settings.glass.shareToggle"
            enabled: root.model.sharingExclusionAvailable
            checked: root.model.sharingExclusionAvailable && root.preferences.excludeFromScreenSharing
            Accessible.name: qsTrId("mac.settings.glass.share")
            onToggled: root.preferences.excludeFromScreenSharing = checked
        }
    }
    SettingRow {
        objectName: "settings.glass.visibilityShortcut"
        title: qsTrId("mac.settings.shortcutPanelVisibility")
        detail: qsTrId("mac.settings.glass.hide.detail")

        DSShortcutChip {
            objectName: "settings.glass.visibilityChip"
            text: root.model.visibilityShortcut
        }
    }
    SettingRow {
        objectName: "settings.glass.clickThroughShortcut"
        title: qsTrId("mac.settings.shortcutClickThrough")
        detail: qsTrId("mac.settings.glass.clickThrough.detail")

        DSShortcutChip {
            objectName: "settings.glass.clickThroughChip"
            text: root.model.clickThroughShortcut
        }
    }
    DSText {
        objectName: "settings.glass.note"
        width: root.width
        wrapMode: Text.Wrap
        text: qsTrId("mac.settings.glass.note")
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
}
