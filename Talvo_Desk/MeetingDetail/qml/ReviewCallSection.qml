pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The call section of a stored meeting's review: its heading, the call
// outcome block when the call stage says something, and the linked deal's
// sheet behind a button that folds it open. Hosts give it its width and
// show it when the model says so.
Column {
    id: root

    required property ReviewSectionsModel model

    spacing: Spacing.sm

    SectionHeading {
        objectName: "review.call.heading"
        icon: "target"
        title: qsTrId("mac.detail.call")
    }
    DSOptional {
        objectName: "review.call.outcomeSlot"
        value: root.model.callOutcome

        delegate: CallOutcomeBlock {
            required property CallOutcomeModel modelData

            objectName: "review.call.outcome"
            width: root.width
            model: modelData
        }
    }
    Column {
        objectName: "review.dealSheet"
        width: root.width
        spacing: Spacing.xs
        visible: root.model.hasLinkedDeal

        PressableButton {
            id: toggle

            objectName: "review.dealSheet.toggle"
            width: root.width
            implicitHeight: Math.max(40, toggleRow.implicitHeight + 2 * Spacing.xs)
            enabled: root.model.canOpenDealSheet
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("mac.detail.dealSheet")
            Accessible.description: root.model.dealSheetState
            onClicked: root.model.toggleDealSheet()

            RoundedShape {
                anchors.fill: parent
                radius: CornerRadius.md
                color: ViewAppearance.palette.color(AppPalette.cardFill)
                borderWidth: 1
                borderColor: ViewAppearance.palette.color(AppPalette.hairline)
                opacity: toggle.enabled ? 1 : 0.5
            }
            Row {
                id: toggleRow

                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * Spacing.sm
                spacing: Spacing.xs
                opacity: toggle.enabled ? 1 : 0.5

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "briefcase"
                    size: SymbolSize.md
                    Accessible.ignored: true
                }
                DSText {
                    id: toggleTitle

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, toggleRow.width - 14 - 12 - 2 * toggleRow.spacing - 4)
                    elide: Text.ElideRight
                    text: qsTrId("mac.detail.dealSheet")
                    font: DS.fonts.calloutStrong
                }
                Item {
                    width: Math.max(4, toggleRow.width - 14 - toggleTitle.width - 12 - 3 * toggleRow.spacing)
                    height: 1
                }
                Symbol {
                    objectName: "review.dealSheet.chevron"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.right"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(AppPalette.tertiary)
                    rotation: root.model.isDealSheetOpen ? 90 : 0
                    Accessible.ignored: true

                    Behavior on rotation {
                        enabled: !ViewAppearance.reduceMotion
                        NumberAnimation {
                            duration: 220
                            easing.type: Easing.OutCubic
                        }
                    }
                }
            }
            HoverHandler {
                id: toggleHover
            }
            DSToolTip {
                text: qsTrId("mac.detail.dealSheet.help")
                hovering: toggleHover.hovered
            }
        }
        DSOptional {
            value: root.model.isDealSheetOpen ? root.model.dealSheet : null

            delegate: DealSheetView {
                required property DealSheetViewModel modelData

                objectName: "review.dealSheet.view"
                width: root.width
                model: modelData
                // Enters with a fade, and a slight scale unless motion is reduced.
                opacity: 0
                scale: ViewAppearance.reduceMotion ? 1 : 0.98
                Component.onCompleted: {
                    opacity = 1;
                    scale = 1;
                }

                Behavior on opacity {
                    NumberAnimation {
                        duration: 220
                        easing.type: Easing.OutCubic
                    }
                }
                Behavior on scale {
                    enabled: !ViewAppearance.reduceMotion
                    NumberAnimation {
                        duration: 220
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }
}
