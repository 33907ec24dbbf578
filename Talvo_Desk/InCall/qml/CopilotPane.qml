pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The coach pane of the expanded strip, top to bottom: the status row, the
// linked deal, the call's stage and objectives, a just-resolved objection,
// a waiting card, the card area (objection, checklist, suggestion), then
// the refresh row, the ask pane and how it works. Blocks that do not apply
// take no room; cards come and go with a fade.
Column {
    id: root

    required property CopilotStripModel strip
    readonly property CopilotPaneModel model: root.strip.paneContent

    spacing: Spacing.sm
    add: AppearTransition {
        reduceMotion: root.ViewAppearance.reduceMotion
    }

    // ---- the status row
    Item {
        objectName: "pane.statusRow"
        width: root.width
        height: Math.max(statusMessage.implicitHeight, retry.visible ? retry.implicitHeight : 0)
        visible: root.model.showsStatusRow
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.modeMessage

        CopilotStatusIcon {
            y: 2
            model: root.strip
        }
        DSText {
            id: statusMessage

            objectName: "pane.statusMessage"
            x: SymbolSize.md + Spacing.xs
            width: root.width - statusMessage.x - Spacing.xs - (retry.visible ? retry.width : 0)
            text: root.model.modeMessage
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        DSButton {
            id: retry

            objectName: "pane.retry"
            x: root.width - width
            visible: root.model.showsRetry
            kind: DS.Secondary
            symbol: "arrow.clockwise"
            text: qsTrId("mac.copilot.action.retry")
            enabled: root.model.retryEnabled
            onClicked: root.model.retry()
        }
    }

    // ---- the deal line
    Item {
        objectName: "pane.dealLine"
        width: root.width
        height: Math.max(ButtonHeight.compact, dealButton.implicitHeight)
        visible: root.model.showsDealLine
        Accessible.role: Accessible.Grouping
        Accessible.name: root.model.dealText

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "briefcase"
            size: SymbolSize.sm
            color: ViewAppearance.palette.color(AppPalette.secondary)
            Accessible.ignored: true
        }
        DSText {
            objectName: "pane.dealText"
            x: SymbolSize.sm + Spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - SymbolSize.sm - 2 * Spacing.xs - dealButton.width
            text: root.model.dealText
            elide: Text.ElideRight
            color: ViewAppearance.palette.color(root.model.isDealLinked ? AppPalette.primary : AppPalette.secondary)
        }
        DSIconButton {
            id: dealButton

            objectName: "pane.dealButton"
            x: root.width - width
            anchors.verticalCenter: parent.verticalCenter
            label: root.model.dealButtonText
            help: qsTrId("mac.copilot.deal.help")
            onClicked: root.model.linkDeal()
        }
    }

    // ---- the call preparation
    DSOptional {
        value: root.model.showsStagePicker ? root.model.stage : null
        delegate: CallStagePicker {
            objectName: "pane.stagePicker"
            width: root.width
            model: root.model.stage
        }
    }
    DSOptional {
        value: root.model.showsStageCards ? root.model.stage : null
        delegate: CallStageCard {
            objectName: "pane.stageCard"
            width: root.width
            model: root.model.stage
        }
    }
    DSOptional {
        value: root.model.showsStageCards ? root.model.stage : null
        delegate: CallObjectivesCard {
            objectName: "pane.objectives"
            width: root.width
            model: root.model.objectives
        }
    }

    // ---- the resolved notice and the waiting card
    Row {
        objectName: "pane.resolved"
        visible: root.model.resolvedText.length > 0
        spacing: 5

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "checkmark.circle"
            size: SymbolSize.sm
            color: ViewAppearance.palette.color(AppPalette.successInk)
        }
        DSText {
            text: root.model.resolvedText
            color: ViewAppearance.palette.color(AppPalette.successInk)
        }
    }
    Row {
        objectName: "pane.queued"
        visible: root.model.showsQueued
        spacing: 5

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "ellipsis.bubble"
            size: SymbolSize.sm
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        DSText {
            text: qsTrId("mac.copilot.line.queued")
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }

    // ---- the card area
    DSOptional {
        value: root.model.showsObjectionCard ? root.strip.objections.objectionId : null
        delegate: CopilotObjectionCard {
            objectName: "pane.objectionCard"
            width: root.width
            cards: root.strip.objections
        }
    }
    CopilotChecklist {
        objectName: "pane.checklist"
        width: root.width
        visible: root.model.showsChecklist
        model: root.model.checklist
    }
    DSOptional {
        value: root.model.showsSuggestion ? root.model.suggestionId : null
        delegate: CardSurface {
            objectName: "pane.suggestion"
            width: root.width
            padding: Spacing.sm
            cornerRadius: CornerRadius.md
            tint: AppPalette.accent
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("mac.copilot.suggestion.a11y")

            Column {
                id: suggestion

                spacing: Spacing.inlineGap

                Eyebrow {
                    objectName: "pane.suggestion.eyebrow"
                    text: root.model.suggestionEyebrow
                    tint: AppPalette.accent
                }
                SelectableText {
                    objectName: "pane.suggestion.question"
                    width: suggestion.width
                    text: root.model.suggestionQuestion
                    font: DS.fonts.calloutStrong
                }
                CopilotWhyDisclosure {
                    objectName: "pane.suggestion.why"
                    width: suggestion.width
                    visible: root.model.suggestionReason.length > 0
                    text: root.model.suggestionReason
                }
                Row {
                    topPadding: Spacing.xxs
                    spacing: Spacing.xs

                    DSButton {
                        objectName: "pane.suggestion.asked"
                        kind: DS.Primary
                        symbol: "checkmark"
                        text: qsTrId("mac.copilot.action.asked")
                        onClicked: root.model.markAsked()
                    }
                    DSButton {
                        objectName: "pane.suggestion.notNow"
                        kind: DS.Secondary
                        text: qsTrId("mac.copilot.action.notNow")
                        onClicked: root.model.notNow()
                    }
                }
                DSIconButton {
                    objectName: "pane.suggestion.rephrase"
                    visible: root.model.showsRephrase
                    symbol: "wand.and.stars"
                    label: qsTrId("mac.copilot.action.rephrase")
                    help: qsTrId("mac.copilot.action.rephrase.help")
                    enabled: root.model.rephraseEnabled
                    onClicked: root.model.rephrase()
                }
            }
        }
    }

    // ---- the refresh row, the ask pane and how it works
    CopilotAskPane {
        width: root.width
        model: root.model.ask
    }
}
