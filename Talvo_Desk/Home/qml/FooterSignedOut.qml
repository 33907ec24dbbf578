import QtQuick
import DesignKit
import TalvoDesk

// The sidebar footer while nobody is signed in: what signing in is for, and
// the button that does it; where the installation can never sign in, what
// works without it and no button.
Column {
    id: root

    property AccountMenuModel model: null
    readonly property bool busy: root.model ? root.model.isBusy : true

    spacing: Spacing.xs

    Column {
        x: Spacing.xxs
        width: parent.width - 2 * Spacing.xxs

        DSText {
            objectName: "footer.signedOut.title"
            width: parent.width
            text: qsTrId("mac.nav.signedOut.title")
            font: DS.fonts.calloutStrong
            color: ViewAppearance.palette.color(AppPalette.nightInk)
        }
        DSText {
            objectName: "footer.signedOut.subtitle"
            width: parent.width
            text: root.model ? root.model.signedOutSubtitle : ""
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.nightInkSecondary)
        }
    }
    DSButton {
        objectName: "footer.signIn"
        width: parent.width
        kind: DS.Primary
        minimumHeight: ButtonHeight.regular
        text: qsTrId("mac.common.signIn")
        visible: root.model ? root.model.canSignIn : true
        enabled: !root.busy
        onClicked: root.model?.signIn()
    }
}
