import QtQuick
import DesignKit

// One permission: its symbol, title and detail, and by status a granted
// capsule, an "at the first recording" capsule, a spinner while the request
// runs, or the button that asks (or opens the settings).
OnboardingRowSurface {
    id: root

    required property var card

    signal requested

    selected: root.card.status === "granted"

    Item {
        width: parent.width
        height: Math.max(texts.implicitHeight, trailing.height)

        Symbol {
            id: kindSymbol

            anchors.verticalCenter: parent.verticalCenter
            width: root.symbolWidth
            symbol: root.card.symbol
            size: SymbolSize.xxl
            color: ViewAppearance.palette.color(root.card.status === "granted" ? AppPalette.success
                                                                           : AppPalette.nightSymbol)
        }
        Column {
            id: texts

            anchors.left: kindSymbol.right
            anchors.leftMargin: Spacing.sm
            anchors.right: trailing.left
            anchors.rightMargin: Spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.xxs

            DSText {
                width: parent.width
                text: root.card.title
                font: DS.fonts.headline
                color: ViewAppearance.palette.color(AppPalette.nightInk)
                wrapMode: Text.Wrap
            }
            DSText {
                objectName: "onboarding.permission." + root.card.kind + ".detail"
                width: parent.width
                text: root.card.detail
                font: DS.fonts.body
                color: ViewAppearance.palette.color(AppPalette.nightInkDetail)
                wrapMode: Text.Wrap
            }
        }
        Item {
            id: trailing

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(granted.visible ? granted.implicitWidth : 0,
                            firstUse.visible ? firstUse.implicitWidth : 0,
                            spinner.visible ? spinner.width : 0,
                            allow.visible ? allow.implicitWidth : 0)
            height: Math.max(granted.implicitHeight, firstUse.implicitHeight, allow.implicitHeight)

            StatusCapsule {
                id: granted

                objectName: "onboarding.permission." + root.card.kind + ".granted"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.control === "granted"
                text: qsTrId("mac.permission.granted")
                icon: "checkmark.circle.fill"
                tint: AppPalette.success
            }
            HeroCapsule {
                id: firstUse

                objectName: "onboarding.permission." + root.card.kind + ".atFirstUse"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.control === "atFirstUse"
                text: qsTrId("mac.permission.atFirstRecording")
                icon: "clock"
            }
            MenuBarBusyDots {
                id: spinner

                objectName: "onboarding.permission." + root.card.kind + ".progress"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.control === "progress"
            }
            PressableButton {
                id: allow

                objectName: "onboarding.permission." + root.card.kind + ".button"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.control === "button"
                Accessible.name: root.card.buttonText
                onClicked: root.requested()

                HeroCapsuleSurface {
                    horizontalPadding: Spacing.sm

                    DSText {
                        text: root.card.buttonText
                        font: DS.fonts.bodyStrong
                        color: ViewAppearance.palette.color(AppPalette.nightInk)
                    }
                }
            }
        }
    }
}
