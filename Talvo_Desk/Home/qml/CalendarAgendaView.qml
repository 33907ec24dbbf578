pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The calendar agenda: the title with the refresh button, where the events
// come from, then either the prompt for the calendar's consent or the period
// bar with the day sections, the now marker and the event rows. What each
// state shows and what each button does is the view model's. The host
// places it in a scroll view and scrolls to `marker` on focusNowRequested.
Column {
    id: root

    required property CalendarAgendaModel model
    // The now marker while one is on screen.
    property Item marker: null
    // Bring `marker` into view (centred, without animation).
    signal focusNowRequested(Item marker)

    spacing: Spacing.sm

    Component.onCompleted: root.model.appeared()
    Component.onDestruction: root.model.disappeared()

    Connections {
        target: root.model
        function onFocusNowRequested() {
            if (root.marker)
                root.focusNowRequested(root.marker);
        }
    }

    // A borderless button showing one symbol, with its tooltip.
    component IconButton: DSIconButton {
        focusRingRadius: CornerRadius.sm
        hoverFill: AppPalette.clear
        symbolSize: SymbolSize.md
        ink: AppPalette.secondary
    }

    // The line at the current time: time, dot, "now", rule.
    component NowMarker: Row {
        id: nowMarker

        // Only one marker is shown at a time; it is the one the host scrolls to.
        property bool shown: false

        objectName: nowMarker.shown ? "mac-calendar-current-time" : ""
        visible: nowMarker.shown
        width: root.width
        spacing: Spacing.xs
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.nowText + " " + qsTrId("mac.agenda.now")
        Component.onCompleted: nowMarker.claim()
        onShownChanged: nowMarker.claim()

        function claim() {
            if (nowMarker.shown)
                root.marker = nowMarker;
        }

        DSText {
            id: nowTime

            anchors.verticalCenter: parent.verticalCenter
            text: root.model.nowText
            font: DS.fonts.badge
            color: ViewAppearance.palette.color(AppPalette.accentDeep)
            Accessible.ignored: true
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: ViewAppearance.palette.color(AppPalette.accentDeep)
        }
        DSText {
            id: nowWord

            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("mac.agenda.now")
            font: DS.fonts.badge
            color: ViewAppearance.palette.color(AppPalette.accentDeep)
            Accessible.ignored: true
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, nowMarker.width - nowTime.width - nowWord.width - 7 - 3 * nowMarker.spacing)
            height: 1
            color: ViewAppearance.palette.color(AppPalette.accentDeep)
        }
    }

    // One event: time and duration, the rail, and the body.
    component EventRow: Row {
        id: eventRow

        required property var row

        width: root.width
        spacing: Spacing.sm
        opacity: eventRow.row.ended ? 0.7 : 1.0

        Column {
            width: 64
            spacing: Spacing.xxs

            DSText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: eventRow.row.startText
                font: DS.fonts.mono
                color: ViewAppearance.palette.color(eventRow.row.live ? AppPalette.accentDeep : AppPalette.secondary)
            }
            DSText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                visible: eventRow.row.durationText !== ""
                text: eventRow.row.durationText
                font: DS.fonts.caption
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        Column {
            width: 7
            height: body.height
            Accessible.ignored: true

            Item {
                width: 7
                height: 5
            }
            Rectangle {
                objectName: "agenda.rail.dot." + eventRow.row.id
                width: 7
                height: 7
                radius: 3.5
                color: ViewAppearance.palette.color(eventRow.row.live ? AppPalette.accent
                                                                      : AppPalette.withOpacity(AppPalette.secondary, 0.45))
            }
            Rectangle {
                objectName: "agenda.rail.line." + eventRow.row.id
                x: 3
                width: 1
                height: Math.max(0, body.height - 12)
                color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.secondary, eventRow.row.isLast ? 0 : 0.2))
            }
        }
        Column {
            id: body

            width: eventRow.width - 64 - 7 - 2 * eventRow.spacing
            spacing: Spacing.xs
            bottomPadding: Spacing.sm

            Hoverable {
                width: body.width
                height: titleLine.implicitHeight + 4
                cornerRadius: CornerRadius.sm
                tint: AppPalette.primary

                PressableButton {
                    id: titleLine

                    objectName: "agenda.title." + eventRow.row.id
                    width: body.width
                    implicitHeight: Math.max(titleText.implicitHeight, 16)
                    Accessible.name: eventRow.row.title
                    Accessible.description: qsTrId(eventRow.row.expanded ? "mac.agenda.expanded" : "mac.agenda.collapsed")
                    onClicked: root.model.toggleExpanded(eventRow.row.id)

                    // One child: the button's slot stretches each of its children.
                    Item {
                        implicitWidth: body.width
                        implicitHeight: titleText.implicitHeight

                        DSText {
                            id: titleText

                            width: parent.width - 20
                            text: eventRow.row.title
                            font: DS.fonts.headline
                            wrapMode: Text.Wrap
                        }
                        Symbol {
                            x: parent.width - 14
                            y: 3
                            symbol: eventRow.row.expanded ? "chevron.up" : "chevron.down"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                }
            }
            Row {
                spacing: Spacing.xs
                visible: eventRow.row.badge !== "" || eventRow.row.calendarName !== ""

                DSText {
                    objectName: "agenda.badge." + eventRow.row.id
                    visible: eventRow.row.badge !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: eventRow.row.badgeText
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(eventRow.row.badge === "ended" ? AppPalette.secondary : AppPalette.accentDeep)
                }
                Row {
                    visible: eventRow.row.calendarName !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Spacing.xxs

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "calendar"
                        size: SymbolSize.xxs
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                    DSText {
                        text: eventRow.row.calendarName
                        font: DS.fonts.caption
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
            }
            Column {
                objectName: "agenda.progress." + eventRow.row.id
                visible: eventRow.row.progress >= 0
                width: body.width
                spacing: Spacing.xxs

                RoundedShape {
                    width: parent.width
                    height: 4
                    radius: 2
                    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.secondary, 0.2))
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: qsTrId("mac.agenda.callProgress")

                    RoundedShape {
                        width: parent.width * Math.max(0, eventRow.row.progress)
                        height: 4
                        radius: 2
                        color: ViewAppearance.palette.color(AppPalette.accent)
                    }
                }
                DSText {
                    text: eventRow.row.endsAtText
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            Row {
                objectName: "agenda.attendees." + eventRow.row.id
                visible: eventRow.row.attendeesText !== ""
                width: body.width
                spacing: Spacing.inlineGap

                Symbol {
                    symbol: "person.2"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    width: body.width - 18
                    text: eventRow.row.attendeesText
                    font: DS.fonts.body
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            Row {
                visible: eventRow.row.showsActions
                spacing: Spacing.xs

                DSButton {
                    objectName: "agenda.join." + eventRow.row.id
                    visible: eventRow.row.canJoin
                    kind: DS.Primary
                    text: qsTrId("mac.agenda.join")
                    onClicked: root.model.join(eventRow.row.id)
                }
                DSButton {
                    objectName: "agenda.record." + eventRow.row.id
                    kind: DS.Secondary
                    enabled: eventRow.row.canRecord
                    text: qsTrId("mac.agenda.record")
                    onClicked: root.model.record(eventRow.row.id)
                }
            }
        }
    }

    Row {
        width: root.width

        DSText {
            id: agendaTitle

            anchors.verticalCenter: parent.verticalCenter
            width: root.width - refresh.width
            text: qsTrId("mac.agenda.title")
            font: DS.fonts.smallTitle
            elide: Text.ElideRight
        }
        IconButton {
            id: refresh

            objectName: "agenda.refresh"
            symbol: "arrow.clockwise"
            help: qsTrId("mac.agenda.refresh")
            onClicked: root.model.reload()
        }
    }
    DSText {
        width: root.width
        text: qsTrId("mac.agenda.source")
        font: DS.fonts.body
        wrapMode: Text.Wrap
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }

    DSText {
        objectName: "agenda.prompt"
        visible: !root.model.hasAccess
        width: root.width
        text: root.model.promptText
        font: DS.fonts.callout
        wrapMode: Text.Wrap
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }
    DSButton {
        objectName: "agenda.promptButton"
        visible: !root.model.hasAccess
        kind: DS.Secondary
        enabled: !root.model.requesting
        text: root.model.promptButtonText
        onClicked: root.model.permissionAction()
    }

    Column {
        objectName: "agenda.content"
        visible: root.model.hasAccess
        width: root.width
        spacing: Spacing.xs

        Row {
            width: root.width
            spacing: Spacing.xs

            IconButton {
                objectName: "agenda.previous"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.left"
                help: qsTrId("mac.agenda.previous")
                onClicked: root.model.shiftPeriod(-1)
            }
            DSButton {
                id: todayButton

                objectName: "agenda.today"
                anchors.verticalCenter: parent.verticalCenter
                kind: DS.Secondary
                text: qsTrId("mac.agenda.today")
                onClicked: root.model.jumpToToday()
            }
            IconButton {
                id: nextButton

                objectName: "agenda.next"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "chevron.right"
                help: qsTrId("mac.agenda.next")
                onClicked: root.model.shiftPeriod(1)
            }
            Item {
                width: Math.max(0, root.width - 2 * ButtonHeight.compact - todayButton.width - modePicker.width
                                   - 4 * Spacing.xs)
                height: 1
            }
            DSSegmentedPicker {
                id: modePicker

                objectName: "agenda.mode"
                anchors.verticalCenter: parent.verticalCenter
                // At least 180 wide, the segments sharing it; wider when a
                // larger font needs it.
                minimumWidth: 180
                Accessible.name: qsTrId("mac.agenda.mode")
                options: [{
                        "text": qsTrId("mac.agenda.week"),
                        "value": false
                    }, {
                        "text": qsTrId("mac.agenda.day"),
                        "value": true
                    }]
                value: root.model.dayMode
                onChosen: value => root.model.dayMode = value
            }
        }
        DSText {
            objectName: "agenda.periodLabel"
            text: root.model.periodLabel
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        T.CheckBox {
            id: follow

            objectName: "agenda.followNow"
            checked: root.model.followsNow
            text: qsTrId("mac.agenda.followNow")
            implicitWidth: follow.implicitContentWidth
            implicitHeight: 20
            onToggled: root.model.followsNow = follow.checked

            indicator: RoundedShape {
                y: (follow.height - 14) / 2
                width: 14
                height: 14
                radius: 4
                color: ViewAppearance.palette.color(follow.checked ? AppPalette.accent : AppPalette.controlBackground)
                borderWidth: follow.visualFocus ? 2 : 1
                borderColor: ViewAppearance.palette.color(follow.visualFocus ? AppPalette.focusRing
                                                                             : AppPalette.withOpacity(AppPalette.secondary, 0.5))

                Symbol {
                    anchors.centerIn: parent
                    visible: follow.checked
                    symbol: "checkmark"
                    size: 9
                    color: ViewAppearance.palette.color(AppPalette.onAccentInk)
                }
            }
            contentItem: DSText {
                leftPadding: 20
                verticalAlignment: Text.AlignVCenter
                text: follow.text
                font: DS.fonts.body
            }
        }

        Column {
            objectName: "agenda.empty"
            visible: root.model.isEmpty
            width: root.width
            topPadding: Spacing.md
            bottomPadding: Spacing.md
            spacing: Spacing.xs

            NowMarker {
                shown: root.model.hasAccess && root.model.isEmpty && root.model.periodContainsNow
            }
            DSText {
                width: root.width
                text: qsTrId("mac.agenda.emptyPeriod")
                font: DS.fonts.callout
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }

        Repeater {
            model: root.model.isEmpty ? [] : root.model.days

            delegate: Column {
                id: section

                required property var modelData
                required property int index

                objectName: "agenda.day." + section.index
                width: root.width
                spacing: Spacing.sm
                topPadding: Spacing.xs

                DSText {
                    objectName: "agenda.day." + section.index + ".heading"
                    text: section.modelData.heading
                    font: DS.fonts.badge
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    Accessible.role: Accessible.Heading
                }
                Repeater {
                    model: section.modelData.rows

                    delegate: Column {
                        id: slot

                        required property var modelData
                        required property int index

                        width: root.width
                        spacing: Spacing.sm

                        NowMarker {
                            shown: section.modelData.nowIndex === slot.index
                        }
                        EventRow {
                            row: slot.modelData
                        }
                    }
                }
                NowMarker {
                    shown: section.modelData.nowIndex >= 0 && section.modelData.nowIndex === section.modelData.rows.length
                }
            }
        }
    }
}
