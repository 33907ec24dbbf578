pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The strip's objection section: the provisional card of a suspected
// objection, then the playbook card of a confirmed one. A different
// objection brings a new card.
Column {
    id: root

    required property CopilotObjectionCards cards

    spacing: Spacing.xs
    add: AppearTransition {
        reduceMotion: root.ViewAppearance.reduceMotion
    }

    CardSurface {
        id: provisional

        objectName: "copilot.provisional"
        width: root.width
        visible: root.cards.showsProvisional
        padding: Spacing.blockGap
        cornerRadius: CornerRadius.md
        tint: AppPalette.accent
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTrId("mac.copilot.objection.provisional.a11y")

        Item {
            implicitHeight: Math.max(provisionalText.implicitHeight, 24)

            Column {
                id: provisionalText

                width: parent.width - 28
                spacing: Spacing.tightGap

                DSText {
                    objectName: "copilot.provisional.title"
                    width: parent.width
                    text: root.cards.provisionalTitle
                    font: DS.fonts.bodyStrong
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                    wrapMode: Text.Wrap
                }
                SelectableText {
                    objectName: "copilot.provisional.question"
                    width: parent.width
                    text: root.cards.provisionalQuestion
                    font: DS.fonts.calloutStrong
                }
            }
            DSIconButton {
                objectName: "copilot.provisional.close"
                x: parent.width - width
                side: 24
                symbol: "xmark"
                ink: AppPalette.secondary
                symbolSize: DS.fonts.captionStrong.pixelSize
                help: qsTrId("mac.copilot.action.notNow.help")
                accessibleName: qsTrId("mac.copilot.action.notNow")
                onClicked: root.cards.dismissProvisional()
            }
        }
    }

    DSOptional {
        // Rebuilt for each new objection.
        value: root.cards.showsPlaybookCard ? root.cards.objectionId : null
        delegate: CardSurface {
            objectName: "copilot.playbook"
            width: root.width
            padding: Spacing.sm
            cornerRadius: CornerRadius.md
            tint: AppPalette.accent
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("mac.copilot.objection.a11y")

            Column {
                id: playbook

                spacing: Spacing.inlineGap

                Eyebrow {
                    objectName: "copilot.playbook.eyebrow"
                    text: root.cards.eyebrow
                    tint: AppPalette.accent
                }
                Row {
                    objectName: "copilot.playbook.badge"
                    visible: root.cards.badgeText.length > 0
                    spacing: 5

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: root.cards.badgeSymbol.length > 0 ? root.cards.badgeSymbol : "checkmark.seal"
                        size: SymbolSize.sm
                        color: ViewAppearance.palette.color(AppPalette.accentInk)
                    }
                    DSText {
                        objectName: "copilot.playbook.badgeText"
                        text: root.cards.badgeText
                        font: DS.fonts.bodyStrong
                        color: ViewAppearance.palette.color(AppPalette.accentInk)
                    }
                }
                SelectableText {
                    objectName: "copilot.playbook.quote"
                    width: playbook.width
                    visible: root.cards.quoteText.length > 0
                    text: root.cards.quoteText
                    font.family: DS.fonts.body.family
                    font.pixelSize: DS.fonts.body.pixelSize
                    font.italic: true
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                Column {
                    width: playbook.width
                    spacing: Spacing.inlineGap

                    Repeater {
                        model: root.cards.sections
                        delegate: Row {
                            id: section

                            required property var modelData
                            required property int index

                            objectName: "copilot.playbook.section." + section.index
                            width: playbook.width
                            spacing: Spacing.xs
                            Accessible.role: Accessible.StaticText
                            Accessible.name: section.modelData.title + ": " + section.modelData.text

                            DSText {
                                id: sectionTitle

                                width: 78
                                text: section.modelData.title
                                font: DS.fonts.captionStrong
                                wrapMode: Text.Wrap
                                color: ViewAppearance.palette.color(section.modelData.key === "question"
                                                                    ? AppPalette.accentInk : AppPalette.secondary)
                            }
                            SelectableText {
                                objectName: "copilot.playbook.section." + section.index + ".text"
                                width: section.width - sectionTitle.width - Spacing.xs
                                text: section.modelData.text
                                font: section.modelData.key === "question" ? DS.fonts.calloutStrong : DS.fonts.body
                                color: ViewAppearance.palette.color(section.modelData.key === "avoid"
                                                                    ? AppPalette.secondary : AppPalette.primary)
                            }
                        }
                    }
                }
                CopilotObjectionActions {
                    objectName: "copilot.playbook.actions"
                    width: playbook.width
                    cards: root.cards
                }
            }
        }
    }
}
