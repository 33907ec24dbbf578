import QtQuick
import DesignKit
import TalvoDesk

// The invitation to sign in: the product's name, why, the button (off while
// a sign-in runs) and the last failure.
Column {
    id: root

    required property MenuBarSignInModel model

    spacing: Spacing.sm

    DSText {
        text: "Talvo Desk"
        font: DS.fonts.title
    }
    DSText {
        objectName: "menubar.signIn.pitch"
        width: root.width
        text: qsTrId("mac.menubar.signInPitch")
        font: DS.fonts.callout
        color: ViewAppearance.palette.color(AppPalette.secondary)
        wrapMode: Text.Wrap
    }
    DSButton {
        id: signInButton

        objectName: "menubar.signIn.button"
        width: root.width
        minimumHeight: ButtonHeight.prominent
        kind: DS.Primary
        enabled: !root.model.isSignInBusy
        text: qsTrId("mac.common.signIn")
        Accessible.name: qsTrId("mac.common.signIn")
        onClicked: root.model.signIn()
        // The person before the label, the two centred together.
        leftPadding: signInButton.look.horizontalPadding + SymbolSize.md + Spacing.inlineGap
        rightPadding: signInButton.look.horizontalPadding

        TextMetrics {
            id: signInMetrics
            font: signInButton.look.font
            text: signInButton.text
        }
        Symbol {
            x: signInButton.leftPadding
               + Math.max(0, (signInButton.availableWidth - signInMetrics.advanceWidth) / 2) - SymbolSize.md
               - Spacing.inlineGap
            anchors.verticalCenter: parent.verticalCenter
            symbol: "person.crop.circle"
            size: SymbolSize.md
            color: ViewAppearance.palette.color(signInButton.look.label)
            Accessible.ignored: true
        }
    }
    Callout {
        objectName: "menubar.signIn.error"
        width: root.width
        visible: root.model.signInErrorText.length > 0
        tone: DS.Error
        text: root.model.signInErrorText
    }
}
