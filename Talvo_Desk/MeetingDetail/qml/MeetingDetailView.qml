pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// One stored meeting in full, in the library window's detail column: the
// header (back to the list, template, title, date and duration, attendees,
// delivery and recovery capsules, the link into the CRM), the speaking
// share, the action row, the notices and the review sections in their
// order; the capture-in-progress detail alone while the meeting is being
// recorded. Views of other areas come in through the slots below, each a
// component the window sets. Alt+Left and Escape go back to the list (Escape
// not while a text is being edited), Ctrl+Return sends; neither while the
// chat composer has the keyboard.
Item {
    id: root

    required property MeetingDetailViewModel model
    // The views placed here by their own areas; nothing shows while unset.
    // The navigation the capture-in-progress detail goes back with; none: no such detail.
    property LibraryNavigation navigation: null
    // The review sections and the chat of the shown meeting; none: neither shows.
    property ReviewSectionsModel review: null
    property MeetingChatViewState chat: null

    readonly property bool showsBody: root.model.hasMeeting && !root.model.showsCaptureInProgress
    readonly property bool reduceMotion: ViewAppearance.reduceMotion

    function editingText(): bool {
        const item = root.Window.activeFocusItem;
        if (item instanceof TextInput)
            return !(item as TextInput).readOnly;
        if (item instanceof TextEdit)
            return !(item as TextEdit).readOnly;
        return false;
    }

    Shortcut {
        sequence: "Alt+Left"
        enabled: root.visible && root.showsBody
        onActivated: root.model.goBackToMeetings()
    }
    Shortcut {
        sequence: "Escape"
        enabled: root.visible && root.showsBody && !root.model.composerFocused
        onActivated: root.model.handleEscape(root.editingText())
    }
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: root.visible && root.showsBody && !root.model.composerFocused
        onActivated: root.model.sendShortcut()
    }

    DSOptional {
        value: root.model.hasMeeting && root.model.showsCaptureInProgress ? root.navigation : null

        CaptureInProgressDetail {
            required property LibraryNavigation modelData

            objectName: "detail.captureInProgress"
            anchors.fill: parent
            navigation: modelData
            title: root.model.header.title
        }
    }

    Flickable {
        id: scroller

        objectName: "detail.scroll"
        anchors.fill: parent
        visible: root.showsBody
        contentHeight: stack.implicitHeight + 2 * Spacing.lg
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: stack

            x: Spacing.lg
            y: Spacing.lg
            width: Math.min(scroller.width - 2 * Spacing.lg, 780)
            spacing: Spacing.lg
            add: root.reduceMotion ? fade : appear
            // What moves jumps to its place; what was still coming in ends whole.
            move: settle

            AppearTransition {
                id: appear
                reduceMotion: false
            }
            AppearTransition {
                id: fade
                reduceMotion: true
            }
            SettleTransition {
                id: settle
                glides: false
            }

            // ---- header
            Column {
                objectName: "detail.header"
                width: stack.width
                spacing: Spacing.sm

                Row {
                    spacing: Spacing.xs

                    DSButton {
                        id: back

                        objectName: "detail.back"
                        kind: DS.Secondary
                        minimumHeight: ButtonHeight.compact
                        text: qsTrId("mac.nav.backToMeetings")
                        Accessible.description: root.model.header.homeShortcutHelp
                        onClicked: root.model.goBackToMeetings()

                        contentItem: Row {
                            spacing: Spacing.inlineGap

                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "chevron.left"
                                size: SymbolSize.xs
                                color: ViewAppearance.palette.color(back.look.label)
                                Accessible.ignored: true
                            }
                            DSText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: back.text
                                font: back.look.font
                                color: ViewAppearance.palette.color(back.look.label)
                            }
                        }
                        HoverHandler {
                            id: backHover
                        }
                        DSToolTip {
                            text: root.model.header.homeShortcutHelp
                            hovering: backHover.hovered
                        }
                    }
                    Eyebrow {
                        objectName: "detail.template"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.header.templateTitle
                        tint: AppPalette.secondary
                    }
                }
                SelectableText {
                    objectName: "detail.title"
                    width: stack.width
                    text: root.model.header.title
                    font: DS.fonts.largeTitle
                    Accessible.role: Accessible.Heading
                }
                Row {
                    objectName: "detail.meta"
                    spacing: Spacing.xs

                    DSText {
                        objectName: "detail.date"
                        text: root.model.header.dateText
                        font: DS.fonts.body
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                    DSText {
                        text: "·"
                        font: DS.fonts.body
                        color: ViewAppearance.palette.color(AppPalette.tertiary)
                        Accessible.ignored: true
                    }
                    DSText {
                        objectName: "detail.duration"
                        text: root.model.header.durationText
                        font: DS.fonts.mono
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
                Row {
                    objectName: "detail.attendees"
                    visible: root.model.header.attendeesText.length > 0
                    width: stack.width
                    spacing: Spacing.inlineGap

                    Symbol {
                        symbol: "person.2"
                        size: SymbolSize.sm
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                        Accessible.ignored: true
                    }
                    // Selectable, and never more than two lines high.
                    SelectableText {
                        id: attendees

                        objectName: "detail.attendees.text"
                        width: stack.width - 19
                        height: Math.min(attendees.implicitHeight, attendeeLines.height * 2)
                        clip: true
                        text: root.model.header.attendeesText
                        font: DS.fonts.body
                        color: ViewAppearance.palette.color(AppPalette.secondary)

                        FontMetrics {
                            id: attendeeLines
                            font: attendees.font
                        }
                    }
                }
                Row {
                    objectName: "detail.status"
                    topPadding: Spacing.xxs
                    spacing: Spacing.xs

                    StatusCapsule {
                        objectName: "detail.deliveryCapsule"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.header.deliveryLabel
                        icon: root.model.header.deliveryIcon
                        tint: root.model.header.deliveryTint
                    }
                    StatusCapsule {
                        objectName: "detail.recoveredCapsule"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.header.showsRecoveredBadge
                        text: qsTrId("mac.recovery.badge")
                        icon: "arrow.uturn.backward.circle"
                        tint: AppPalette.systemOrange
                    }
                    DSButton {
                        id: openInCrm

                        objectName: "detail.openInCrm"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.header.showsOpenInCrm
                        kind: DS.Secondary
                        minimumHeight: ButtonHeight.compact
                        text: qsTrId("mac.detail.openInCrm")
                        onClicked: root.model.header.openInCrm()

                        contentItem: Row {
                            spacing: Spacing.inlineGap

                            DSText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: openInCrm.text
                                font: openInCrm.look.font
                                color: ViewAppearance.palette.color(openInCrm.look.label)
                            }
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: "arrow.up.right"
                                size: SymbolSize.xxs
                                color: ViewAppearance.palette.color(openInCrm.look.label)
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }

            SpeakingShareView {
                objectName: "detail.speakingShare"
                width: stack.width
                share: root.model.speakingShare
            }

            // ---- action row
            Flow {
                objectName: "detail.actions"
                width: stack.width
                spacing: Spacing.xs

                DSButton {
                    id: send

                    objectName: "detail.send"
                    visible: root.model.actions.showsSendButton
                    enabled: root.model.actions.sendEnabled
                    kind: root.model.actions.sendProminent ? DS.Primary : DS.Secondary
                    minimumHeight: ButtonHeight.regular
                    text: root.model.actions.sendButtonTitle
                    Accessible.description: root.model.actions.sendHelp
                    onClicked: root.model.actions.sendToCrm()

                    contentItem: Row {
                        spacing: Spacing.inlineGap

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "arrow.up.circle"
                            size: SymbolSize.sm
                            color: ViewAppearance.palette.color(send.look.label)
                            Accessible.ignored: true
                        }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: send.text
                            font: send.look.font
                            color: ViewAppearance.palette.color(send.look.label)
                        }
                    }
                    HoverHandler {
                        id: sendHover
                    }
                    DSToolTip {
                        text: root.model.actions.sendHelp
                        hovering: sendHover.hovered
                    }
                }
                DSButton {
                    id: transcribe

                    objectName: "detail.transcribe"
                    visible: root.model.actions.showsTranscribeButton
                    enabled: root.model.actions.transcribeEnabled
                    kind: root.model.actions.transcribeProminent ? DS.Primary : DS.Secondary
                    minimumHeight: ButtonHeight.regular
                    text: root.model.actions.isTranscribing ? qsTrId("mac.finished.transcribing")
                                                    : qsTrId("mac.finished.transcribeOnMac")
                    Accessible.description: qsTrId("mac.finished.localTranscriptionNote")
                    onClicked: root.model.actions.transcribeLocally()

                    contentItem: Row {
                        spacing: Spacing.xxs

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: root.model.actions.isTranscribing ? "arrow.clockwise" : "laptopcomputer"
                            size: SymbolSize.sm
                            color: ViewAppearance.palette.color(transcribe.look.label)
                            Accessible.ignored: true

                            RotationAnimator on rotation {
                                running: root.model.actions.isTranscribing && !root.reduceMotion
                                from: 0
                                to: 360
                                duration: 1000
                                loops: Animation.Infinite
                            }
                        }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: transcribe.text
                            font: transcribe.look.font
                            color: ViewAppearance.palette.color(transcribe.look.label)
                        }
                    }
                    HoverHandler {
                        id: transcribeHover
                    }
                    DSToolTip {
                        text: qsTrId("mac.finished.localTranscriptionNote")
                        hovering: transcribeHover.hovered
                    }
                }
                DSButton {
                    id: link

                    objectName: "detail.link"
                    visible: root.model.actions.showsLink
                    enabled: root.model.actions.linkEnabled
                    kind: DS.Secondary
                    minimumHeight: ButtonHeight.regular
                    text: root.model.actions.linkButtonTitle
                    onClicked: root.model.actions.openEntityPicker()

                    contentItem: Row {
                        spacing: Spacing.inlineGap

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "link"
                            size: SymbolSize.sm
                            color: ViewAppearance.palette.color(link.look.label)
                            Accessible.ignored: true
                        }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: link.text
                            font: link.look.font
                            color: ViewAppearance.palette.color(link.look.label)
                        }
                    }
                }
                DSOptional {
                    value: root.model.shareMenu
                    delegate: MeetingShareMenu {
                        required property MeetingShareMenuModel modelData

                        objectName: "detail.share"
                        menu: modelData
                        exportShortcut: root.visible && root.showsBody
                    }
                }
                // At rest while the view talks to the CRM about something else.
                TranslationMenu {
                    objectName: "detail.translation"
                    enabled: !root.model.actions.isWorking || root.model.translation.isWorking
                    translation: root.model.translation
                }
                Symbol {
                    objectName: "detail.working"
                    visible: root.model.actions.isWorking
                    y: 8
                    symbol: "arrow.clockwise"
                    size: SymbolSize.md
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    Accessible.role: Accessible.Animation

                    RotationAnimator on rotation {
                        running: root.model.actions.isWorking && !root.reduceMotion
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                    }
                }
            }

            // ---- notices
            Column {
                objectName: "detail.notices"
                width: stack.width
                visible: root.model.notices.hasNotices
                spacing: Spacing.xs
                add: root.reduceMotion ? fade : appear
                move: settle

                Repeater {
                    model: root.model.notices.notices

                    delegate: Column {
                        id: notice

                        required property var modelData
                        required property int index

                        readonly property bool isRecovered: notice.modelData.kind === "recovered"
                        readonly property RecoveredMeetingCalloutModel recovery: root.model.notices.recoveredCallout

                        objectName: "detail.notice." + notice.modelData.kind
                        width: stack.width
                        // Takes no room until the recovery's callout is there.
                        visible: !notice.isRecovered || notice.recovery !== null

                        Callout {
                            objectName: notice.objectName + ".callout"
                            width: stack.width
                            visible: !notice.isRecovered
                            text: notice.modelData.text
                            tone: notice.modelData.tone
                        }
                        DSOptional {
                            value: notice.isRecovered ? notice.recovery : null

                            RecoveredMeetingCallout {
                                required property RecoveredMeetingCalloutModel modelData

                                objectName: "detail.recoveredCallout"
                                width: stack.width
                                model: modelData
                            }
                        }
                    }
                }
            }

            // ---- review sections
            DSOptional {
                value: root.review

                ReviewSections {
                    required property ReviewSectionsModel modelData

                    objectName: "detail.review"
                    width: stack.width
                    model: modelData
                    chat: root.chat
                }
            }
            DSText {
                objectName: "detail.transcriptOnWeb"
                width: stack.width
                visible: root.model.sections.showsTranscriptOnWeb
                text: qsTrId("mac.detail.transcriptOnWeb")
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
    }

    // The picker of a deal or contact for this meeting; closing it by any
    // means re-targets the links.
    T.Popup {
        id: pickerSheet

        objectName: "detail.pickerSheet"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 580
        height: 540
        modal: true
        focus: true
        padding: 0
        closePolicy: T.Popup.CloseOnEscape
        visible: root.model.actions.isLinking
        onClosed: root.model.actions.closeEntityPicker()

        T.Overlay.modal: Rectangle {
            color: ViewAppearance.palette.color(AppPalette.scrim)
        }

        DSOptional {
            value: root.model.actions.picker
            delegate: EntityPickerView {
                required property EntityPickerViewModel modelData

                width: pickerSheet.width
                height: pickerSheet.height
                model: modelData
                onCloseRequested: pickerSheet.close()
            }
        }
    }
}
