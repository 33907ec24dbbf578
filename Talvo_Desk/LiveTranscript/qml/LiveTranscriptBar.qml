import QtQuick
import DesignKit
import TalvoDesk

// The compact bar of the notes panel that opens and closes the live
// transcript (Ctrl+Shift+T): a chip that says whether live transcription
// runs (the live dot and the levels) or not (a clock and a word), and under
// it the latest spoken line, a capture problem or why nothing runs. The
// model decides the line; the bar only draws its runs.
PressableButton {
    id: root

    required property LiveTranscriptBarModel model

    signal toggled

    implicitHeight: frame.height
    focusRingRadius: frame.radius
    Accessible.role: Accessible.Button
    Accessible.name: qsTrId("mac.live.title")
    Accessible.description: root.model.accessibleValue
    Accessible.selected: root.model.isOpen
    onClicked: root.toggled()

    Binding {
        target: root.model
        property: "ownInk"
        value: root.ViewAppearance.palette.color(AppPalette.accentInk)
    }
    Binding {
        target: root.model
        property: "otherInk"
        value: root.ViewAppearance.palette.color(AppPalette.primary)
    }
    Binding {
        target: root.model
        property: "paleInk"
        value: root.ViewAppearance.palette.color(AppPalette.secondary)
    }
    Binding {
        target: root.model
        property: "cautionInk"
        value: root.ViewAppearance.palette.color(AppPalette.warningInk)
    }

    RoundedShape {
        id: frame

        objectName: "bar.frame"
        width: root.width
        height: content.height + 2 * Spacing.blockGap
        radius: CornerRadius.lg
        color: ViewAppearance.palette.color(AppPalette.withOpacity(DS.panelSurfaceColor, 0.92))
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.hairline)

        Column {
            id: content

            x: Spacing.sm
            y: Spacing.blockGap
            width: frame.width - 2 * Spacing.sm
            spacing: Spacing.xs

            Item {
                width: content.width
                height: ButtonHeight.compact

                RoundedShape {
                    id: chip

                    objectName: "bar.chip"
                    width: chipRow.width + Spacing.blockGap + Spacing.sm
                    height: ButtonHeight.compact
                    capsule: true
                    // Open, its white title on the deep accent: 5:1, where
                    // on the accent it would read at 3:1 in the dark.
                    color: root.model.isOpen ? ViewAppearance.palette.color(AppPalette.accentDeep)
                                             : ViewAppearance.palette.color(AppPalette.controlBackground)
                    borderWidth: root.model.isOpen ? 0 : 1
                    borderColor: ViewAppearance.palette.color(AppPalette.popupBorder)

                    Behavior on color {
                        enabled: !ViewAppearance.reduceMotion

                        ColorAnimation {
                            duration: 180
                            easing.type: Easing.OutCubic
                        }
                    }

                    Row {
                        id: chipRow

                        x: Spacing.blockGap
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Spacing.xs

                        LiveDot {
                            visible: root.model.isLive
                            anchors.verticalCenter: parent.verticalCenter
                            overAccent: root.model.isOpen
                        }
                        LiveWaveformView {
                            visible: root.model.isLive
                            anchors.verticalCenter: parent.verticalCenter
                            width: WaveformFrame.chipWidth
                            height: WaveformFrame.chipHeight
                            microphone: root.model.microphoneHistory
                            system: root.model.systemHistory
                            systemMissing: root.model.systemMissing
                            tint: ViewAppearance.palette.color(root.model.isOpen ? AppPalette.onAccentInk
                                                                                 : AppPalette.accent)
                        }
                        Symbol {
                            visible: !root.model.isLive
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "clock"
                            size: SymbolSize.sm
                            color: chipTitle.color
                        }
                        DSText {
                            id: chipTitle

                            objectName: "bar.title"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("mac.live.title")
                            font: DS.fonts.calloutStrong
                            color: root.model.isOpen ? ViewAppearance.palette.color(AppPalette.onAccentInk)
                                                     : ViewAppearance.palette.color(root.model.isLive
                                                                                    ? AppPalette.primary
                                                                                    : AppPalette.secondary)
                        }
                    }
                }
                DSText {
                    id: statusWord

                    objectName: "bar.statusWord"
                    anchors.left: chip.right
                    anchors.leftMargin: Spacing.xs
                    anchors.right: hint.visible ? hint.left : chevron.left
                    anchors.rightMargin: hint.visible ? Spacing.xxs : Spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.statusWord
                    elide: Text.ElideRight
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                // Only where it fits beside the chip and the status word: a
                // narrow bar (the copy button beside it) keeps its title and
                // its word whole rather than the hint of a shortcut that works
                // all the same.
                KeyboardHint {
                    id: hint

                    objectName: "bar.hint"
                    visible: chip.width + 8 + (statusWord.text.length > 0 ? statusWord.implicitWidth + 4 : 0)
                             + hint.implicitWidth + 8 + chevron.width <= parent.width
                    anchors.right: chevron.left
                    anchors.rightMargin: Spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    keys: "Ctrl+Shift+T"
                }
                Symbol {
                    id: chevron

                    objectName: "bar.chevron"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.up"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    rotation: root.model.isOpen ? 180 : 0

                    Behavior on rotation {
                        enabled: !ViewAppearance.reduceMotion

                        NumberAnimation {
                            duration: 220
                            easing.type: Easing.OutCubic
                        }
                    }
                }
            }
            Text {
                objectName: "bar.line"
                visible: root.model.showsLine
                width: content.width
                height: Math.max(40, implicitHeight)
                text: root.model.lineText
                // Styled, not rich, text: only its lines are capped and elided.
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.1
                font.family: DS.fonts.callout.family
                font.pixelSize: DS.scaledPixelSize(DS.nearestReadingSize(15))
                color: ViewAppearance.palette.color(root.model.lineKind === LiveTranscriptBarModel.SpeechLine
                                                    ? AppPalette.primary : AppPalette.secondary)
            }
        }
    }
    HoverHandler {
        id: pointer
    }
    DSToolTip {
        objectName: "bar.toolTip"
        hovering: pointer.hovered
        text: root.model.helpText
    }
    Shortcut {
        sequence: "Ctrl+Shift+T"
        onActivated: root.toggled()
    }
}
