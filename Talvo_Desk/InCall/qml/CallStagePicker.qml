pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// Which stage the call is about, asked inline in the pane: the reason, one
// row per stage with the current and the recommended badges and, under the
// resolution's own choice, its focus; and a way to decide later.
CardSurface {
    id: root

    required property CallStageModel model

    padding: Spacing.sm
    cornerRadius: CornerRadius.md
    tint: AppPalette.accent
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.stage.ask.a11y")

    Column {
        id: card

        spacing: Spacing.xs

        DSText {
            width: card.width
            text: qsTrId("mac.copilot.stage.ask.title")
            font: DS.fonts.calloutStrong
            wrapMode: Text.Wrap
        }
        DSText {
            objectName: "picker.reason"
            width: card.width
            text: root.model.pickerReason
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Column {
            width: card.width
            topPadding: Spacing.xxs
            spacing: Spacing.xxs

            Repeater {
                model: root.model.stages
                delegate: PressableChoice {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "picker.row." + row.index
                    focusRingRadius: CornerRadius.sm
                    width: card.width
                    height: Math.max(ButtonHeight.hitArea, rowContent.implicitHeight + 2 * Spacing.inlineGap)
                    checked: row.modelData.selected
                    Accessible.name: row.modelData.accessibleName
                    onClicked: root.model.pickRow(row.modelData.key)

                    RoundedShape {
                        radius: CornerRadius.sm
                        color: ViewAppearance.palette.color(row.modelData.selected
                                                            ? AppPalette.accentTint
                                                            : AppPalette.cardFill)

                        Row {
                            id: rowContent

                            x: Spacing.xs
                            y: Math.max(Spacing.inlineGap, (row.height - rowContent.implicitHeight) / 2)
                            width: parent.width - 2 * Spacing.xs
                            spacing: Spacing.xs

                            // The radio mark: filled for the selected stage, an empty ring otherwise.
                            Item {
                                y: 2
                                width: 16
                                height: 16
                                Accessible.ignored: true

                                Symbol {
                                    anchors.centerIn: parent
                                    visible: row.modelData.selected
                                    symbol: "largecircle.fill.circle"
                                    size: SymbolSize.sm
                                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                                }
                                Rectangle {
                                    anchors.centerIn: parent
                                    visible: !row.modelData.selected
                                    width: 12
                                    height: 12
                                    radius: width / 2
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: ViewAppearance.palette.color(AppPalette.secondary)
                                }
                            }
                            Column {
                                width: rowContent.width - 16 - Spacing.xs
                                spacing: Spacing.tightGap

                                Row {
                                    spacing: Spacing.inlineGap

                                    DSText {
                                        objectName: "picker.row." + row.index + ".label"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: row.modelData.label
                                        font: DS.fonts.bodyStrong
                                    }
                                    CopilotBadge {
                                        objectName: "picker.row." + row.index + ".current"
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: row.modelData.current
                                        text: qsTrId("mac.copilot.stage.badge.current")
                                    }
                                    CopilotBadge {
                                        objectName: "picker.row." + row.index + ".recommended"
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: row.modelData.recommended
                                        strong: true
                                        text: qsTrId("mac.copilot.stage.badge.recommended")
                                    }
                                }
                                DSText {
                                    objectName: "picker.row." + row.index + ".focus"
                                    width: parent.width
                                    visible: row.modelData.focus.length > 0
                                    text: row.modelData.focus
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: ViewAppearance.palette.color(AppPalette.secondary)
                                }
                            }
                        }
                    }
                }
            }
        }
        DSIconButton {
            objectName: "picker.decideLater"
            height: ButtonHeight.hitArea
            ink: AppPalette.secondary
            label: qsTrId("mac.copilot.stage.decideLater")
            help: root.model.decideLaterHelp
            onClicked: root.model.decideLater()
        }
    }
}
