import QtQuick
import DesignKit
import TalvoDesk

// The library's home when the account has meetings: the notices that wait
// for a decision (recovered meetings, held recordings, claimed meetings),
// the date and title, the week's three figures, the calendar agenda of the
// day and a hint towards the sidebar. The recovered and held notices, and
// the agenda, are views of their own given through the slots below.
Flickable {
    id: root

    required property WelcomePanelModel model
    // Shown while the model counts recovered meetings or held recordings.
    property Component recoveredNotice: null
    property Component heldNotice: null
    // The app's own notices of recovered meetings and held recordings, shown
    // when no other views are given.
    property RecoveryNoticesModel recoveryNotices: null
    // The calendar agenda of the day.
    property Component agenda: null
    // The app's own agenda, shown when no other view is given.
    property CalendarAgendaModel agendaModel: null

    clip: true
    contentWidth: root.width
    contentHeight: column.height + 2 * Spacing.xl
    boundsBehavior: Flickable.StopAtBounds

    // Scrolls so that the item stands a third of the way down, within the content.
    function bringIntoView(item: Item) {
        const y = item.mapToItem(root.contentItem, 0, 0).y;
        root.contentY = Math.max(0, Math.min(y - root.height / 3, root.contentHeight - root.height));
    }

    Component.onCompleted: root.model.shown()
    Component.onDestruction: root.model.hidden()

    Column {
        id: column

        x: Math.max(Spacing.xl, (root.width - width) / 2)
        y: Spacing.xl
        width: Math.min(root.width - 2 * Spacing.xl, 720)
        spacing: Spacing.xl

        Loader {
            objectName: "home.recoveredNotice"
            width: parent.width
            active: root.model.recoveredCount > 0 && root.recoveredNotice !== null
            visible: active
            sourceComponent: root.recoveredNotice
        }
        Loader {
            objectName: "home.heldNotice"
            width: parent.width
            active: root.model.heldCount > 0 && root.heldNotice !== null
            visible: active
            sourceComponent: root.heldNotice
        }
        Repeater {
            model: root.recoveredNotice === null && root.heldNotice === null && root.recoveryNotices
                   ? [root.recoveryNotices] : []

            Column {
                id: notices

                required property RecoveryNoticesModel modelData

                width: parent.width
                visible: notices.modelData.showsRecovered || notices.modelData.showsHeld
                spacing: Spacing.sm

                RecoveredMeetingsNotice {
                    objectName: "home.recoveredNotice.view"
                    width: notices.width
                    model: notices.modelData
                }
                HeldRecordingsNotice {
                    objectName: "home.heldNotice.view"
                    width: notices.width
                    model: notices.modelData
                }
            }
        }
        ClaimedMeetingsNoticeView {
            objectName: "home.claimed"
            width: parent.width
            visible: root.model.claimed.isShown
            notice: root.model.claimed
        }

        Column {
            objectName: "home.header"
            width: parent.width
            spacing: Spacing.xxs

            Eyebrow {
                objectName: "home.date"
                text: root.model.dateLine
                tint: AppPalette.secondary
            }
            DSText {
                objectName: "home.title"
                text: qsTrId("mac.window.library")
                font: DS.fonts.largeTitle
                Accessible.role: Accessible.Heading
            }
            DSText {
                objectName: "home.subtitle"
                width: parent.width
                text: qsTrId("mac.library.welcome.subtitle")
                wrapMode: Text.Wrap
                font: DS.fonts.callout
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }

        Column {
            objectName: "home.figures"
            width: parent.width
            spacing: Spacing.sm

            Eyebrow {
                text: qsTrId("mac.library.kpi.section")
                tint: AppPalette.secondary
            }
            Row {
                spacing: Spacing.sm

                KpiPill {
                    objectName: "home.kpi.thisWeek"
                    label: qsTrId("mac.library.kpi.thisWeek")
                    value: root.model.thisWeekText
                    tint: AppPalette.primary
                }
                KpiPill {
                    objectName: "home.kpi.minutes"
                    label: qsTrId("mac.library.kpi.minutes")
                    value: root.model.minutesText
                    tint: AppPalette.primary
                }
                KpiPill {
                    objectName: "home.kpi.pending"
                    label: qsTrId("mac.library.kpi.pending")
                    value: root.model.pendingText
                    tint: root.model.pendingIsWarning ? AppPalette.systemOrange : AppPalette.primary
                }
            }
        }

        Loader {
            objectName: "home.agenda"
            width: parent.width
            active: root.agenda !== null
            visible: active
            sourceComponent: root.agenda
        }
        DSOptional {
            value: root.agenda === null ? root.agendaModel : null

            CalendarAgendaView {
                required property CalendarAgendaModel modelData

                objectName: "home.agenda.view"
                // The agenda asks for the now marker to be brought into view.
                onFocusNowRequested: marker => root.bringIntoView(marker)
                width: parent.width
                model: modelData
            }
        }

        SectionCard {
            objectName: "home.placeholder"
            width: parent.width
            padding: Spacing.md

            Row {
                width: parent.width
                spacing: Spacing.xs

                Symbol {
                    symbol: "sidebar.left"
                    size: SymbolSize.md
                    color: ViewAppearance.palette.color(AppPalette.accent)
                }
                DSText {
                    width: parent.width - SymbolSize.md - Spacing.xs
                    text: qsTrId("mac.library.detailPlaceholder")
                    wrapMode: Text.Wrap
                    font: DS.fonts.callout
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
        }
    }
}
