pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The onboarding window's content, 680 by 600 and always dark: the progress,
// the page of the step on its plane, and the footer with Back, Later and the
// primary button (the window's Return key). The view model decides every
// text, state and action.
Rectangle {
    id: root

    required property OnboardingViewModel viewModel

    objectName: "onboarding"
    width: 680
    height: 600
    color: ViewAppearance.palette.color(AppPalette.nightBackground)
    // With the graphics API, drawn by the antialiased material the plane and
    // the progress need anyway (its edges lie on pixels, so it looks the
    // same): the first page then costs the renderer no program of its own
    // for this one fill. The software renderer has no programs to spare.
    antialiasing: GraphicsInfo.api !== GraphicsInfo.Software
    ViewAppearance.scheme: Appearance.Dark
    ViewAppearance.foreground: DS.heroForeground
    focus: true

    Keys.onReturnPressed: root.viewModel.advance()
    Keys.onEnterPressed: root.viewModel.advance()

    Column {
        id: layout

        x: Spacing.lg
        y: Spacing.lg
        width: root.width - 2 * Spacing.lg
        height: root.height - 2 * Spacing.lg
        spacing: Spacing.md

        OnboardingProgressBar {
            id: progress

            objectName: "onboarding.progress"
            step: root.viewModel.step
            stepCount: root.viewModel.stepCount
            counterText: root.viewModel.stepCounterText
        }

        Rectangle {
            id: plane

            objectName: "onboarding.plane"
            width: layout.width
            height: layout.height - progress.height - footer.height - 2 * layout.spacing
            radius: CornerRadius.xxl
            color: ViewAppearance.palette.color(ViewAppearance.reduceTransparency ? AppPalette.nightPlaneSolid
                                                                             : AppPalette.nightPlane)
            border.color: ViewAppearance.palette.color(AppPalette.nightPlaneBorder)
            border.width: 1
            // Clipped only while a page comes in from the side: at rest the page sits inside its
            // padding, and a clip the first frame does not need would have the renderer build a
            // second, scissored set of every shape and text the window shows.
            clip: pageIn.running

            Item {
                id: page

                objectName: "onboarding.page"
                x: Spacing.lg
                y: Spacing.lg
                width: plane.width - 2 * Spacing.lg
                height: plane.height - 2 * Spacing.lg

                // Only the step on show is made: the window opens with the
                // welcome alone. Each page scrolls where a larger font makes
                // it taller than the window, keeping the control Tab reaches
                // in view.
                DSOptional {
                    value: root.viewModel.step === 0 ? root.viewModel : null

                    Flickable {
                        id: welcomeScroll

                        objectName: "onboarding.welcomeScroll"
                        width: page.width
                        height: page.height
                        contentWidth: width
                        contentHeight: welcomePage.height
                        boundsBehavior: Flickable.StopAtBounds
                        clip: welcomeScroll.contentHeight > welcomeScroll.height

                        T.ScrollBar.vertical: DSScrollBar {
                            objectName: "onboarding.welcomeScroll.scrollBar"
                        }
                        FocusFollower {
                            flickable: welcomeScroll
                        }

                        Column {
                            id: welcomePage

                            width: welcomeScroll.width
                            spacing: Spacing.md

                            Row {
                                width: parent.width
                                spacing: Spacing.sm

                                // The app's own icon, as the desktop shows it.
                                Image {
                                    objectName: "onboarding.appIcon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 56
                                    height: 56
                                    sourceSize.width: 112
                                    sourceSize.height: 112
                                    source: "resources/talvo-desk.svg"
                                    Accessible.ignored: true
                                }
                                OnboardingStepHeader {
                                    width: parent.width - 56 - Spacing.sm
                                    anchors.verticalCenter: parent.verticalCenter
                                    eyebrow: root.viewModel.eyebrow
                                    title: root.viewModel.title
                                    subtitle: root.viewModel.subtitle
                                }
                            }

                            Column {
                                id: welcomePoints

                                width: parent.width
                                spacing: Spacing.xs

                                Repeater {
                                    model: [QT_TRID_NOOP("mac.onboarding.welcome.point1"), QT_TRID_NOOP("mac.onboarding.welcome.point2"),
                                        QT_TRID_NOOP("mac.onboarding.welcome.point3")]

                                    delegate: BulletLabel {
                                        id: point

                                        required property string modelData

                                        width: welcomePoints.width
                                        text: qsTrId(point.modelData)
                                        font: DS.fonts.callout
                                    }
                                }
                            }

                            OnboardingRowSurface {
                                objectName: "onboarding.signIn"
                                width: parent.width

                                Column {
                                    width: parent.width
                                    spacing: Spacing.xs

                                    MenuBarBusyDots {
                                        objectName: "onboarding.signIn.restoring"
                                        visible: root.viewModel.signInPhase === "unknown"
                                                 || (root.viewModel.signInPhase === "signedOut" && root.viewModel.isBusy)
                                    }
                                    DSText {
                                        objectName: "onboarding.signIn.pitch"
                                        width: parent.width
                                        visible: root.viewModel.signInPhase === "signedOut"
                                                 && root.viewModel.signInUnavailableText.length === 0
                                        text: qsTrId("mac.menubar.signInPitch")
                                        font: DS.fonts.callout
                                        color: ViewAppearance.palette.color(AppPalette.nightInkLead)
                                        wrapMode: Text.Wrap
                                    }
                                    Callout {
                                        objectName: "onboarding.signIn.unavailable"
                                        width: parent.width
                                        visible: root.viewModel.signInPhase === "signedOut"
                                                 && root.viewModel.signInUnavailableText.length > 0
                                        tone: DS.Info
                                        text: root.viewModel.signInUnavailableText
                                    }
                                    Callout {
                                        objectName: "onboarding.signIn.error"
                                        width: parent.width
                                        visible: root.viewModel.signInPhase === "signedOut" && root.viewModel.signInError.length > 0
                                        tone: DS.Error
                                        text: root.viewModel.signInError
                                    }
                                    StatusCapsule {
                                        objectName: "onboarding.signIn.signedIn"
                                        visible: root.viewModel.signInPhase === "signedIn"
                                        text: root.viewModel.signedInText
                                        icon: "checkmark.circle.fill"
                                        tint: AppPalette.success
                                    }
                                    DSText {
                                        width: parent.width
                                        visible: root.viewModel.signInPhase === "signedIn"
                                        text: qsTrId("mac.onboarding.welcome.signedInNote")
                                        font: DS.fonts.body
                                        color: ViewAppearance.palette.color(AppPalette.nightInkDetail)
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }

                            Callout {
                                objectName: "onboarding.configurationError"
                                width: parent.width
                                visible: root.viewModel.configurationError.length > 0
                                tone: DS.Error
                                text: root.viewModel.configurationError
                            }
                        }
                    }
                }

                DSOptional {
                    value: root.viewModel.step === 1 ? root.viewModel : null

                    Flickable {
                        id: permissionsScroll

                        objectName: "onboarding.permissionsScroll"
                        width: page.width
                        height: page.height
                        contentWidth: width
                        contentHeight: permissionsPage.height
                        boundsBehavior: Flickable.StopAtBounds
                        clip: permissionsScroll.contentHeight > permissionsScroll.height

                        T.ScrollBar.vertical: DSScrollBar {
                            objectName: "onboarding.permissionsScroll.scrollBar"
                        }
                        FocusFollower {
                            flickable: permissionsScroll
                        }

                        Column {
                            id: permissionsPage

                            width: permissionsScroll.width
                            spacing: Spacing.md

                            OnboardingStepHeader {
                                width: parent.width
                                eyebrow: root.viewModel.eyebrow
                                title: root.viewModel.title
                                subtitle: root.viewModel.subtitle
                            }
                            Column {
                                id: cardList

                                width: parent.width
                                spacing: Spacing.xs

                                Repeater {
                                    model: root.viewModel.permissionCards

                                    delegate: OnboardingPermissionCard {
                                        id: permissionCard

                                        required property var modelData

                                        objectName: "onboarding.permission." + permissionCard.modelData.kind
                                        width: cardList.width
                                        card: permissionCard.modelData
                                        onRequested: root.viewModel.requestPermission(permissionCard.modelData.kind)
                                    }
                                }
                                DSOptional {
                                    value: root.viewModel.speechModel

                                    OnboardingSpeechModelCard {
                                        width: cardList.width
                                        offer: root.viewModel.speechModel
                                    }
                                }
                            }
                            Callout {
                                objectName: "onboarding.screenCapture"
                                width: parent.width
                                visible: root.viewModel.showsScreenCaptureNotice
                                tone: DS.Warning
                                text: root.viewModel.screenCaptureNotice
                            }
                            DSText {
                                width: parent.width
                                text: qsTrId("mac.onboarding.permissions.laterNote")
                                font: DS.fonts.body
                                color: ViewAppearance.palette.color(AppPalette.nightInkSecondary)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                DSOptional {
                    value: root.viewModel.step === 2 ? root.viewModel : null

                    Column {
                        id: templatePage

                        width: page.width
                        height: page.height
                        spacing: Spacing.md

                        OnboardingStepHeader {
                            id: templateHeader

                            width: parent.width
                            eyebrow: root.viewModel.eyebrow
                            title: root.viewModel.title
                            subtitle: root.viewModel.subtitle
                        }
                        Flickable {
                            id: templateScroll

                            objectName: "onboarding.templates"
                            width: parent.width
                            height: templatePage.height - templateHeader.height - hint.height - 2 * templatePage.spacing
                            contentWidth: width
                            contentHeight: templateList.height
                            boundsBehavior: Flickable.StopAtBounds
                            clip: templateScroll.contentHeight > templateScroll.height

                            Column {
                                id: templateList

                                width: templateScroll.width
                                topPadding: 1
                                bottomPadding: 1
                                spacing: Spacing.xs

                                Repeater {
                                    model: root.viewModel.templateRows

                                    delegate: PressableButton {
                                        id: choice

                                        required property var modelData
                                        required property int index

                                        objectName: "onboarding.template." + choice.index
                                        width: templateList.width
                                        Accessible.name: choice.modelData.title
                                        onClicked: root.viewModel.chooseTemplate(choice.modelData.key)

                                        OnboardingRowSurface {
                                            width: choice.width
                                            selected: choice.modelData.selected

                                            Row {
                                                width: parent.width
                                                spacing: Spacing.sm

                                                // The radio mark: a ring, filled in its middle when chosen.
                                                Rectangle {
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: 16
                                                    height: 16
                                                    radius: 8
                                                    color: "transparent"
                                                    border.width: 1.5
                                                    border.color: ViewAppearance.palette.color(choice.modelData.selected
                                                                                       ? AppPalette.nightInk
                                                                                       : AppPalette.nightRadioRing)

                                                    Rectangle {
                                                        anchors.centerIn: parent
                                                        width: 8
                                                        height: 8
                                                        radius: 4
                                                        visible: choice.modelData.selected
                                                        color: ViewAppearance.palette.color(AppPalette.nightInk)
                                                    }
                                                }
                                                Column {
                                                    width: parent.width - 16 - Spacing.sm
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    spacing: Spacing.xxs

                                                    DSText {
                                                        width: parent.width
                                                        text: choice.modelData.title
                                                        font: DS.fonts.headline
                                                        color: ViewAppearance.palette.color(AppPalette.nightInk)
                                                        wrapMode: Text.Wrap
                                                    }
                                                    DSText {
                                                        width: parent.width
                                                        visible: choice.modelData.detail.length > 0
                                                        text: choice.modelData.detail
                                                        font: DS.fonts.body
                                                        color: ViewAppearance.palette.color(AppPalette.nightInkDetail)
                                                        wrapMode: Text.Wrap
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        Row {
                            id: hint

                            width: parent.width
                            spacing: Spacing.sm

                            Symbol {
                                id: arrow

                                property bool lifted

                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.viewModel.pointsToTray
                                symbol: "arrow.up"
                                size: 18
                                color: ViewAppearance.palette.color(AppPalette.nightInk)
                                transform: Translate { y: arrow.lifted ? -4 : 0 }
                                Accessible.ignored: true

                                SequentialAnimation on lifted {
                                    running: !arrow.ViewAppearance.reduceMotion && arrow.visible
                                    loops: Animation.Infinite
                                    PropertyAction { value: true }
                                    PauseAnimation { duration: 900 }
                                    PropertyAction { value: false }
                                    PauseAnimation { duration: 900 }
                                }
                            }
                            DSText {
                                objectName: "onboarding.whereHint"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - (arrow.visible ? arrow.width + Spacing.sm : 0)
                                text: root.viewModel.whereHint
                                font: DS.fonts.callout
                                color: ViewAppearance.palette.color(AppPalette.nightInk)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            // The new page comes from the side it was reached from; with less motion it only fades in.
            // A showing's first page is simply there: the window's appearing is its entrance, and a
            // first frame drawn through a fading, scaled page would make the renderer build its
            // blended and transformed variants of every shape and text for a moment nobody sees.
            ParallelAnimation {
                id: pageIn

                NumberAnimation {
                    target: page
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: DS.motion.spring.duration
                    easing: DS.motion.spring.easing
                }
                NumberAnimation {
                    target: page
                    property: "x"
                    from: ViewAppearance.reduceMotion ? Spacing.lg : Spacing.lg + 26 * root.viewModel.direction
                    to: Spacing.lg
                    duration: DS.motion.spring.duration
                    easing: DS.motion.spring.easing
                }
                NumberAnimation {
                    target: page
                    property: "scale"
                    from: ViewAppearance.reduceMotion ? 1 : 0.97
                    to: 1
                    duration: DS.motion.spring.duration
                    easing: DS.motion.spring.easing
                }
            }
            Connections {
                target: root.viewModel

                function onPageReached() {
                    pageIn.restart();
                }
            }
        }

        Item {
            id: footer

            objectName: "onboarding.footer"
            width: layout.width
            height: primary.implicitHeight

            PressableButton {
                id: back

                objectName: "onboarding.back"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: root.viewModel.showsBack
                Accessible.name: qsTrId("mac.onboarding.back")
                onClicked: root.viewModel.back()

                HeroCapsuleSurface {
                    horizontalPadding: DS.heroCapsuleMetrics.horizontalPadding

                    Row {
                        spacing: Spacing.inlineGap

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "chevron.left"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.nightInk)
                        }
                        DSText {
                            text: qsTrId("mac.onboarding.back")
                            font: DS.fonts.callout
                            color: ViewAppearance.palette.color(AppPalette.nightInk)
                        }
                    }
                }
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.sm

                PressableButton {
                    id: later

                    objectName: "onboarding.later"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.viewModel.showsLater
                    Accessible.name: qsTrId("mac.onboarding.later")
                    onClicked: root.viewModel.later()

                    DSText {
                        text: qsTrId("mac.onboarding.later")
                        font: DS.fonts.callout
                        color: ViewAppearance.palette.color(AppPalette.nightInkQuiet)
                    }
                }

                PressableButton {
                    id: primary

                    objectName: "onboarding.primary"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !root.viewModel.isBusy
                    opacity: root.viewModel.isBusy ? 0.7 : 1
                    Accessible.name: root.viewModel.primaryTitle
                    onClicked: root.viewModel.advance()

                    HeroCapsuleSurface {
                        prominent: true
                        horizontalPadding: DS.heroCapsuleMetrics.horizontalPadding

                        Row {
                            width: Math.max(implicitWidth, 128 - 2 * DS.heroCapsuleMetrics.horizontalPadding)
                            spacing: Spacing.inlineGap

                            MenuBarBusyDots {
                                objectName: "onboarding.primary.progress"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.viewModel.isBusy
                            }
                            DSText {
                                objectName: "onboarding.primary.text"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.viewModel.primaryTitle
                                font: DS.fonts.calloutStrong
                                color: ViewAppearance.palette.color(AppPalette.nightInk)
                            }
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: root.viewModel.primaryIcon
                                size: SymbolSize.sm
                                color: ViewAppearance.palette.color(AppPalette.nightInk)
                            }
                        }
                    }
                }
            }
        }
    }

    OnboardingQuestionSheet {
        objectName: "onboarding.question"
        question: root.viewModel.question
    }
}
