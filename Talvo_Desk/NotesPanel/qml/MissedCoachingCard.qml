pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// What the coach saw missing in the call: why it did not judge it, a call
// coached on one track, the topics left open, the objections heard, and
// the next step with the way to prepare the follow-up.
RoundedShape {
    id: root

    required property MissedCoachingCardModel model

    implicitHeight: column.implicitHeight + 2 * Spacing.sm
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(AppPalette.cardFill)
    borderWidth: 1
    borderColor: ViewAppearance.palette.color(AppPalette.hairline)
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.missed.title")

    Column {
        id: column

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        spacing: Spacing.blockGap

        Row {
            objectName: "missed.heading"
            spacing: Spacing.inlineGap

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "sparkles"
                size: SymbolSize.md
                color: ViewAppearance.palette.color(AppPalette.accentInk)
                Accessible.ignored: true
            }
            DSText {
                text: qsTrId("mac.copilot.missed.title")
                font: DS.fonts.calloutStrong
                color: ViewAppearance.palette.color(AppPalette.accentInk)
            }
        }
        Callout {
            objectName: "missed.notEvaluated"
            width: column.width
            visible: root.model.notEvaluatedTone >= 0
            text: root.model.notEvaluatedText
            tone: Math.max(0, root.model.notEvaluatedTone)
        }
        Callout {
            objectName: "missed.singleTrack"
            width: column.width
            visible: root.model.showsSingleTrackNotice
            text: qsTrId("mac.copilot.missed.singleTrack")
            tone: DS.Warning
        }
        // The topics left open, as the coach listed them during the call.
        CopilotChecklist {
            objectName: "missed.items"
            width: column.width
            visible: root.model.missedChecklist.rows.length > 0
            model: root.model.missedChecklist
        }
        Row {
            objectName: "missed.objections"
            width: column.width
            spacing: Spacing.inlineGap
            visible: root.model.objectionsText.length > 0

            Symbol {
                symbol: "exclamationmark.bubble"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(AppPalette.secondary)
                Accessible.ignored: true
            }
            DSText {
                width: column.width - SymbolSize.sm - Spacing.inlineGap
                text: root.model.objectionsText
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        Item {
            objectName: "missed.followUp"
            width: column.width
            height: Math.max(nextColumn.implicitHeight, followUp.implicitHeight)
            visible: root.model.missedNextText.length > 0

            Column {
                id: nextColumn

                width: parent.width - followUp.width - Spacing.sm
                spacing: Spacing.tightGap

                DSText {
                    objectName: "missed.next"
                    width: parent.width
                    text: root.model.missedNextText
                    font: DS.fonts.bodyStrong
                    wrapMode: Text.Wrap
                }
                DSText {
                    objectName: "missed.detail"
                    width: parent.width
                    text: root.model.missedDetailText
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            DSButton {
                id: followUp

                objectName: "missed.prepareFollowUp"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                kind: DS.Secondary
                minimumHeight: ButtonHeight.regular
                text: qsTrId("mac.copilot.missed.prepareFollowUp")
                onClicked: root.model.prepareFollowUp()

                HoverHandler {
                    id: followUpHover
                }
                DSToolTip {
                    text: root.model.followUpHelp
                    hovering: followUpHover.hovered
                }
            }
        }
    }
}
