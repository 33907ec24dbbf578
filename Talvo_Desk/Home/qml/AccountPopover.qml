pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The account's small dark menu over the sidebar's foot: who is signed in
// (or the sign-in), the settings, the onboarding again and the sign-out.
// Open while the library navigation says so; each row closes it before it
// acts, and closing it otherwise (Escape, a click outside) says so too.
T.Popup {
    id: root

    // None: it never opens.
    property AccountMenuModel model: null
    readonly property bool presented: root.model ? root.model.isAccountPresented : false
    readonly property string signInState: root.model ? root.model.state : ""
    readonly property color ink: ViewAppearance.palette.color(AppPalette.nightInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.nightInkSecondary)
    readonly property color tertiaryInk: ViewAppearance.palette.color(AppPalette.nightInkTertiary)

    width: 288
    topPadding: Spacing.xxs
    bottomPadding: Spacing.xxs
    leftPadding: 0
    rightPadding: 0
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    onPresentedChanged: {
        if (root.presented)
            root.open();
        else
            root.close();
    }
    Component.onCompleted: {
        if (root.presented)
            root.open();
    }
    onClosed: {
        if (root.model)
            root.model.isAccountPresented = false;
    }

    background: RoundedShape {
        objectName: "popover.background"
        ViewAppearance.scheme: Appearance.Dark
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.nightSurface)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.nightBorder)
    }

    component Separator: Item {
        width: 288
        height: 2 * Spacing.xxs + 1

        Rectangle {
            x: Spacing.sm
            y: Spacing.xxs
            width: parent.width - 2 * Spacing.sm
            height: 1
            color: ViewAppearance.palette.color(AppPalette.nightBorder)
        }
    }

    component MenuRow: Hoverable {
        id: menuRow

        property string icon
        property string title
        property string shortcut
        property bool destructive: false
        readonly property color rowInk: menuRow.destructive ? ViewAppearance.palette.color(AppPalette.danger)
                                                            : ViewAppearance.palette.color(AppPalette.nightInk)
        signal activated

        x: Spacing.xxs
        width: 280
        height: ButtonHeight.large
        cornerRadius: CornerRadius.sm
        tint: menuRow.destructive ? AppPalette.danger : AppPalette.nightInk

        PressableButton {
            objectName: menuRow.objectName + ".button"
            anchors.fill: parent
            Accessible.name: menuRow.title
            onClicked: menuRow.activated()

            Row {
                x: 12
                width: parent.width - 2 * Spacing.sm
                height: parent.height
                spacing: Spacing.xs

                Symbol {
                    id: rowIcon

                    anchors.verticalCenter: parent.verticalCenter
                    width: SymbolSize.xl
                    symbol: menuRow.icon
                    size: SymbolSize.sm
                    color: menuRow.rowInk
                }
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - rowIcon.width - 2 * parent.spacing - hint.implicitWidth
                    text: menuRow.title
                    elide: Text.ElideRight
                    font: DS.fonts.callout
                    color: menuRow.rowInk
                }
                DSText {
                    id: hint

                    anchors.verticalCenter: parent.verticalCenter
                    visible: menuRow.shortcut.length > 0
                    text: menuRow.shortcut
                    font: DS.fonts.monoCaption
                    color: ViewAppearance.palette.color(AppPalette.nightInkTertiary)
                }
            }
        }
    }

    contentItem: Column {
        ViewAppearance.scheme: Appearance.Dark
        spacing: 0

        // Signed in: who.
        Row {
            objectName: "popover.identity"
            x: Spacing.sm
            width: 264
            height: visible ? implicitHeight : 0
            visible: root.signInState === "signedIn"
            topPadding: Spacing.xs
            bottomPadding: Spacing.xs
            spacing: Spacing.xs

            AccountAvatar {
                objectName: "popover.avatar"
                size: AvatarSize.large
                initials: (root.model ? root.model.initials : "?")
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - AvatarSize.large - Spacing.xs
                spacing: 1

                Eyebrow {
                    text: qsTrId("mac.nav.signedInAs")
                    tint: AppPalette.nightInkTertiary
                }
                DSText {
                    objectName: "popover.name"
                    width: parent.width
                    text: (root.model ? root.model.displayName : "")
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: DS.fonts.calloutStrong
                    color: root.ink
                }
                DSText {
                    objectName: "popover.email"
                    width: parent.width
                    visible: text.length > 0
                    text: (root.model ? root.model.emailLine : "")
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font: DS.fonts.body
                    color: root.secondaryInk
                }
            }
        }

        // Anybody else: the sign-in.
        Item {
            width: 288
            height: visible ? ButtonHeight.prominent + 2 * Spacing.xs : 0
            visible: root.signInState !== "signedIn"

            PressableButton {
                objectName: "popover.signIn"
                x: Spacing.sm
                y: Spacing.xs
                width: 264
                height: ButtonHeight.prominent
                enabled: root.model ? !root.model.isBusy : false
                opacity: enabled ? 1 : 0.5
                Accessible.name: qsTrId("mac.common.signIn")
                onClicked: root.model?.popoverSignIn()

                // The deep accent: white reads on it at 5:1, on the dark
                // accent at only 3:1.
                RoundedShape {
                    anchors.fill: parent
                    capsule: true
                    color: ViewAppearance.palette.color(AppPalette.accentDeep)
                }
                Row {
                    x: 12
                    height: parent.height
                    spacing: Spacing.xs

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "person.crop.circle"
                        size: SymbolSize.md
                        color: ViewAppearance.palette.color(AppPalette.onAccentInk)
                    }
                    DSText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("mac.common.signIn")
                        font: DS.fonts.callout
                        color: ViewAppearance.palette.color(AppPalette.onAccentInk)
                    }
                }
            }
        }

        Separator {}

        MenuRow {
            objectName: "popover.settings"
            icon: "gearshape"
            title: qsTrId("mac.nav.settings")
            shortcut: "Ctrl+,"
            onActivated: root.model?.popoverOpenSettings()
        }
        MenuRow {
            objectName: "popover.onboarding"
            icon: "book"
            title: qsTrId("mac.onboarding.review")
            onActivated: root.model?.popoverReviewOnboarding()
        }
        Separator {
            visible: root.signInState === "signedIn"
            height: visible ? 2 * Spacing.xxs + 1 : 0
        }
        MenuRow {
            objectName: "popover.signOut"
            visible: root.signInState === "signedIn"
            height: visible ? ButtonHeight.large : 0
            icon: "rectangle.portrait.and.arrow.right"
            title: qsTrId("mac.common.signOut")
            destructive: true
            onActivated: root.model?.popoverSignOut()
        }
    }
}
