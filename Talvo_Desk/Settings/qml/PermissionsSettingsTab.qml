pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The permissions tab: the microphone, speech recognition and the calendar,
// each granted or with its button (speech recognition: its model installed
// or not, and the model's own offer); the calendars read and the calendar
// files; the system audio as a note; the way back to the onboarding.
SettingsTabPage {
    id: root

    required property PermissionsSettingsModel model
    required property CalendarSettingsModel calendars

    Repeater {
        model: root.model.rows

        delegate: Column {
            id: permission

            required property var modelData
            required property int index

            objectName: "settings.permission." + permission.modelData.kind
            width: root.formWidth
            spacing: Spacing.xxs

            DSFormSectionHeader {
                objectName: permission.objectName + ".header"
                text: permission.modelData.title
                icon: permission.modelData.icon
                tint: permission.modelData.granted ? AppPalette.systemGreen : AppPalette.accent
            }
            RoundedShape {
                width: parent.width
                height: body.height + 2 * Spacing.sm
                radius: CornerRadius.md
                color: ViewAppearance.palette.color(AppPalette.controlBackground)
                borderWidth: 1
                borderColor: ViewAppearance.palette.color(AppPalette.cardBorder)

                Column {
                    id: body

                    x: Spacing.sm
                    y: Spacing.sm
                    width: parent.width - 2 * Spacing.sm
                    spacing: Spacing.blockGap

                    DSText {
                        objectName: permission.objectName + ".detail"
                        width: parent.width
                        wrapMode: Text.Wrap
                        font: DS.fonts.callout
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                        text: permission.modelData.detail
                    }
                    Item {
                        width: parent.width
                        height: Math.max(capsule.height, button.height)

                        StatusCapsule {
                            id: capsule

                            objectName: permission.objectName + ".status"
                            anchors.verticalCenter: parent.verticalCenter
                            text: permission.modelData.status
                            icon: permission.modelData.granted ? "checkmark.circle.fill" : "exclamationmark.circle.fill"
                            tint: permission.modelData.granted ? AppPalette.systemGreen : AppPalette.systemOrange
                        }
                        DSButton {
                            id: button

                            objectName: permission.objectName + ".button"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: permission.modelData.button.length > 0
                            kind: DS.Primary
                            text: permission.modelData.button
                            onClicked: root.model.request(permission.modelData.kind)
                        }
                    }
                    SpeechModelOffer {
                        objectName: permission.objectName + ".speechModel"
                        width: parent.width
                        model: permission.modelData.offersModel ? root.model.speechModel : null
                        showsDetail: false
                    }
                }
            }
        }
    }

    CalendarSettingsSection {
        objectName: "settings.calendars"
        width: root.formWidth
        model: root.calendars
    }

    DSFormSection {
        objectName: "settings.permission.systemAudio"
        width: root.formWidth
        title: qsTrId("mac.permission.systemAudio")
        icon: "speaker.wave.2.fill"
        tint: AppPalette.systemOrange

        SettingsNote {
            width: parent.width
            text: qsTrId("mac.permission.audioTapNote")
        }
    }

    DSFormSection {
        objectName: "settings.onboarding"
        width: root.formWidth
        title: qsTrId("mac.settings.onboardingSection")
        icon: "book.fill"
        tint: AppPalette.systemPurple

        SettingsNote {
            width: parent.width
            text: qsTrId("mac.onboarding.reviewNote")
        }
        DSButton {
            objectName: "settings.onboarding.review"
            kind: DS.Secondary
            text: qsTrId("mac.onboarding.review")
            onClicked: root.model.openOnboarding()
        }
    }
}
