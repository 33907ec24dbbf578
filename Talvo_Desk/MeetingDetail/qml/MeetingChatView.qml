pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The chat section of a meeting's detail: a card with the header, the
// conversation with the CRM service about the meeting, and the composer
// (Return sends, Shift+Return breaks the line). Without a remote transcript
// it says that the meeting must be delivered first.
SectionCard {
    id: root

    required property MeetingChatViewState chat
    // Lets the detail view put the keyboard into the composer.
    function focusComposer() {
        composer.forceActiveFocus();
    }

    // The palette's fixed blue of the send button, the same in both schemes.
    readonly property color userBlue: ViewAppearance.palette.color(AppPalette.accentDeep)

    objectName: "chat"
    padding: Spacing.md

    Column {
        id: stack

        width: parent.width
        spacing: Spacing.md

        Item {
            id: header

            width: stack.width
            height: Math.max(title.implicitHeight, restart.implicitHeight)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xxs

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "sparkles"
                    size: SymbolSize.xs
                    color: ViewAppearance.palette.color(AppPalette.accent)
                    Accessible.ignored: true
                }
                Eyebrow {
                    id: title

                    objectName: "chat.title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("mac.chat.title")
                }
            }
            T.Button {
                id: restart

                objectName: "chat.restart"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.chat.canRestart
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                padding: Spacing.tightGap
                text: qsTrId("mac.chat.restart")
                Accessible.name: restart.text
                onClicked: root.chat.restartConversation()
                contentItem: DSText {
                    text: restart.text
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(restart.hovered ? AppPalette.accent : AppPalette.secondary)
                }
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.width: restart.visualFocus ? 2 : 0
                    border.color: ViewAppearance.palette.color(AppPalette.focusRing)
                }
            }
        }

        Callout {
            objectName: "chat.notDelivered"
            width: stack.width
            visible: !root.chat.hasTranscript
            text: qsTrId("mac.chat.notDelivered")
            tone: DS.Info
        }

        EmptyHint {
            objectName: "chat.examples"
            width: stack.width
            visible: root.chat.isEmpty
            icon: "quote.bubble"
            text: qsTrId("mac.chat.examples")
        }

        Column {
            id: conversation

            objectName: "chat.messages"
            width: stack.width
            visible: root.chat.hasConversation
            spacing: Spacing.sm

            Repeater {
                model: root.chat.messages
                delegate: MeetingChatBubble {
                    width: conversation.width
                    onLinkActivated: link => root.chat.openLink(link)
                }
            }
        }

        Row {
            id: reading

            objectName: "chat.reading"
            width: stack.width
            visible: root.chat.isAnswering
            spacing: Spacing.xs

            MeetingChatGlyph {}
            Column {
                width: reading.width - 26 - Spacing.xs - 32
                spacing: Spacing.xs

                DSText {
                    text: qsTrId("mac.chat.reading")
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                TextSkeleton {
                    width: parent.width
                    lines: 2
                    shimmering: reading.visible
                }
            }

            // Comes in as the bubbles do.
            onVisibleChanged: {
                if (reading.visible)
                    readingIn.restart();
            }
            ParallelAnimation {
                id: readingIn

                NumberAnimation {
                    target: reading
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: DS.motion.standard.duration
                    easing: DS.motion.standard.easing
                }
                NumberAnimation {
                    target: reading
                    property: "scale"
                    from: DS.appearTransition(root.ViewAppearance.reduceMotion).fromScale
                    to: 1
                    duration: DS.motion.standard.duration
                    easing: DS.motion.standard.easing
                }
            }
        }

        DSText {
            objectName: "chat.excerpts"
            width: stack.width
            visible: root.chat.showsExcerptsNotice
            text: qsTrId("mac.chat.excerptsNotice")
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.tertiary)
        }

        Callout {
            objectName: "chat.error"
            width: stack.width
            visible: root.chat.hasTranscript && root.chat.errorText.length > 0
            text: root.chat.errorText
            tone: DS.Error
        }

        // The composer: a field of one to four lines beside the send button.
        RoundedShape {
            id: composerBox

            objectName: "chat.composer"
            width: stack.width
            height: Math.max(ButtonHeight.compact, composerField.height) + 2 * Spacing.xs
            visible: root.chat.hasTranscript
            radius: CornerRadius.lg
            color: ViewAppearance.palette.color(AppPalette.controlBackground)
            borderWidth: composer.activeFocus ? 1.5 : 1
            borderColor: ViewAppearance.palette.color(composer.activeFocus
                                                      ? AppPalette.inputFocusRing
                                                      : AppPalette.inputBorder)

            Behavior on borderWidth {
                NumberAnimation {
                    duration: DS.motion.standard.duration
                    easing: DS.motion.standard.easing
                }
            }

            Flickable {
                id: composerField

                x: Spacing.sm
                y: Spacing.xs
                width: composerBox.width - 2 * Spacing.sm - ButtonHeight.compact - Spacing.xs
                // From one line to four, then it scrolls.
                height: Math.min(composer.implicitHeight, composer.font.pixelSize * 1.4 * 4 + 12)
                contentWidth: width
                contentHeight: composer.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // After the field's sizes have settled.
                onHeightChanged: settled.restart()
                onContentHeightChanged: settled.restart()

                Timer {
                    id: settled

                    interval: 0
                    onTriggered: composerField.keepCursorShown()
                }

                // The line with the cursor stays in view, and no space is left under the last line.
                function keepCursorShown() {
                    const cursor = composer.cursorRectangle;
                    let top = composerField.contentY;
                    if (cursor.y + cursor.height + composer.bottomPadding > top + composerField.height)
                        top = cursor.y + cursor.height + composer.bottomPadding - composerField.height;
                    else if (cursor.y - composer.topPadding < top)
                        top = cursor.y - composer.topPadding;
                    composerField.contentY = Math.max(0, Math.min(top, composer.implicitHeight - composerField.height));
                }

                T.TextArea {
                    id: composer

                    objectName: "chat.composer.field"
                    width: composerField.width
                    // The template has no size of its own.
                    implicitHeight: Math.ceil(composer.contentHeight) + composer.topPadding + composer.bottomPadding
                    topPadding: Spacing.inlineGap
                    bottomPadding: Spacing.inlineGap
                    leftPadding: 0
                    rightPadding: 0
                    wrapMode: TextEdit.Wrap
                    text: root.chat.question
                    font: DS.fonts.callout
                    color: ViewAppearance.palette.color(AppPalette.primary)
                    placeholderText: qsTrId("mac.chat.placeholder")
                    placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
                    selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
                    selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)
                    Accessible.name: qsTrId("mac.chat.placeholder")
                    onTextChanged: {
                        if (composer.text !== root.chat.question)
                            root.chat.question = composer.text;
                    }
                    onActiveFocusChanged: root.chat.composerFocused = composer.activeFocus
                    onCursorRectangleChanged: settled.restart()
                    Keys.onPressed: event => {
                        // A question has no tabs: Tab goes on to the next
                        // control, as in any form, rather than keep the
                        // keyboard in the field.
                        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                            event.accepted = true;
                            const forward = event.key === Qt.Key_Tab;
                            composer.nextItemInFocusChain(forward).forceActiveFocus(forward ? Qt.TabFocusReason
                                                                                            : Qt.BacktabFocusReason);
                            return;
                        }
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                            return;
                        event.accepted = true;
                        if (event.modifiers & Qt.ShiftModifier)
                            composer.insert(composer.cursorPosition, "\n");
                        else
                            root.chat.sendQuestion();
                    }

                    // The template draws no prompt of its own.
                    DSText {
                        y: composer.topPadding
                        width: composer.width
                        visible: composer.text.length === 0 && composer.preeditText.length === 0
                        text: composer.placeholderText
                        elide: Text.ElideRight
                        font: composer.font
                        color: composer.placeholderTextColor
                        Accessible.ignored: true
                    }
                }
            }

            Item {
                id: sendSlot

                x: composerBox.width - Spacing.sm - ButtonHeight.compact
                y: composerBox.height - Spacing.xs - ButtonHeight.compact
                width: ButtonHeight.compact
                height: ButtonHeight.compact

                Symbol {
                    objectName: "chat.spinner"
                    anchors.centerIn: parent
                    visible: root.chat.isAnswering
                    symbol: "arrow.triangle.2.circlepath"
                    size: SymbolSize.md
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    Accessible.role: Accessible.Indicator
                    Accessible.name: qsTrId("mac.chat.reading")

                    RotationAnimation on rotation {
                        running: root.chat.isAnswering && !root.ViewAppearance.reduceMotion
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                    }
                }
                PressableButton {
                    id: send

                    objectName: "chat.send"
                    focusRingRadius: ButtonHeight.compact / 2
                    anchors.fill: parent
                    visible: !root.chat.isAnswering
                    enabled: root.chat.canSend
                    Accessible.name: qsTrId("mac.chat.placeholder")
                    onClicked: root.chat.sendQuestion()

                    RoundedShape {
                        width: ButtonHeight.compact
                        height: ButtonHeight.compact
                        capsule: true
                        // The palette's fixed blue, the same in both schemes.
                        color: send.enabled ? root.userBlue : ViewAppearance.palette.color(AppPalette.quaternary)

                        Behavior on color {
                            ColorAnimation {
                                duration: DS.motion.standard.duration
                                easing: DS.motion.standard.easing
                            }
                        }
                        Symbol {
                            anchors.centerIn: parent
                            symbol: "arrow.up"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(send.enabled ? AppPalette.onAccentInk
                                                                             : AppPalette.secondary)
                        }
                    }
                    DSToolTip {
                        hovering: send.hovered
                        text: root.chat.sendButtonHelp
                    }
                }
            }
        }
    }
}
