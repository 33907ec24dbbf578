pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The content of a delivered meeting's AI notes card: the header with the
// translation's badge and the refresh, the summary (or the note still being
// written), the note template's sections, the next steps and the internal
// work with its send button or the time it was sent, and what the send came
// to. Hosts give it its width and the card around it.
Column {
    id: root

    required property ReviewSectionsModel model

    spacing: Spacing.md

    Item {
        objectName: "review.ai.header"
        width: root.width
        // The refresh button's square may stand out of the line; its symbol does not.
        height: Math.max(headerLead.implicitHeight, refresh.symbolSize)

        Row {
            id: headerLead

            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.xxs

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "sparkles"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.accent)
                Accessible.ignored: true
            }
            Eyebrow {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("mac.common.aiNotes")
                tint: AppPalette.secondary
                Accessible.role: Accessible.Heading
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.xs

            StatusCapsule {
                objectName: "review.ai.translationBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.model.translationBadge.length > 0
                text: root.model.translationBadge
                icon: "character.bubble"
                tint: AppPalette.secondary
            }
            DSIconButton {
                id: refresh

                objectName: "review.ai.refresh"
                anchors.verticalCenter: parent.verticalCenter
                side: 24
                focusRingRadius: CornerRadius.sm
                hoverFill: AppPalette.clear
                symbol: "arrow.clockwise"
                symbolSize: SymbolSize.sm
                ink: AppPalette.secondary
                help: qsTrId("mac.detail.refreshFromCrm")
                onClicked: root.model.refreshFromCrm()
            }
        }
    }

    // ---- summary
    Column {
        objectName: "review.ai.summary"
        width: root.width
        spacing: Spacing.xs

        DSText {
            text: qsTrId("mac.common.summary")
            font: DS.fonts.headline
            Accessible.role: Accessible.Heading
        }
        SelectableText {
            objectName: "review.ai.summaryText"
            width: root.width
            visible: root.model.hasSummary
            text: root.model.summaryText
            font: DS.fonts.callout
        }
        DSText {
            objectName: "review.ai.processing"
            width: root.width
            visible: !root.model.hasSummary
            wrapMode: Text.Wrap
            text: qsTrId("mac.detail.processing")
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        TextSkeleton {
            width: root.width
            visible: !root.model.hasSummary
            lines: 3
            shimmering: visible
        }
    }

    // ---- the note template's sections
    Column {
        objectName: "review.ai.sections"
        width: root.width
        spacing: Spacing.xs
        visible: root.model.sections.length > 0

        Repeater {
            model: root.model.sections

            delegate: VeiledSection {
                id: section

                required property var modelData
                required property int index

                objectName: "review.ai.section." + index
                width: root.width
                title: modelData.title
                tint: AppPalette.secondary

                Column {
                    width: parent.width
                    spacing: Spacing.inlineGap

                    DSText {
                        objectName: "review.ai.section." + section.index + ".notDiscussed"
                        visible: section.modelData.notDiscussed
                        text: qsTrId("mac.common.notDiscussed")
                        font: DS.fonts.callout
                        color: ViewAppearance.palette.color(AppPalette.tertiary)
                    }
                    SelectableText {
                        objectName: "review.ai.section." + section.index + ".text"
                        width: parent.width
                        visible: section.modelData.text.length > 0
                        text: section.modelData.text
                        font: DS.fonts.callout
                    }
                    Repeater {
                        model: section.modelData.bullets

                        delegate: BulletLabel {
                            required property string modelData

                            width: parent ? parent.width : 0
                            text: modelData
                            font: DS.fonts.callout
                        }
                    }
                }
            }
        }
    }

    // ---- next steps
    Column {
        objectName: "review.ai.nextSteps"
        width: root.width
        spacing: Spacing.xs
        visible: root.model.nextSteps.length > 0

        Eyebrow {
            text: qsTrId("mac.common.nextSteps")
            tint: AppPalette.secondary
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.model.nextSteps

            delegate: BulletLabel {
                required property string modelData

                width: root.width
                text: modelData
                font: DS.fonts.callout
            }
        }
    }

    // ---- internal work
    Column {
        objectName: "review.ai.internalWork"
        width: root.width
        spacing: Spacing.xs
        visible: root.model.internalItems.length > 0

        Eyebrow {
            text: qsTrId("mac.common.internalWork")
            tint: AppPalette.secondary
            Accessible.role: Accessible.Heading
        }
        DSText {
            width: root.width
            wrapMode: Text.Wrap
            text: qsTrId("mac.detail.internalWorkNote")
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Repeater {
            model: root.model.internalItems

            delegate: RailCard {
                id: item

                required property var modelData
                required property int index

                objectName: "review.ai.internal." + index
                width: root.width
                title: modelData.kindLabel
                icon: modelData.symbol
                tint: modelData.tint

                Column {
                    width: parent.width
                    spacing: Spacing.xxs

                    SelectableText {
                        width: parent.width
                        text: item.modelData.title
                        font: DS.fonts.callout
                    }
                    DSText {
                        objectName: "review.ai.internal." + item.index + ".due"
                        width: parent.width
                        visible: item.modelData.dueLine.length > 0
                        wrapMode: Text.Wrap
                        text: item.modelData.dueLine
                        font: DS.fonts.mono
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
            }
        }
        Item {
            width: root.width
            height: Spacing.xxs
        }
        DSButton {
            id: send

            objectName: "review.ai.sendInternal"
            visible: !root.model.internalWorkSent
            enabled: root.model.canSendInternalWork
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.detail.sendToVorm")
            onClicked: root.model.sendInternalWork()

            contentItem: Row {
                spacing: Spacing.inlineGap

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.turn.up.right"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(send.look.label)
                    Accessible.ignored: true
                }
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: send.text
                    font: send.look.font
                    color: ViewAppearance.palette.color(send.look.label)
                }
            }
        }
        // What the send came to, below the button the user pressed.
        Callout {
            objectName: "review.ai.sendFeedback"
            width: root.width
            visible: root.model.hasFeedback
            text: root.model.feedbackText
            tone: root.model.feedbackTone
        }
        Row {
            objectName: "review.ai.sent"
            visible: root.model.internalWorkSent
            spacing: Spacing.inlineGap

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "checkmark.circle.fill"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(AppPalette.success)
                Accessible.ignored: true
            }
            DSText {
                objectName: "review.ai.sentLine"
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.sentLine
                font: DS.fonts.body
                color: ViewAppearance.palette.color(AppPalette.successInk)
            }
        }
    }
}
