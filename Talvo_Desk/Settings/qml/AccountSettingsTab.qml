import QtQuick
import DesignKit
import TalvoDesk

// The account tab: who is signed in and the way out, or a note and the way
// in (only the note where this installation can never sign in).
SettingsTabPage {
    id: root

    required property AccountSettingsModel model

    DSFormSection {
        objectName: "settings.account.section"
        width: root.formWidth
        title: qsTrId("mac.settings.tab.account")
        icon: root.model.signedIn ? "person.crop.circle.fill" : "person.crop.circle"
        tint: AppPalette.accent

        DSFormRow {
            objectName: "settings.account.signedInAs"
            visible: root.model.signedIn
            width: parent.width
            title: qsTrId("mac.settings.signedInAs")

            StatusCapsule {
                objectName: "settings.account.user"
                text: root.model.userText
                icon: "person.crop.circle.fill"
                tint: AppPalette.systemGreen
            }
        }
        DSValueRow {
            objectName: "settings.account.email"
            visible: root.model.signedIn && root.model.email.length > 0
            width: parent.width
            title: qsTrId("mac.settings.email")
            value: root.model.email
        }
        DSButton {
            objectName: "settings.account.signOut"
            visible: root.model.signedIn
            kind: DS.Secondary
            text: qsTrId("mac.common.signOut")
            onClicked: root.model.signOut()
        }
        DSText {
            objectName: "settings.account.signedOutNote"
            visible: !root.model.signedIn
            width: parent.width
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
            text: root.model.signedOutNote
        }
        DSButton {
            objectName: "settings.account.signIn"
            visible: !root.model.signedIn && root.model.canSignIn
            kind: DS.Primary
            text: qsTrId("mac.common.signIn")
            onClicked: root.model.signIn()
        }
    }
}
