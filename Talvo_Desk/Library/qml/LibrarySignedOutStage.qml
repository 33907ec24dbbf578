import QtQuick
import DesignKit
import TalvoDesk

// Nobody is signed in: the invitation to sign in with the CRM service, how
// many meetings recorded meanwhile wait in the library, the sign-in button
// (held back while a sign-in runs) and the last sign-in failure; where the
// installation can never sign in, a title that says so and why instead of
// the button.
Item {
    id: root

    required property LibraryStagesModel model

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Spacing.xl, 400)
        spacing: Spacing.sm

        StageIcon {
            objectName: "stage.signedOut.icon"
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "person.crop.circle"
            tint: AppPalette.accent
        }
        DSText {
            objectName: "stage.signedOut.title"
            width: parent.width
            text: root.model.signedOutTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.title
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "stage.signedOut.body"
            width: parent.width
            text: root.model.signedOutBody
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        DSText {
            objectName: "stage.signedOut.count"
            width: parent.width
            visible: root.model.unownedText.length > 0
            text: root.model.unownedText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Item {
            width: 1
            height: Spacing.xxs
        }
        DSButton {
            objectName: "stage.signedOut.signIn"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: DS.Primary
            minimumHeight: ButtonHeight.prominent
            symbol: "person.crop.circle"
            text: qsTrId("mac.library.signedOut.signInWithCrm")
            visible: root.model.showsSignIn
            enabled: root.model.canSignIn
            onClicked: root.model.signIn()
        }
        Callout {
            objectName: "stage.signedOut.error"
            width: parent.width
            visible: root.model.signInError.length > 0
            text: root.model.signInError
            tone: DS.Error
        }
    }
}
