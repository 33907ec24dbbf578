pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The call's stage: the open stages of the pipeline as chips with the
// call's stage selected (a click on another changes it at once), the reason
// with the badge of its source, and the way to the full picker. The strip
// of chips keeps the selected one centred.
CardSurface {
    id: root

    required property CallStageModel model

    padding: Spacing.sm
    cornerRadius: CornerRadius.md
    tint: AppPalette.accent
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.stage.a11y")

    Column {
        id: card

        spacing: Spacing.xs

        Eyebrow {
            text: qsTrId("mac.copilot.stage.eyebrow")
            tint: AppPalette.accent
        }
        Flickable {
            id: strip

            objectName: "stage.strip"
            width: card.width
            height: chips.height + 2 * Spacing.tightGap
            contentWidth: chips.width
            contentHeight: height
            clip: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("mac.copilot.stage.pipeline.a11y")

            property bool shown: false

            // Centres the chip of the call's stage: at once when first shown, then with motion.
            function centre(animated) {
                for (let i = 0; i < chipRepeater.count; ++i) {
                    const chip = chipRepeater.itemAt(i);
                    if (!chip || chip.stageKey !== root.model.effectiveKey)
                        continue;
                    const target = Math.max(0, Math.min(strip.contentWidth - strip.width,
                                                        chip.x + chip.width / 2 - strip.width / 2));
                    scroll.stop();
                    if (animated && !root.ViewAppearance.reduceMotion) {
                        scroll.to = target;
                        scroll.start();
                    } else {
                        strip.contentX = target;
                    }
                }
            }

            NumberAnimation {
                id: scroll

                target: strip
                property: "contentX"
                duration: DS.motion.fast.duration
                easing: DS.motion.fast.easing
            }
            Connections {
                target: root.model
                function onEffectiveKeyChanged() {
                    strip.centre(true);
                }
            }

            Row {
                id: chips

                y: Spacing.tightGap
                spacing: Spacing.xxs
                // The first layout of the chips: centre without motion.
                onWidthChanged: {
                    if (strip.shown || width <= 0)
                        return;
                    strip.shown = true;
                    strip.centre(false);
                }

                Repeater {
                    id: chipRepeater

                    model: root.model.stages
                    delegate: PressableButton {
                        id: chip

                        required property var modelData
                        required property int index
                        readonly property string stageKey: chip.modelData.key

                        // The ring goes round the capsule, not round the
                        // taller area that takes the clicks.
                        showsFocusRing: false

                        objectName: "stage.chip." + chip.index
                        width: chipRow.implicitWidth + 2 * Spacing.blockGap
                        height: ButtonHeight.hitArea
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.modelData.label
                        Accessible.description: chip.modelData.accessibleValue
                        Accessible.selected: chip.modelData.selected
                        onClicked: root.model.chooseChip(chip.modelData.key)

                        Item {
                            RoundedShape {
                                id: capsule

                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: ButtonHeight.compact
                                capsule: true
                                color: ViewAppearance.palette.color(chip.modelData.selected
                                                                    ? AppPalette.accentDeep
                                                                    : AppPalette.hoverFill)
                                borderWidth: chip.modelData.selected ? 0 : 1
                                borderColor: ViewAppearance.palette.color(AppPalette.divider)

                                Row {
                                    id: chipRow

                                    anchors.centerIn: parent
                                    spacing: Spacing.xxs

                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: chip.modelData.current
                                        width: 6
                                        height: 6
                                        radius: 3
                                        color: ViewAppearance.palette.color(chip.modelData.selected
                                                                            ? AppPalette.onAccentMark
                                                                            : AppPalette.accent)
                                    }
                                    DSText {
                                        objectName: "stage.chip." + chip.index + ".label"
                                        text: chip.modelData.label
                                        font: chip.modelData.selected ? DS.fonts.bodyStrong : DS.fonts.body
                                        color: ViewAppearance.palette.color(chip.modelData.selected
                                                                            ? AppPalette.onAccentInk
                                                                            : AppPalette.primary)
                                    }
                                }
                                FocusRing {
                                    objectName: chip.objectName + ".focusRing"
                                    control: capsule
                                    shown: chip.visualFocus
                                    controlRadius: capsule.height / 2
                                }
                            }
                        }
                        HoverHandler {
                            id: chipPointer
                        }
                        DSToolTip {
                            hovering: chipPointer.hovered
                            text: chip.modelData.help
                        }
                    }
                }
            }
        }
        Item {
            width: card.width
            height: Math.max(reason.implicitHeight, badge.implicitHeight)
            Accessible.role: Accessible.StaticText
            Accessible.name: reason.text + ", " + badge.text

            DSText {
                id: reason

                objectName: "stage.reason"
                width: parent.width - badge.width - Spacing.xxs
                text: root.model.reasonText
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            CopilotBadge {
                id: badge

                objectName: "stage.badge"
                x: parent.width - width
                text: root.model.badgeText
            }
        }
        DSIconButton {
            objectName: "stage.change"
            height: ButtonHeight.hitArea
            label: qsTrId("mac.copilot.stage.change")
            help: qsTrId("mac.copilot.stage.change.help")
            onClicked: root.model.change()
        }
    }
}
