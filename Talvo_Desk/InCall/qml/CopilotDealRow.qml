pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The deal the coach proposes for the call: the proposal with confirm,
// change and decline (or choose and decline among several), and the list of
// every candidate, a locked one shown but not pickable, ending with the
// hand-off to the deal search.
Column {
    id: root

    required property CopilotDealRowModel model

    spacing: Spacing.inlineGap
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.deal.a11y")
    add: AppearTransition {
        reduceMotion: root.ViewAppearance.reduceMotion
    }

    Row {
        id: proposalRow

        width: root.width
        spacing: Spacing.xs
        visible: root.model.proposal !== CopilotDealRowModel.NoProposal

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "briefcase"
            size: SymbolSize.sm
            color: ViewAppearance.palette.color(AppPalette.secondary)
            Accessible.ignored: true
        }
        DSText {
            objectName: "dealRow.title"
            anchors.verticalCenter: parent.verticalCenter
            width: proposalRow.width - SymbolSize.sm - controls.width - 2 * Spacing.xs
            text: root.model.proposalText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Row {
            id: controls

            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.xs

            DSButton {
                objectName: "dealRow.confirm"
                visible: root.model.proposal === CopilotDealRowModel.ProposeOne
                kind: DS.Primary
                text: qsTrId("mac.copilot.deal.confirm")
                onClicked: root.model.confirm()
            }
            DSButton {
                objectName: "dealRow.change"
                visible: root.model.proposal === CopilotDealRowModel.ProposeOne
                kind: DS.Secondary
                text: qsTrId("mac.copilot.deal.change")
                onClicked: root.model.toggleList()
            }
            DSButton {
                objectName: "dealRow.choose"
                visible: root.model.proposal === CopilotDealRowModel.ChooseAmong
                kind: DS.Secondary
                text: qsTrId("mac.copilot.deal.choose")
                onClicked: root.model.toggleList()
            }
            DSIconButton {
                objectName: "dealRow.decline"
                anchors.verticalCenter: parent.verticalCenter
                ink: AppPalette.secondary
                label: qsTrId("mac.copilot.deal.decline")
                onClicked: root.model.decline()
            }
        }
    }

    RoundedShape {
        objectName: "dealRow.list"
        width: root.width
        height: list.height + 2 * Spacing.xs
        visible: root.model.showsList
        radius: CornerRadius.sm
        color: ViewAppearance.palette.color(AppPalette.cardFill)

        Column {
            id: list

            x: Spacing.xs
            y: Spacing.xs
            width: parent.width - 2 * Spacing.xs
            spacing: Spacing.xxs

            Repeater {
                model: root.model.candidates
                delegate: PressableButton {
                    id: candidate

                    required property var modelData
                    required property int index

                    objectName: "dealRow.candidate." + candidate.index
                    width: list.width
                    height: Math.max(ButtonHeight.compact, candidateText.implicitHeight)
                    enabled: !candidate.modelData.locked
                    Accessible.role: Accessible.Button
                    Accessible.name: candidate.modelData.name
                    Accessible.description: candidate.modelData.detail
                    onClicked: root.model.pick(candidate.modelData.dealId)

                    Item {
                        Column {
                            id: candidateText

                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: 1

                            DSText {
                                width: parent.width
                                text: candidate.modelData.name
                                font: DS.fonts.bodyStrong
                                elide: Text.ElideRight
                                opacity: candidate.enabled ? 1 : 0.6
                            }
                            Row {
                                visible: candidate.modelData.detail.length > 0
                                spacing: Spacing.xxs

                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: candidate.modelData.locked
                                    symbol: "lock"
                                    size: SymbolSize.xs
                                    color: ViewAppearance.palette.color(AppPalette.secondary)
                                }
                                DSText {
                                    objectName: "dealRow.candidate." + candidate.index + ".detail"
                                    text: candidate.modelData.detail
                                    color: ViewAppearance.palette.color(AppPalette.secondary)
                                }
                            }
                        }
                    }
                }
            }
            DSIconButton {
                objectName: "dealRow.search"
                label: qsTrId("mac.copilot.deal.search")
                enabled: root.model.searchEnabled
                onClicked: root.model.search()
            }
        }
    }
}
