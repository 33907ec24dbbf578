import QtQuick
import DesignKit
import TalvoDesk

// Speech recognition on the permissions page: nothing to allow on Linux,
// only its model, so the card says whether the model is installed and offers
// it (install, or a folder, with the download's progress).
OnboardingRowSurface {
    id: root

    required property SpeechModelOfferModel offer

    objectName: "onboarding.speechModelCard"
    selected: root.offer.installed

    Column {
        width: parent.width
        spacing: Spacing.xs

        Item {
            width: parent.width
            height: Math.max(texts.implicitHeight, status.implicitHeight)

            Symbol {
                id: kindSymbol

                anchors.verticalCenter: parent.verticalCenter
                width: root.symbolWidth
                symbol: "text.viewfinder"
                size: SymbolSize.xxl
                color: ViewAppearance.palette.color(root.offer.installed ? AppPalette.success : AppPalette.nightSymbol)
            }
            Column {
                id: texts

                anchors.left: kindSymbol.right
                anchors.leftMargin: Spacing.sm
                anchors.right: status.left
                anchors.rightMargin: Spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xxs

                DSText {
                    width: parent.width
                    text: qsTrId("mac.permission.speech")
                    font: DS.fonts.headline
                    color: ViewAppearance.palette.color(AppPalette.nightInk)
                    wrapMode: Text.Wrap
                }
                DSText {
                    objectName: "onboarding.speechModel.detail"
                    width: parent.width
                    text: root.offer.detailText
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(AppPalette.nightInkDetail)
                    wrapMode: Text.Wrap
                }
            }
            // The status is a label, never a capsule like the buttons below it.
            Row {
                id: status

                objectName: "onboarding.speechModel.status"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xxs

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: root.offer.installed ? "checkmark.circle.fill" : "exclamationmark.circle.fill"
                    size: SymbolSize.sm
                    color: root.offer.installed ? ViewAppearance.palette.color(AppPalette.success)
                                                : ViewAppearance.palette.color(AppPalette.nightInkSubtitle)
                }
                DSText {
                    objectName: "onboarding.speechModel.statusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.offer.statusText
                    font: DS.fonts.callout
                    color: ViewAppearance.palette.color(root.offer.installed ? AppPalette.nightInk
                                                                          : AppPalette.nightInkSubtitle)
                }
            }
        }
        SpeechModelOffer {
            objectName: "onboarding.speechModel"
            x: root.symbolWidth + Spacing.sm
            width: parent.width - x
            visible: !root.offer.installed || root.offer.noteText.length > 0
            model: root.offer
            hero: true
            showsDetail: false
        }
    }
}
