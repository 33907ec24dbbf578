pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The call's objectives with the coach's status and evidence for each, the
// seller's own marked as for today only; an inline field adds one (Return
// adds, Escape discards), up to five.
CardSurface {
    id: root

    required property CallObjectivesModel model

    padding: Spacing.sm
    cornerRadius: CornerRadius.md
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.objectives.a11y")

    Column {
        id: card

        spacing: Spacing.xs
        add: AppearTransition {
            reduceMotion: root.ViewAppearance.reduceMotion
        }

        Row {
            spacing: Spacing.xs

            Eyebrow {
                text: qsTrId("mac.copilot.objectives.eyebrow")
                tint: AppPalette.accent
            }
            DSText {
                objectName: "objectives.fromStage"
                visible: root.model.fromStageText.length > 0
                text: root.model.fromStageText
                font: DS.fonts.caption
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        DSText {
            objectName: "objectives.empty"
            width: card.width
            visible: root.model.showsEmpty
            text: qsTrId("mac.copilot.objectives.empty")
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Repeater {
            model: root.model.rows
            delegate: Item {
                id: row

                required property var modelData
                required property int index

                objectName: "objectives.row." + row.index
                width: card.width
                height: Math.max(ButtonHeight.compact, rowText.implicitHeight)
                Accessible.role: Accessible.Grouping
                Accessible.name: row.modelData.text

                Symbol {
                    y: 2
                    width: SymbolSize.md
                    symbol: row.modelData.symbol
                    size: SymbolSize.sm
                    color: ViewAppearance.palette.color(row.modelData.tint)
                    Accessible.ignored: true
                }
                Column {
                    id: rowText

                    x: SymbolSize.md + Spacing.xs
                    width: row.width - rowText.x - Spacing.xs - (today.visible ? today.width + Spacing.xs : 0) - remove.width
                    spacing: Spacing.tightGap

                    SelectableText {
                        objectName: "objectives.row." + row.index + ".text"
                        width: rowText.width
                        text: row.modelData.text
                    }
                    DSText {
                        objectName: "objectives.row." + row.index + ".status"
                        text: row.modelData.statusText
                        font: DS.fonts.caption
                        color: ViewAppearance.palette.color(row.modelData.tint)
                    }
                    DSText {
                        objectName: "objectives.row." + row.index + ".evidence"
                        width: rowText.width
                        visible: row.modelData.evidence.length > 0
                        text: row.modelData.evidence
                        font: DS.fonts.caption
                        wrapMode: Text.Wrap
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
                CopilotBadge {
                    id: today

                    objectName: "objectives.row." + row.index + ".today"
                    x: remove.x - width - Spacing.xs
                    visible: row.modelData.onlyToday
                    text: qsTrId("mac.copilot.objectives.onlyToday")
                }
                DSIconButton {
                    id: remove

                    objectName: "objectives.row." + row.index + ".remove"
                    x: row.width - width + 8
                    y: -8
                    side: ButtonHeight.hitArea
                    cornerRadius: CornerRadius.xs
                    symbol: "xmark"
                    ink: AppPalette.secondary
                    symbolSize: DS.fonts.captionStrong.pixelSize
                    help: qsTrId("mac.copilot.objectives.remove.help")
                    accessibleName: row.modelData.removeLabel
                    onClicked: root.model.remove(row.modelData.id)
                }
            }
        }

        // ---- the add area: the field, the add button or the limit
        Row {
            objectName: "objectives.field"
            width: card.width
            visible: root.model.addArea === CallObjectivesModel.Field
            spacing: Spacing.xs

            T.TextField {
                id: field

                objectName: "objectives.input"
                width: card.width - confirm.width - cancel.width - 2 * Spacing.xs
                height: ButtonHeight.compact
                leftPadding: Spacing.xs
                rightPadding: Spacing.xs
                verticalAlignment: TextInput.AlignVCenter
                text: root.model.draft
                font: DS.fonts.body
                color: ViewAppearance.palette.color(AppPalette.primary)
                placeholderText: qsTrId("mac.copilot.objectives.placeholder")
                placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
                focus: visible
                Accessible.name: qsTrId("mac.copilot.objectives.add")
                onTextEdited: root.model.draft = text
                onAccepted: root.model.commitDraft()
                Keys.onEscapePressed: root.model.cancelDraft()
                onVisibleChanged: {
                    if (visible)
                        forceActiveFocus();
                }

                background: RoundedShape {
                    radius: CornerRadius.xs
                    color: ViewAppearance.palette.color(AppPalette.controlBackground)
                    borderWidth: field.activeFocus ? 2 : 1
                    borderColor: ViewAppearance.palette.color(field.activeFocus
                                                              ? AppPalette.accent
                                                              : AppPalette.controlBorder)
                }
            }
            DSButton {
                id: confirm

                objectName: "objectives.confirm"
                kind: DS.Primary
                text: qsTrId("mac.copilot.objectives.confirm")
                enabled: root.model.canConfirm
                onClicked: root.model.commitDraft()
            }
            DSIconButton {
                id: cancel

                objectName: "objectives.cancel"
                anchors.verticalCenter: parent.verticalCenter
                ink: AppPalette.secondary
                label: qsTrId("mac.common.cancel")
                onClicked: root.model.cancelDraft()
            }
        }
        DSIconButton {
            objectName: "objectives.add"
            visible: root.model.addArea === CallObjectivesModel.AddButton
            symbol: "plus"
            label: qsTrId("mac.copilot.objectives.add")
            enabled: root.model.addEnabled
            onClicked: root.model.startAdding()
        }
        DSText {
            objectName: "objectives.limit"
            visible: root.model.addArea === CallObjectivesModel.Limit
            text: root.model.limitText
            font: DS.fonts.caption
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }
}
