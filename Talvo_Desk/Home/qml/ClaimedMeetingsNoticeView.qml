import QtQuick
import DesignKit
import TalvoDesk

// The green notice of the meetings claimed at this sign-in: how many, and
// the choice to send the pending ones now or later (only "done" when none
// is pending). While sending, the send button waits beside a turning ring.
Rectangle {
    id: root

    required property ClaimedMeetingsNotice notice

    implicitHeight: row.implicitHeight + 2 * Spacing.sm
    radius: CornerRadius.md
    color: ViewAppearance.palette.color(AppPalette.successFill)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.notice.title

    Row {
        id: row

        x: Spacing.sm
        y: Spacing.sm
        width: root.width - 2 * Spacing.sm
        spacing: Spacing.blockGap

        Symbol {
            objectName: "claimed.icon"
            symbol: "checkmark.circle.fill"
            size: SymbolSize.xl
            color: ViewAppearance.palette.color(AppPalette.success)
            Accessible.ignored: true
        }
        Column {
            width: row.width - 26
            spacing: Spacing.xs

            DSText {
                objectName: "claimed.title"
                width: parent.width
                text: root.notice.title
                wrapMode: Text.Wrap
                font: DS.fonts.callout
            }
            Row {
                visible: root.notice.pendingCount > 0
                spacing: Spacing.xs

                DSButton {
                    objectName: "claimed.send"
                    kind: DS.Primary
                    minimumHeight: ButtonHeight.regular
                    text: root.notice.sendText
                    enabled: !root.notice.isSending
                    onClicked: root.notice.sendAll()
                }
                DSButton {
                    objectName: "claimed.later"
                    kind: DS.Secondary
                    minimumHeight: ButtonHeight.regular
                    text: qsTrId("mac.library.claimed.later")
                    onClicked: root.notice.dismiss()
                }
                StageIcon {
                    objectName: "claimed.progress"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 30
                    visible: root.notice.isSending
                    busy: true
                }
            }
            DSButton {
                objectName: "claimed.done"
                visible: root.notice.pendingCount === 0
                kind: DS.Secondary
                minimumHeight: ButtonHeight.regular
                text: qsTrId("mac.common.done")
                onClicked: root.notice.dismiss()
            }
        }
    }
}
