pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The onboarding's question (the calendar's consent) over its page, in the
// window's own look: the dark plane's fill and border, white text and the
// footer's capsules, the first of them the default (Return) and prominent;
// Escape dismisses it. Open while the question is asked.
T.Popup {
    id: root

    required property OnboardingQuestion question

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 460
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    padding: Spacing.lg
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    visible: root.question.isAsking
    ViewAppearance.scheme: Appearance.Dark
    ViewAppearance.foreground: DS.heroForeground

    onClosed: root.question.dismiss()

    T.Overlay.modal: Rectangle {
        color: ViewAppearance.palette.color(AppPalette.nightScrim)
    }

    background: Rectangle {
        objectName: "onboarding.question.background"
        radius: CornerRadius.xxl
        color: ViewAppearance.palette.color(AppPalette.nightBackground)
        border.color: ViewAppearance.palette.color(AppPalette.nightPlaneBorder)
        border.width: 1
    }

    Column {
        id: column

        width: root.availableWidth
        spacing: Spacing.sm
        focus: true

        Keys.onReturnPressed: root.question.answer(0)
        Keys.onEnterPressed: root.question.answer(0)

        Symbol {
            visible: root.question.critical
            symbol: "exclamationmark.triangle.fill"
            size: SymbolSize.lg
            color: ViewAppearance.palette.color(AppPalette.danger)
            Accessible.ignored: true
        }
        DSText {
            objectName: "onboarding.question.title"
            width: parent.width
            text: root.question.title
            wrapMode: Text.Wrap
            font: DS.fonts.headline
            color: ViewAppearance.palette.color(AppPalette.nightInk)
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "onboarding.question.message"
            width: parent.width
            visible: text.length > 0
            text: root.question.message
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.nightInkQuiet)
        }
        Item {
            width: parent.width
            height: Spacing.xxs
        }
        Row {
            anchors.right: parent.right
            spacing: Spacing.sm
            layoutDirection: Qt.RightToLeft

            Repeater {
                model: root.question.buttons

                delegate: PressableButton {
                    id: button

                    required property string modelData
                    required property int index

                    objectName: "onboarding.question.button." + button.index
                    Accessible.name: button.modelData
                    onClicked: root.question.answer(button.index)

                    HeroCapsuleSurface {
                        prominent: button.index === 0
                        horizontalPadding: DS.heroCapsuleMetrics.horizontalPadding

                        DSText {
                            text: button.modelData
                            font: button.index === 0 ? DS.fonts.calloutStrong : DS.fonts.callout
                            color: ViewAppearance.palette.color(AppPalette.nightInk)
                        }
                    }
                }
            }
        }
    }
}
