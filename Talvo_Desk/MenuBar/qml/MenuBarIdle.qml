pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// Where a recording begins: the suggested meeting with its start button,
// the start controls with an optional title, then the disk line, the
// session's error, the unsaved meetings with their retry, the template for
// the next meeting, the coach's readiness and the three latest meetings.
Column {
    id: root

    required property MenuBarStartModel start
    required property MenuBarUnsavedModel unsaved
    required property MenuBarTemplatesModel templates
    required property MenuBarRecentsModel recents

    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    spacing: Spacing.md
    // The suggested meeting fades and grows in when the watcher proposes it,
    // and the controls below make room for it; with reduced motion a plain
    // fade and no glide.
    add: AppearTransition {
        reduceMotion: ViewAppearance.reduceMotion
    }
    move: SettleTransition {
        glides: !ViewAppearance.reduceMotion
    }

    component StartButton: DSButton {
        id: startButton

        required property MenuBarStartModel model

        kind: DS.Primary
        minimumHeight: ButtonHeight.prominent
        enabled: startButton.model.canStart
        text: qsTrId("mac.menubar.startRecording")
        Accessible.name: qsTrId("mac.menubar.startRecording")
        Accessible.description: startButton.model.startHelp
        // The label is centred between the microphone and the shortcut, never under
        // them; where both do not fit the shortcut gives way (the tool tip names it).
        readonly property real iconRoom: startButton.look.horizontalPadding + SymbolSize.md + Spacing.xs
        readonly property real hintRoom: startHint.implicitWidth + startButton.look.horizontalPadding + Spacing.xs
        readonly property bool hintFits: startButton.width - startButton.iconRoom - startButton.hintRoom
                                         >= startLabelMetrics.advanceWidth
        leftPadding: startButton.iconRoom
        rightPadding: startButton.hintFits ? startButton.hintRoom : startButton.iconRoom

        TextMetrics {
            id: startLabelMetrics
            font: startButton.look.font
            text: startButton.text
        }

        // The microphone before the label and the shortcut after it.
        Symbol {
            anchors.left: parent.left
            anchors.leftMargin: startButton.look.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            symbol: "mic.fill"
            size: SymbolSize.md
            color: ViewAppearance.palette.color(startButton.look.label)
            Accessible.ignored: true
        }
        KeyboardHint {
            id: startHint
            visible: startButton.hintFits
            anchors.right: parent.right
            anchors.rightMargin: startButton.look.horizontalPadding
            anchors.verticalCenter: parent.verticalCenter
            keys: startButton.model.hotKeyLabel
            // The button's own white, whole: dimmed it would read at under
            // 4.5:1 on the deep accent.
            ViewAppearance.foreground: startButton.look.label
            opacity: 1
        }

        HoverHandler {
            id: startHover
        }
        DSToolTip {
            text: startButton.model.startHelp
            hovering: startHover.hovered
        }
    }

    // The suggested meeting.
    Column {
        objectName: "menubar.suggestion"
        visible: root.start.hasSuggestion
        width: root.width
        spacing: Spacing.sm

        Column {
            width: parent.width
            spacing: Spacing.xxs

            Row {
                spacing: Spacing.inlineGap

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: root.start.suggestionSymbol
                    size: SymbolSize.xs
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                Eyebrow {
                    objectName: "menubar.suggestion.wording"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.start.suggestionWording
                    tint: AppPalette.secondary
                }
            }
            DSText {
                objectName: "menubar.suggestion.title"
                width: parent.width
                text: root.start.suggestionTitle
                font: DS.fonts.smallTitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Row {
                visible: root.start.suggestionAttendees.length > 0
                width: parent.width
                spacing: Spacing.inlineGap

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "person.2"
                    size: SymbolSize.sm
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                DSText {
                    objectName: "menubar.suggestion.attendees"
                    width: parent.width - 20
                    text: root.start.suggestionAttendees
                    color: root.secondaryInk
                    elide: Text.ElideRight
                }
            }
        }
        StartButton {
            objectName: "menubar.suggestion.start"
            model: root.start
            width: parent.width
            onClicked: root.start.startSuggested()
        }
    }

    // Start controls.
    Column {
        width: root.width
        spacing: Spacing.xs

        Eyebrow {
            objectName: "menubar.start.eyebrow"
            text: root.start.startEyebrow
            tint: AppPalette.secondary
        }
        Row {
            width: parent.width
            spacing: Spacing.xs

            Rectangle {
                width: parent.width - (record.visible ? record.width + Spacing.xs : 0)
                height: ButtonHeight.field
                radius: CornerRadius.xs
                color: ViewAppearance.palette.color(AppPalette.controlBackground)
                border.width: 1
                border.color: ViewAppearance.palette.color(titleField.activeFocus
                                                           ? AppPalette.withOpacity(AppPalette.primary, 0.45)
                                                           : AppPalette.controlBorder)

                T.TextField {
                    id: titleField

                    objectName: "menubar.title"
                    anchors.fill: parent
                    leftPadding: Spacing.xs
                    rightPadding: Spacing.xs
                    verticalAlignment: TextInput.AlignVCenter
                    text: root.start.manualTitle
                    color: ViewAppearance.palette.color(ViewAppearance.foreground)
                    selectionColor: ViewAppearance.palette.color(AppPalette.fieldSelection)
                    selectedTextColor: color
                    font: DS.fonts.callout
                    Accessible.name: qsTrId("mac.menubar.meetingTitle")
                    onTextEdited: root.start.manualTitle = titleField.text
                    onAccepted: root.start.startManual()
                }
                // The field's prompt while it is empty.
                DSText {
                    objectName: "menubar.title.prompt"
                    anchors.left: parent.left
                    anchors.leftMargin: Spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    visible: titleField.text.length === 0 && !titleField.preeditText
                    text: qsTrId("mac.menubar.titleOptional")
                    font: DS.fonts.callout
                    color: ViewAppearance.palette.color(AppPalette.tertiary)
                    Accessible.ignored: true
                }
            }
            DSButton {
                id: record

                objectName: "menubar.record"
                visible: root.start.hasSuggestion
                kind: DS.Secondary
                minimumHeight: ButtonHeight.regular
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.start.canStart
                text: qsTrId("mac.menubar.record")
                Accessible.description: root.start.startHelp
                onClicked: root.start.startManual()
            }
        }
        StartButton {
            objectName: "menubar.start"
            model: root.start
            visible: !root.start.hasSuggestion
            width: parent.width
            onClicked: root.start.startManual()
        }
    }

    // Disk.
    Callout {
        objectName: "menubar.preflight.callout"
        visible: root.start.preflightKind === "warning" || root.start.preflightKind === "error"
        width: root.width
        tone: root.start.preflightKind === "error" ? DS.Error : DS.Warning
        text: root.start.preflightText
    }
    Row {
        objectName: "menubar.preflight.autonomy"
        visible: root.start.preflightKind === "autonomy"
        width: root.width
        spacing: Spacing.inlineGap

        Symbol {
            id: autonomySymbol

            anchors.verticalCenter: parent.verticalCenter
            symbol: "info.circle"
            size: SymbolSize.sm
            color: root.secondaryInk
            Accessible.ignored: true
        }
        DSText {
            objectName: "menubar.preflight.text"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - autonomySymbol.width - parent.spacing
            text: root.start.preflightText
            wrapMode: Text.Wrap
            color: root.secondaryInk
        }
    }

    Callout {
        objectName: "menubar.sessionError"
        visible: root.start.sessionErrorText.length > 0
        width: root.width
        tone: DS.Error
        text: root.start.sessionErrorText
    }

    // Meetings the store refused.
    Column {
        objectName: "menubar.unsaved"
        visible: root.unsaved.showsUnsaved
        width: root.width
        spacing: Spacing.xs

        Callout {
            objectName: "menubar.unsaved.error"
            width: parent.width
            tone: DS.Error
            text: root.unsaved.unsavedErrorText
        }
        DSText {
            objectName: "menubar.unsaved.count"
            visible: root.unsaved.unsavedCountText.length > 0
            text: root.unsaved.unsavedCountText
            color: root.secondaryInk
        }
        Callout {
            objectName: "menubar.unsaved.rescue"
            visible: root.unsaved.rescueKind !== "none"
            width: parent.width
            tone: root.unsaved.rescueKind === "failed" ? DS.Error : DS.Warning
            text: root.unsaved.rescueKind === "failed" ? qsTrId("mac.session.rescueFailed")
                                                      : qsTrId("mac.session.rescueReduced")
        }
        DSButton {
            objectName: "menubar.unsaved.retry"
            kind: DS.Secondary
            text: qsTrId("mac.session.saveRetry")
            onClicked: root.unsaved.retryUnsaved()
        }
    }

    MenuBarTemplatePicker {
        objectName: "menubar.templates"
        visible: root.templates.showsTemplatePicker
        width: root.width
        model: root.templates
    }

    Row {
        objectName: "menubar.copilot"
        visible: root.start.isCopilotReady
        width: root.width
        spacing: Spacing.inlineGap

        Symbol {
            symbol: "sparkles"
            size: SymbolSize.sm
            color: root.secondaryInk
            Accessible.ignored: true
        }
        DSText {
            width: parent.width - 20
            text: qsTrId("mac.copilot.ready")
            color: root.secondaryInk
            wrapMode: Text.Wrap
        }
    }

    // The latest meetings.
    Column {
        objectName: "menubar.recents"
        visible: root.recents.recentMeetings.length > 0
        width: root.width
        spacing: Spacing.xxs

        Eyebrow {
            bottomPadding: Spacing.xxs
            text: qsTrId("mac.menubar.recents")
            tint: AppPalette.secondary
        }

        Repeater {
            model: root.recents.recentMeetings

            T.AbstractButton {
                id: recent

                required property var modelData
                required property int index

                objectName: "menubar.recent." + index
                x: -Spacing.xs
                width: root.width + 2 * Spacing.xs
                implicitHeight: Math.max(40, lines.implicitHeight + 2 * Spacing.inlineGap)
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: recent.modelData.title
                onClicked: root.recents.openRecent(recent.modelData.id)

                background: Hoverable {
                    cornerRadius: CornerRadius.sm
                    tint: AppPalette.primary
                    highlight: recent.hovered ? 1 : 0
                }
                FocusRing {
                    control: recent
                    shown: recent.visualFocus
                    controlRadius: CornerRadius.sm
                }

                Column {
                    id: lines

                    x: Spacing.xs
                    y: Spacing.inlineGap
                    width: recent.width - 2 * Spacing.xs
                    spacing: 1

                    DSText {
                        objectName: recent.objectName + ".title"
                        width: parent.width
                        text: recent.modelData.title
                        font.pixelSize: DS.fonts.callout.pixelSize
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Row {
                        width: parent.width
                        spacing: Spacing.inlineGap

                        DSText {
                            id: recentTime

                            objectName: recent.objectName + ".time"
                            text: recent.modelData.timeText
                            color: root.secondaryInk
                        }
                        DSText {
                            id: recentDot

                            text: "\u00B7"
                            color: root.secondaryInk
                            Accessible.ignored: true
                        }
                        MeetingDeliveryStatusLabel {
                            objectName: recent.objectName + ".delivery"
                            anchors.verticalCenter: parent.verticalCenter
                            maximumWidth: parent.width - recentTime.width - recentDot.width - 2 * parent.spacing
                            symbol: recent.modelData.deliverySymbol
                            text: recent.modelData.deliveryText
                            failed: recent.modelData.deliveryFailed
                            ink: root.secondaryInk
                        }
                    }
                }
            }
        }
    }
}
