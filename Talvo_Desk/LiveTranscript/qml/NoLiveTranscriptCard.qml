import QtQuick
import DesignKit
import TalvoDesk

// Why this meeting records without a live transcript: a chip, a title, a
// detail, three steps (now, at the stop, afterwards), for a missing model
// the model's own offer (install, or a folder, with the download's
// progress), else the way to the settings, and a dismiss button. Long texts
// wrap; nothing is cut.
RoundedShape {
    id: root

    required property NoLiveTranscriptCardModel model

    implicitHeight: column.height + 2 * Spacing.sm
    radius: CornerRadius.lg
    color: ViewAppearance.palette.color(AppPalette.withOpacity(DS.panelSurfaceColor, 0.92))
    borderWidth: 1
    borderColor: ViewAppearance.palette.color(AppPalette.hairline)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.model.titleText

    // One step: its symbol, then its text, which wraps.
    component CardStep: Row {
        id: step

        required property string symbol
        required property paletteColor tint
        required property string text
        required property real textWidth

        spacing: Spacing.xs

        Symbol {
            y: 2
            symbol: step.symbol
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(step.tint)
        }
        DSText {
            objectName: step.objectName + ".text"
            width: step.textWidth
            text: step.text
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: column

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        spacing: Spacing.xs

        RoundedShape {
            objectName: "noLive.chip"
            width: chipRow.width + 2 * Spacing.xs
            height: chipRow.height + 6
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.hoverFill)

            Row {
                id: chipRow

                x: Spacing.xs
                y: 3
                spacing: 5

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "clock"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    objectName: "noLive.chipText"
                    text: root.model.chipText
                    font: DS.fonts.captionStrong
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
        }
        DSText {
            objectName: "noLive.title"
            width: column.width
            text: root.model.titleText
            font: DS.fonts.smallTitle
            wrapMode: Text.Wrap
        }
        DSText {
            objectName: "noLive.detail"
            width: column.width
            text: root.model.detailText
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Column {
            width: column.width
            spacing: Spacing.inlineGap

            CardStep {
                objectName: "noLive.step.0"
                symbol: "checkmark.circle.fill"
                tint: AppPalette.success
                text: root.model.stepNowText
                textWidth: column.width - SymbolSize.xs - Spacing.xs
            }
            CardStep {
                objectName: "noLive.step.1"
                symbol: "clock"
                tint: AppPalette.secondary
                text: root.model.stepStopText
                textWidth: column.width - SymbolSize.xs - Spacing.xs
            }
            CardStep {
                objectName: "noLive.step.2"
                symbol: "sparkles"
                tint: AppPalette.accent
                text: root.model.stepAfterText
                textWidth: column.width - SymbolSize.xs - Spacing.xs
            }
        }
        SpeechModelOffer {
            objectName: "noLive.speechModel"
            width: column.width
            model: root.model.speechModel
        }
        Row {
            topPadding: Spacing.xxs
            spacing: Spacing.sm

            DSButton {
                objectName: "noLive.openSettings"
                visible: root.model.speechModel === null
                kind: DS.Secondary
                text: qsTrId("mac.live.noLive.openSettings")
                onClicked: root.model.openSettings()
            }
            PressableButton {
                objectName: "noLive.dismiss"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: qsTrId("mac.live.noLive.dismiss")
                onClicked: root.model.dismiss()

                DSText {
                    text: qsTrId("mac.live.noLive.dismiss")
                    font: DS.fonts.bodyStrong
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                }
            }
        }
    }
}
