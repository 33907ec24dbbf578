pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// A confirmed objection without a playbook card, in the coach pane: the
// quote, the service's suggested response, its steps behind the
// why-disclosure, and the shared action row.
CardSurface {
    id: root

    required property CopilotObjectionCards cards

    padding: Spacing.sm
    cornerRadius: CornerRadius.md
    tint: AppPalette.accent
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.objection.a11y")

    Column {
        id: card

        spacing: Spacing.inlineGap

        Eyebrow {
            objectName: "copilot.objection.eyebrow"
            text: root.cards.eyebrow
            tint: AppPalette.accent
        }
        SelectableText {
            objectName: "copilot.objection.quote"
            width: card.width
            visible: root.cards.quoteText.length > 0
            text: root.cards.quoteText
            font.family: DS.fonts.body.family
            font.pixelSize: DS.fonts.body.pixelSize
            font.italic: true
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Column {
            width: card.width
            spacing: Spacing.tightGap
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTrId("mac.copilot.youCouldAsk") + " " + root.cards.response

            DSText {
                text: qsTrId("mac.copilot.youCouldAsk")
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            SelectableText {
                objectName: "copilot.objection.response"
                width: card.width
                text: root.cards.response
                font: DS.fonts.calloutStrong
            }
        }
        CopilotWhyDisclosure {
            objectName: "copilot.objection.why"
            width: card.width
            visible: root.cards.steps.length > 0
            lines: root.cards.steps
        }
        CopilotObjectionActions {
            objectName: "copilot.objection.actions"
            width: card.width
            cards: root.cards
        }
    }
}
