import QtQuick
import DesignKit

// One meeting of another account of the same person, read only: its title,
// date and length, the read-only notice, the AI summary when there is one
// and the plain transcript. Text can be selected and copied; nothing else
// can be done here.
Flickable {
    id: root

    // OtherAccountsModel.meetingPage(): title, dateLine, summary, transcript, noTextHint.
    property var page: ({})

    contentHeight: column.implicitHeight + 2 * Spacing.md
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        x: Spacing.md
        y: Spacing.md
        width: root.width - 2 * Spacing.md
        spacing: Spacing.md

        Column {
            width: parent.width
            spacing: Spacing.xxs

            SelectableText {
                objectName: "reader.title"
                width: parent.width
                text: root.page.title || ""
                font: DS.fonts.title
            }
            DSText {
                objectName: "reader.date"
                width: parent.width
                text: root.page.dateLine || ""
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        Callout {
            objectName: "reader.readOnly"
            width: parent.width
            tone: DS.Info
            text: qsTrId("mac.library.otherAccounts.readOnly")
        }
        Column {
            objectName: "reader.summary"
            width: parent.width
            visible: (root.page.summary || "").length > 0
            spacing: Spacing.xs

            Eyebrow {
                text: qsTrId("mac.common.summary")
            }
            SelectableText {
                width: parent.width
                text: root.page.summary || ""
                font: DS.fonts.callout
            }
        }
        Column {
            width: parent.width
            spacing: Spacing.xs

            Eyebrow {
                text: qsTrId("mac.common.transcript")
            }
            SelectableText {
                objectName: "reader.transcript"
                width: parent.width
                visible: (root.page.transcript || "").length > 0
                text: root.page.transcript || ""
                font: DS.fonts.callout
            }
            DSText {
                objectName: "reader.noText"
                width: parent.width
                visible: (root.page.transcript || "").length === 0
                text: root.page.noTextHint || ""
                wrapMode: Text.Wrap
                font: DS.fonts.callout
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
    }
}
