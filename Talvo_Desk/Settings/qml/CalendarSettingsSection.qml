pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The calendars of the permissions tab: the calendars read, each with its
// colour, its account, what keeps it from being read and the switch that
// leaves it out; then the calendar files and folders the user named, each
// with the button that removes it, and the buttons that open the desktop's
// file chooser. What it says above the lists (no permission, no calendar
// service) is the model's.
DSFormSection {
    id: root

    required property CalendarSettingsModel model

    title: qsTrId("mac.settings.calendars.title")
    icon: "calendar"
    tint: root.model.accessGranted ? AppPalette.systemGreen : AppPalette.accent

    SettingsNote {
        objectName: root.objectName + ".note"
        width: parent.width
        visible: text.length > 0
        text: root.model.note
    }
    DSButton {
        objectName: root.objectName + ".access"
        visible: root.model.accessButton.length > 0
        kind: DS.Primary
        text: root.model.accessButton
        onClicked: root.model.requestAccess()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    Repeater {
        model: root.model.calendars

        delegate: Item {
            id: calendar

            required property var modelData
            required property int index
            readonly property bool included: root.model.excluded.indexOf(calendar.modelData.identifier) < 0

            objectName: root.objectName + ".calendar." + calendar.index
            width: parent.width
            implicitHeight: Math.max(labels.height, toggle.height)
            height: implicitHeight

            RoundedShape {
                objectName: calendar.objectName + ".swatch"
                y: Math.round(titleText.height / 2) - 5
                width: 10
                height: 10
                capsule: true
                color: calendar.modelData.color.length > 0
                       ? calendar.modelData.color
                       : ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.35))
            }
            Column {
                id: labels

                x: 20
                width: parent.width - x - toggle.width - Spacing.sm
                spacing: Spacing.tightGap

                DSText {
                    id: titleText

                    objectName: calendar.objectName + ".title"
                    width: parent.width
                    elide: Text.ElideRight
                    text: calendar.modelData.title
                }
                DSText {
                    objectName: calendar.objectName + ".account"
                    width: parent.width
                    visible: text.length > 0
                    elide: Text.ElideMiddle
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    text: calendar.modelData.account
                }
                DSText {
                    objectName: calendar.objectName + ".problem"
                    width: parent.width
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.warningInk)
                    text: calendar.modelData.problem
                }
            }
            DSToggle {
                id: toggle

                objectName: calendar.objectName + ".toggle"
                anchors.right: parent.right
                y: Math.max(0, Math.round((titleText.height - height) / 2))
                checked: calendar.included
                Accessible.name: qsTrId("mac.settings.calendars.read").arg(calendar.modelData.title)
                // The switch keeps following the setting after the user flipped it.
                onToggled: {
                    root.model.setIncluded(calendar.modelData.identifier, toggle.checked);
                    toggle.checked = Qt.binding(() => calendar.included);
                }
                Keys.onReturnPressed: root.model.setIncluded(calendar.modelData.identifier, !calendar.included)
                Keys.onEnterPressed: root.model.setIncluded(calendar.modelData.identifier, !calendar.included)
            }
        }
    }
    SettingsNote {
        objectName: root.objectName + ".more"
        width: parent.width
        visible: root.model.moreCalendars > 0
        text: qsTrId("mac.settings.calendars.more").arg(root.model.moreCalendars)
    }

    Rectangle {
        width: parent.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.08))
    }
    DSFormRowLabel {
        objectName: root.objectName + ".files"
        width: parent.width
        title: qsTrId("mac.settings.calendars.files")
        detail: qsTrId("mac.settings.calendars.files.detail")
    }
    Repeater {
        model: root.model.files

        delegate: Item {
            id: file

            required property var modelData
            required property int index

            objectName: root.objectName + ".file." + file.index
            width: parent.width
            implicitHeight: Math.max(fileLabels.height, remove.height)
            height: implicitHeight

            Symbol {
                y: Math.max(0, Math.round((fileName.height - height) / 2))
                symbol: file.modelData.isFolder ? "folder" : "doc"
                color: ViewAppearance.palette.color(AppPalette.secondary)
                Accessible.ignored: true
            }
            Column {
                id: fileLabels

                x: 20
                width: parent.width - x - remove.width - Spacing.sm
                spacing: Spacing.tightGap

                DSText {
                    id: fileName

                    objectName: file.objectName + ".name"
                    width: parent.width
                    elide: Text.ElideMiddle
                    text: file.modelData.name
                }
                DSText {
                    objectName: file.objectName + ".path"
                    width: parent.width
                    elide: Text.ElideMiddle
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    text: file.modelData.path
                }
                DSText {
                    objectName: file.objectName + ".problem"
                    width: parent.width
                    visible: text.length > 0
                    wrapMode: Text.Wrap
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.warningInk)
                    text: file.modelData.problem
                }
            }
            DSButton {
                id: remove

                objectName: file.objectName + ".remove"
                anchors.right: parent.right
                kind: DS.Secondary
                text: qsTrId("mac.settings.calendars.remove")
                Accessible.name: qsTrId("mac.settings.calendars.removeNamed").arg(file.modelData.name)
                onClicked: root.model.removeLocation(file.modelData.path)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }
    SettingsNote {
        objectName: root.objectName + ".noFiles"
        width: parent.width
        visible: root.model.files.length === 0
        text: qsTrId("mac.settings.calendars.files.none")
    }
    Row {
        spacing: Spacing.xs

        DSButton {
            objectName: root.objectName + ".addFiles"
            kind: DS.Secondary
            text: qsTrId("mac.settings.calendars.addFiles")
            onClicked: root.model.chooseFiles()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
        DSButton {
            objectName: root.objectName + ".addFolder"
            kind: DS.Secondary
            text: qsTrId("mac.settings.calendars.addFolder")
            onClicked: root.model.chooseFolder()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
}
