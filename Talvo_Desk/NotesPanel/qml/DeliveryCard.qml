import QtQuick
import DesignKit
import TalvoDesk

// Where the finished meeting stands on its way to the CRM: the phase's
// symbol, title and text (and the stored error of a failed delivery), the
// countdown's track or the sending bar, and the phase's actions. The card's
// tint follows the phase. Ctrl+Return sends wherever a send is offered;
// Escape cancels only the automatic sending.
RoundedShape {
    id: root

    required property DeliveryCardModel model

    implicitHeight: column.implicitHeight + 2 * Spacing.sm
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(root.model.cardFill)
    borderWidth: 1
    borderColor: ViewAppearance.palette.color(root.model.cardStroke)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.model.phaseTitle

    Column {
        id: column

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        spacing: Spacing.blockGap

        Row {
            width: column.width
            spacing: Spacing.blockGap

            Symbol {
                id: phaseSymbol

                objectName: "delivery.symbol"
                width: SymbolSize.xxl
                symbol: root.model.phaseSymbol
                size: SymbolSize.xl
                color: ViewAppearance.palette.color(root.model.symbolColor)
                Accessible.ignored: true
            }
            Column {
                width: column.width - phaseSymbol.width - Spacing.blockGap
                spacing: Spacing.tightGap

                // While counting down, the seconds roll; with reduced motion
                // the title changes in place.
                Item {
                    readonly property bool rolls: root.model.showsCountdown && !ViewAppearance.reduceMotion

                    width: parent.width
                    height: title.implicitHeight

                    DSText {
                        id: title

                        objectName: "delivery.title"
                        width: parent.width
                        opacity: parent.rolls ? 0 : 1
                        text: root.model.phaseTitle
                        font: DS.fonts.calloutStrong
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: root.model.phaseTitle
                    }
                    RollingFigure {
                        objectName: "delivery.countdownTitle"
                        visible: parent.rolls
                        text: root.model.phaseTitle
                        font: DS.fonts.calloutStrong
                        Accessible.ignored: true
                    }
                }
                DSText {
                    objectName: "delivery.detail"
                    width: parent.width
                    text: root.model.phaseDetail
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                SelectableText {
                    objectName: "delivery.error"
                    width: parent.width
                    visible: root.model.errorLine.length > 0
                    text: root.model.errorLine
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
        }

        // The countdown's track: full at five seconds, a fifth at one.
        RoundedShape {
            objectName: "delivery.track"
            width: column.width
            height: 4
            capsule: true
            visible: root.model.showsCountdown
            color: ViewAppearance.palette.color(AppPalette.trackFill)
            Accessible.ignored: true

            RoundedShape {
                objectName: "delivery.trackFill"
                width: parent.width * root.model.countdownFraction
                height: parent.height
                capsule: true
                color: ViewAppearance.palette.color(AppPalette.accent)

                Behavior on width {
                    enabled: !ViewAppearance.reduceMotion
                    NumberAnimation {
                        duration: 1000
                    }
                }
            }
        }
        // Sending: a bar that runs without an end.
        RoundedShape {
            objectName: "delivery.sendingBar"
            width: column.width
            height: 4
            capsule: true
            clip: true
            visible: root.model.showsSendingBar
            color: ViewAppearance.palette.color(AppPalette.trackFill)
            Accessible.ignored: true

            RoundedShape {
                id: runner

                width: parent.width / 3
                height: parent.height
                capsule: true
                color: ViewAppearance.palette.color(AppPalette.accent)

                NumberAnimation on x {
                    running: root.model.showsSendingBar && !ViewAppearance.reduceMotion
                    loops: Animation.Infinite
                    from: -runner.width
                    to: column.width
                    duration: 1200
                }
            }
        }

        Row {
            objectName: "delivery.actions"
            spacing: Spacing.xs
            visible: root.model.showsCountdown || root.model.showsSend || root.model.showsSignIn
                     || root.model.showsOpenInCrm || root.model.showsRetry

            DSButton {
                objectName: "delivery.cancel"
                visible: root.model.showsCountdown
                kind: DS.Secondary
                minimumHeight: ButtonHeight.large
                text: qsTrId("mac.finished.cancelAutoSend")
                onClicked: root.model.cancelAutoSend()
            }
            DSButton {
                id: sendNow

                objectName: "delivery.sendNow"
                visible: root.model.showsCountdown
                kind: DS.Primary
                minimumHeight: ButtonHeight.large
                text: qsTrId("mac.finished.delivery.sendNow")
                onClicked: root.model.send()

                HoverHandler {
                    id: sendNowHover
                }
                DSToolTip {
                    text: root.model.sendHelp
                    hovering: sendNowHover.hovered
                }
            }
            DSButton {
                objectName: "delivery.send"
                visible: root.model.showsSend
                kind: DS.Primary
                minimumHeight: ButtonHeight.large
                text: root.model.sendLabel
                onClicked: root.model.send()

                HoverHandler {
                    id: sendHover
                }
                DSToolTip {
                    text: root.model.sendHelp
                    hovering: sendHover.hovered
                }
            }
            DSButton {
                objectName: "delivery.signIn"
                visible: root.model.showsSignIn
                enabled: root.model.canSignIn
                kind: DS.Primary
                minimumHeight: ButtonHeight.large
                text: qsTrId("mac.common.signIn")
                onClicked: root.model.signIn()
            }
            DSButton {
                id: openInCrm

                objectName: "delivery.openInCrm"
                visible: root.model.showsOpenInCrm
                kind: DS.Secondary
                minimumHeight: ButtonHeight.regular
                text: qsTrId("mac.detail.openInCrm")
                onClicked: root.model.openInCrm()

                contentItem: Row {
                    spacing: Spacing.inlineGap

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.up.right"
                        size: SymbolSize.xs
                        color: ViewAppearance.palette.color(openInCrm.look.label)
                        Accessible.ignored: true
                    }
                    DSText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: openInCrm.text
                        font: openInCrm.look.font
                        color: ViewAppearance.palette.color(openInCrm.look.label)
                    }
                }
            }
            DSButton {
                id: retry

                objectName: "delivery.retry"
                visible: root.model.showsRetry
                kind: root.model.retryIsPrimary ? DS.Primary : DS.Secondary
                // Beside the link into the CRM, as high as it.
                minimumHeight: openInCrm.visible ? ButtonHeight.regular : ButtonHeight.large
                text: root.model.retryLabel
                onClicked: root.model.retry()

                contentItem: Row {
                    spacing: Spacing.inlineGap

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.clockwise"
                        size: SymbolSize.xs
                        color: ViewAppearance.palette.color(retry.look.label)
                        Accessible.ignored: true
                    }
                    DSText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: retry.text
                        font: retry.look.font
                        color: ViewAppearance.palette.color(retry.look.label)
                    }
                }

                HoverHandler {
                    id: retryHover
                }
                DSToolTip {
                    text: root.model.retryHelp
                    hovering: retryHover.hovered && root.model.retryHelp.length > 0
                }
            }
        }
    }
}
