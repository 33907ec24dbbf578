import QtQuick
import DesignKit
import TalvoDesk

// The foot of the library's sidebar: who is signed in (a button that opens
// the account popover), the sign-in while nobody is, a shimmering
// placeholder while the sign-in is restored, and always the settings.
Item {
    id: root

    // None: nothing to show (views without an account).
    property AccountMenuModel model: null
    readonly property string signInState: root.model ? root.model.state : ""
    readonly property string displayName: root.model ? root.model.displayName : ""
    readonly property string emailLine: root.model ? root.model.emailLine : ""
    readonly property string initials: root.model ? root.model.initials : "?"
    readonly property color ink: ViewAppearance.palette.color(AppPalette.nightInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.nightInkSecondary)

    implicitHeight: 1 + row.height

    Rectangle {
        width: root.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.nightFill)
    }

    Item {
        id: row

        y: 1
        width: root.width
        height: Math.max(area.height, ButtonHeight.compact) + 2 * Spacing.xs

        Item {
            id: area

            x: Spacing.xs
            y: Spacing.xs
            width: row.width - 2 * Spacing.xs - Spacing.xxs - ButtonHeight.compact
            height: root.signInState === "signedOut" ? signedOut.implicitHeight : 38

            // While the sign-in is restored; made the first time it is,
            // as the signed-out state below: most openings show neither.
            DSLazyView {
                anchors.fill: parent
                visible: root.signInState === "unknown"
                wanted: root.signInState === "unknown"
                url: Qt.resolvedUrl("FooterPlaceholder.qml")
                initialProperties: ({
                        objectName: "footer.placeholder"
                    })
            }

            DSLazyView {
                id: signedOut

                x: Spacing.xxs
                width: parent.width - 2 * Spacing.xxs
                visible: root.signInState === "signedOut"
                wanted: root.signInState === "signedOut"
                url: Qt.resolvedUrl("FooterSignedOut.qml")
                initialProperties: ({
                        objectName: "footer.signedOut",
                        model: root.model
                    })
                onLoaded: (signedOut.item as FooterSignedOut).model = Qt.binding(() => root.model)
            }

            Hoverable {
                anchors.fill: parent
                visible: root.signInState === "signedIn"
                cornerRadius: CornerRadius.md
                tint: AppPalette.nightInk

                PressableButton {
                    id: account

                    objectName: "footer.account"
                    anchors.fill: parent
                    Accessible.name: qsTrId("mac.nav.account")
                    Accessible.description: root.displayName
                    onClicked: root.model?.presentAccount()

                    Row {
                        x: 8
                        width: account.width - 2 * Spacing.xs
                        height: account.height
                        spacing: Spacing.xs

                        AccountAvatar {
                            objectName: "footer.avatar"
                            anchors.verticalCenter: parent.verticalCenter
                            size: AvatarSize.regular
                            initials: root.initials
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - AvatarSize.regular - Spacing.xs

                            DSText {
                                objectName: "footer.name"
                                width: parent.width
                                text: root.displayName
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: DS.fonts.calloutStrong
                                color: root.ink
                            }
                            DSText {
                                objectName: "footer.email"
                                width: parent.width
                                visible: text.length > 0
                                text: root.emailLine
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font: DS.fonts.body
                                color: root.secondaryInk
                            }
                        }
                    }
                    HoverHandler {
                        id: accountHover
                    }
                    // Its help would lie over the last row of the account menu the click opened.
                    DSLazyToolTip {
                        name: "footer.account.help"
                        text: qsTrId("mac.nav.account")
                        hovering: accountHover.hovered && !(root.model?.isAccountPresented ?? false)
                    }
                }
            }
        }

        Hoverable {
            anchors.right: parent.right
            anchors.rightMargin: Spacing.xs
            anchors.verticalCenter: area.verticalCenter
            width: ButtonHeight.compact
            height: ButtonHeight.compact
            cornerRadius: ButtonHeight.compact / 2
            tint: AppPalette.nightInk

            DSIconButton {
                objectName: "footer.settings"
                anchors.fill: parent
                focusRingRadius: CornerRadius.sm
                hoverFill: AppPalette.clear
                symbol: "gearshape"
                symbolSize: SymbolSize.sm
                ink: AppPalette.nightInkSecondary
                help: qsTrId("mac.nav.settings")
                onClicked: root.model?.openSettings()
            }
        }
    }

    // The account's menu, made the first time it is presented: a window
    // that never opens it makes none.
    DSLazyView {
        id: popover

        wanted: root.model?.isAccountPresented ?? false
        url: Qt.resolvedUrl("AccountPopover.qml")
        initialProperties: ({
                objectName: "footer.popover",
                model: root.model,
                x: Spacing.xs
            })
        // Above the footer, as tall as it is; on the footer's account from now on.
        onLoaded: {
            const menu = popover.item as AccountPopover;
            menu.y = Qt.binding(() => -menu.implicitHeight - 4);
            menu.model = Qt.binding(() => root.model);
        }
    }
}
