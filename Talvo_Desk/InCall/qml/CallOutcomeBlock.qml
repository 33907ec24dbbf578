pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// After a call: the call's stage, each objective with how it went and its
// evidence, and the proposal to move the CRM deal to the suggested stage
// (or the line that says it was moved). Hosts give it its width.
RoundedShape {
    id: root

    required property CallOutcomeModel model

    objectName: "outcome.card"
    // Shown and gone with a fade, and a slight scale unless motion is reduced.
    visible: root.opacity > 0
    implicitHeight: root.model.isShown ? content.height + 2 * Spacing.sm : 0
    scale: root.model.isShown || root.ViewAppearance.reduceMotion ? 1 : 0.98
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(AppPalette.cardFill)
    borderWidth: 1
    borderColor: ViewAppearance.palette.color(AppPalette.hairline)
    opacity: root.model.isShown ? 1 : 0
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.outcome.title")

    Behavior on opacity {
        NumberAnimation {
            duration: 180
            easing.type: Easing.OutCubic
        }
    }
    Behavior on scale {
        enabled: !root.ViewAppearance.reduceMotion
        NumberAnimation {
            duration: 180
            easing.type: Easing.OutCubic
        }
    }

    Column {
        id: content

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        spacing: Spacing.blockGap

        Row {
            objectName: "outcome.header"
            spacing: Spacing.inlineGap
            visible: root.model.showsHeader

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "target"
                size: SymbolSize.md
                color: ViewAppearance.palette.color(AppPalette.accentInk)
            }
            DSText {
                text: qsTrId("mac.copilot.outcome.title")
                font.family: DS.fonts.callout.family
                font.pixelSize: DS.fonts.callout.pixelSize
                font.weight: Font.DemiBold
                color: ViewAppearance.palette.color(AppPalette.accentInk)
            }
        }
        DSText {
            objectName: "outcome.stage"
            width: content.width
            visible: root.model.stageText.length > 0
            text: root.model.stageText
            textFormat: Text.PlainText
            font: DS.fonts.body
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Column {
            objectName: "outcome.objectives"
            width: content.width
            spacing: Spacing.xs
            visible: root.model.objectives.length > 0

            Repeater {
                model: root.model.objectives
                delegate: Row {
                    id: objective

                    required property var modelData
                    required property int index

                    objectName: "outcome.objective." + objective.index
                    width: content.width
                    spacing: Spacing.xs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: objective.modelData.text + ", " + objective.modelData.statusLabel

                    readonly property paletteColor tint: objective.modelData.status === CallOutcomeModel.Met
                                                         ? AppPalette.success
                                                         : objective.modelData.status === CallOutcomeModel.Open
                                                           ? AppPalette.warning : AppPalette.secondary

                    Item {
                        width: SymbolSize.md
                        height: 16

                        Symbol {
                            y: 2
                            symbol: objective.modelData.symbol
                            size: SymbolSize.sm
                            color: ViewAppearance.palette.color(objective.tint)
                            Accessible.ignored: true
                        }
                    }
                    Column {
                        width: objective.width - SymbolSize.md - Spacing.xs
                        spacing: 1

                        Item {
                            width: parent.width
                            height: Math.max(objectiveText.height, statusLabel.height)

                            DSText {
                                id: objectiveText

                                width: parent.width - statusLabel.width - Spacing.xs
                                text: objective.modelData.text
                                textFormat: Text.PlainText
                                font: DS.fonts.body
                                wrapMode: Text.Wrap
                            }
                            DSText {
                                id: statusLabel

                                objectName: "outcome.status." + objective.index
                                anchors.right: parent.right
                                text: objective.modelData.statusLabel
                                font: DS.fonts.caption
                                color: ViewAppearance.palette.color(objective.tint)
                            }
                        }
                        DSText {
                            objectName: "outcome.evidence." + objective.index
                            width: parent.width
                            visible: objective.modelData.evidence.length > 0
                            text: objective.modelData.evidence
                            textFormat: Text.PlainText
                            font.family: DS.fonts.body.family
                            font.pixelSize: DS.fonts.body.pixelSize
                            font.italic: true
                            wrapMode: Text.Wrap
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                }
            }
            DSText {
                objectName: "outcome.footnote"
                width: content.width
                visible: root.model.footnote.length > 0
                text: root.model.footnote
                font: DS.fonts.caption
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        Row {
            objectName: "outcome.moved"
            spacing: Spacing.inlineGap
            visible: root.model.moveRow === CallOutcomeModel.MovedRow

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "checkmark.circle"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(AppPalette.success)
            }
            DSText {
                text: root.model.movedText
                textFormat: Text.PlainText
                font: DS.fonts.body
                color: ViewAppearance.palette.color(AppPalette.success)
            }
        }
        Item {
            objectName: "outcome.proposal"
            width: content.width
            height: Math.max(proposalText.height, confirm.height)
            visible: root.model.moveRow === CallOutcomeModel.ProposalRow
            Accessible.role: Accessible.Grouping

            DSText {
                id: proposalText

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - confirm.width - decline.width - 24
                text: root.model.proposalText
                textFormat: Text.PlainText
                font.family: DS.fonts.body.family
                font.pixelSize: DS.fonts.body.pixelSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            DSButton {
                id: confirm

                objectName: "outcome.confirm"
                anchors.right: decline.left
                anchors.rightMargin: Spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                kind: DS.Primary
                minimumHeight: ButtonHeight.regular
                enabled: !root.model.isMoving
                text: qsTrId("mac.copilot.outcome.confirm")
                Accessible.name: qsTrId("mac.copilot.outcome.confirm")
                onClicked: root.model.confirmMove()
                // While the move runs a small turning arrow stands in for the label.
                contentItem: DSText {
                    text: confirm.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: confirm.look.font
                    color: root.model.isMoving ? "transparent" : ViewAppearance.palette.color(confirm.look.label)

                    Symbol {
                        objectName: "outcome.moving"
                        anchors.centerIn: parent
                        visible: root.model.isMoving
                        symbol: "arrow.clockwise"
                        size: SymbolSize.xs
                        color: ViewAppearance.palette.color(confirm.look.label)

                        RotationAnimator on rotation {
                            running: root.model.isMoving && !root.ViewAppearance.reduceMotion
                            from: 0
                            to: 360
                            duration: 900
                            loops: Animation.Infinite
                        }
                    }
                }
            }
            DSButton {
                id: decline

                objectName: "outcome.decline"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                kind: DS.Secondary
                minimumHeight: ButtonHeight.regular
                enabled: !root.model.isMoving
                text: qsTrId("mac.copilot.action.notNow")
                onClicked: root.model.decline()
            }
        }
        Callout {
            objectName: "outcome.error"
            width: content.width
            visible: root.model.moveError.length > 0
            text: root.model.moveError
            tone: DS.Error
        }
    }
}
