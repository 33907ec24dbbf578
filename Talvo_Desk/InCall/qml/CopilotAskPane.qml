pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The foot of the coach pane: the refresh row (fresh suggestions, the
// updating spinner, silence for the call), the ask pane (three preset
// questions and the answer, its placeholder or a hint, failure or
// rate-limit line, with deepen for a playbook answer) and how it works.
Column {
    id: root

    required property CopilotAskModel model

    spacing: Spacing.sm

    // ---- the refresh row
    Item {
        objectName: "ask.refreshRow"
        width: root.width
        height: Math.max(refresh.implicitHeight, silence.implicitHeight)

        Row {
            spacing: Spacing.xs

            DSIconButton {
                id: refresh

                objectName: "ask.refresh"
                symbol: "arrow.triangle.2.circlepath"
                label: qsTrId("mac.copilot.action.refresh")
                enabled: root.model.refreshEnabled
                onClicked: root.model.refresh()
            }
            Symbol {
                objectName: "ask.updating"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.isUpdating
                symbol: "arrow.triangle.2.circlepath"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.secondary)
                Accessible.role: Accessible.Indicator
                Accessible.name: qsTrId("mac.copilot.updating")

                RotationAnimation on rotation {
                    running: root.model.isUpdating && !root.ViewAppearance.reduceMotion
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
        }
        DSIconButton {
            id: silence

            objectName: "ask.silence"
            x: parent.width - width
            ink: AppPalette.secondary
            label: root.model.silenceText
            enabled: root.model.silenceEnabled
            onClicked: root.model.toggleSilence()
        }
    }

    // ---- the ask pane
    Column {
        width: root.width
        spacing: Spacing.xs

        Eyebrow {
            text: qsTrId("mac.copilot.ask.eyebrow")
            tint: AppPalette.accent
        }
        Flow {
            width: root.width
            spacing: Spacing.inlineGap

            Repeater {
                model: root.model.chips
                delegate: PressableButton {
                    id: chip

                    required property var modelData
                    required property int index

                    objectName: "ask.chip." + chip.index
                    focusRingRadius: chip.height / 2
                    height: Math.max(ButtonHeight.compact, chipLabel.implicitHeight + 2 * Spacing.xxs)
                    width: chipLabel.implicitWidth + 2 * Spacing.xs
                    enabled: chip.modelData.enabled
                    Accessible.role: Accessible.Button
                    Accessible.name: chip.modelData.label
                    Accessible.selected: chip.modelData.selected
                    onClicked: root.model.askChip(chip.index)

                    RoundedShape {
                        capsule: true
                        color: ViewAppearance.palette.color(chip.modelData.selected
                                                            ? AppPalette.activeFill
                                                            : AppPalette.hoverFill)
                        borderWidth: 1
                        borderColor: ViewAppearance.palette.color(chip.modelData.selected
                                                                  ? AppPalette.withOpacity(AppPalette.accent, 0.4)
                                                                  : AppPalette.divider)

                        DSText {
                            id: chipLabel

                            anchors.centerIn: parent
                            text: chip.modelData.label
                            color: ViewAppearance.palette.color(chip.modelData.selected
                                                                ? AppPalette.accentInk
                                                                : chip.enabled ? AppPalette.primary
                                                                               : AppPalette.secondary)
                        }
                    }
                }
            }
        }

        // The status region: the first state that holds.
        TextSkeleton {
            objectName: "ask.loading"
            width: root.width
            visible: root.model.status === CopilotAskModel.Loading
            lines: 2
            shimmering: true
            Accessible.name: qsTrId("mac.copilot.ask.loading")
        }
        Column {
            objectName: "ask.answer"
            width: root.width
            visible: root.model.status === CopilotAskModel.Answer
            spacing: Spacing.inlineGap
            Accessible.role: Accessible.Grouping
            Accessible.name: root.model.answerText

            SelectableText {
                objectName: "ask.answerText"
                width: root.width
                text: root.model.answerText
            }
            Repeater {
                model: root.model.bullets
                delegate: BulletLabel {
                    required property string modelData

                    width: root.width
                    text: modelData
                }
            }
            Item {
                width: root.width
                height: Math.max(source.implicitHeight, deepen.visible ? deepen.implicitHeight : 0)

                DSText {
                    id: source

                    objectName: "ask.source"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.sourceText
                    font: DS.fonts.captionStrong
                    color: ViewAppearance.palette.color(AppPalette.tertiary)
                }
                DSIconButton {
                    id: deepen

                    objectName: "ask.deepen"
                    x: parent.width - width
                    visible: root.model.showsDeepen
                    label: qsTrId("mac.copilot.ask.deepen")
                    help: qsTrId("mac.copilot.ask.deepen.help")
                    enabled: root.model.deepenEnabled
                    onClicked: root.model.deepen()
                }
            }
        }
        DSText {
            objectName: "ask.status"
            width: root.width
            visible: root.model.status !== CopilotAskModel.Loading && root.model.status !== CopilotAskModel.Answer
            text: root.model.statusText
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }

    // ---- how it works
    Column {
        width: root.width
        spacing: Spacing.xxs

        Row {
            width: root.width
            spacing: Spacing.inlineGap

            Symbol {
                y: 2
                symbol: "lock.fill"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.tertiary)
                Accessible.ignored: true
            }
            DSText {
                objectName: "ask.privacy"
                width: root.width - SymbolSize.xs - Spacing.inlineGap
                text: qsTrId("mac.copilot.privacy")
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        DSIconButton {
            objectName: "ask.howToggle"
            label: root.model.isShowingHow ? qsTrId("mac.copilot.action.hideHow")
                                           : qsTrId("mac.copilot.action.howItWorks")
            onClicked: root.model.toggleHow()
        }
        DSText {
            objectName: "ask.howText"
            width: root.width
            visible: root.model.isShowingHow
            text: qsTrId("mac.copilot.how")
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }
}
