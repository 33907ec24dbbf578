import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The commands at the foot of the tray window: the signed-in account (a
// click opens it in the library, the context menu signs out), then the
// library, the settings and quit (off while a meeting is saved before
// quitting).
Column {
    id: root

    required property MenuBarAccountModel model

    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    spacing: Spacing.xs

    T.AbstractButton {
        id: account

        objectName: "menubar.account"
        visible: root.model.showsAccount
        x: -Spacing.xs
        width: root.width + 2 * Spacing.xs
        implicitHeight: accountRow.implicitHeight + 10
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.model.accountText
        Accessible.description: root.model.accountHelp
        onClicked: root.model.openAccount()

        background: Hoverable {
            cornerRadius: CornerRadius.sm
            tint: AppPalette.primary
            highlight: account.hovered ? 1 : 0
        }
        FocusRing {
            control: account
            shown: account.visualFocus
            controlRadius: CornerRadius.sm
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => accountMenu.openAt(eventPoint.position.x, eventPoint.position.y)
        }
        HoverHandler {
            id: accountHover
        }
        DSToolTip {
            text: root.model.accountHelp
            hovering: accountHover.hovered
        }
        DSMenu {
            id: accountMenu

            objectName: "menubar.account.menu"
            entries: [{
                    "id": "signOut",
                    "text": qsTrId("mac.common.signOut"),
                    "symbol": "rectangle.portrait.and.arrow.right"
                }]
            onTriggered: root.model.signOut()
        }

        Row {
            id: accountRow

            x: Spacing.xs
            y: 5
            width: account.width - 2 * Spacing.xs
            spacing: Spacing.xs

            // At least 26 across, wider for initials set in a larger font.
            Rectangle {
                id: avatar

                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(AvatarSize.small, initials.implicitWidth + Spacing.xs)
                height: avatar.width
                radius: avatar.width / 2
                color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.secondary, 0.15))

                DSText {
                    id: initials

                    objectName: "menubar.account.initials"
                    anchors.centerIn: parent
                    visible: root.model.accountInitials.length > 0
                    text: root.model.accountInitials
                    font: DS.fonts.captionStrong
                    color: root.secondaryInk
                }
                Symbol {
                    anchors.centerIn: parent
                    visible: root.model.accountInitials.length === 0
                    symbol: "person.fill"
                    size: SymbolSize.xs
                    color: root.secondaryInk
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: accountRow.width - avatar.width - 12 - 24
                spacing: 1

                Eyebrow {
                    text: qsTrId("mac.nav.signedInAs")
                    tint: AppPalette.secondary
                }
                DSText {
                    objectName: "menubar.account.text"
                    width: parent.width
                    text: root.model.accountText
                    elide: Text.ElideMiddle
                }
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.tertiary)
            }
        }
    }

    Item {
        width: root.width
        height: ButtonHeight.compact

        PressableButton {
            objectName: "menubar.library"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            height: ButtonHeight.compact
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("mac.menubar.openLibrary")
            onClicked: root.model.openLibrary()

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.inlineGap

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "rectangle.stack"
                    size: SymbolSize.md
                    color: root.secondaryInk
                }
                DSText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("mac.menubar.openLibrary")
                    font: DS.fonts.callout
                    color: root.secondaryInk
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.sm

            DSIconButton {
                id: settings

                objectName: "menubar.settings"
                visible: root.model.showsSettings
                activeFocusOnTab: true
                focusRingRadius: CornerRadius.sm
                hoverFill: AppPalette.clear
                symbol: "gearshape"
                symbolSize: SymbolSize.lg
                ink: AppPalette.secondary
                help: qsTrId("mac.nav.settings")
                onClicked: root.model.openSettings()
            }
            PressableButton {
                objectName: "menubar.quit"
                width: quitLabel.implicitWidth
                height: ButtonHeight.compact
                enabled: root.model.canQuit
                opacity: enabled ? 1 : 0.5
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTrId("mac.menubar.quitApp")
                onClicked: root.model.quit()

                DSText {
                    id: quitLabel

                    height: ButtonHeight.compact
                    verticalAlignment: Text.AlignVCenter
                    text: qsTrId("mac.menubar.quitApp")
                    font: DS.fonts.callout
                    color: root.secondaryInk
                }
            }
        }
    }
}
