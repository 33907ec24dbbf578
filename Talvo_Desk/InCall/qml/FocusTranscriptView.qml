pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The focus panel's content: the live transcript in its focus layout, and
// beside it a column with the marked moments (a click brings the turn to
// the middle of the transcript) and the quick note.
Rectangle {
    id: root

    required property FocusTranscriptViewModel model

    objectName: "focus.root"
    implicitWidth: 1040
    implicitHeight: 700
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    LiveTranscriptView {
        id: transcript

        objectName: "focus.transcript"
        width: root.width - side.width - 1
        height: root.height
        model: root.model.transcript
    }
    Rectangle {
        x: transcript.width
        width: 1
        height: root.height
        color: ViewAppearance.palette.color(AppPalette.hairline)
    }
    Rectangle {
        id: side

        x: root.width - side.width
        width: 290
        height: root.height
        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.underPageBackground, 0.5))

        Flickable {
            id: sideScroll

            objectName: "focus.side"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 2 * Spacing.md
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column

                x: Spacing.md
                y: Spacing.md
                width: sideScroll.width - 2 * Spacing.md
                spacing: Spacing.lg

                Column {
                    objectName: "focus.moments"
                    width: column.width
                    spacing: Spacing.xs

                    DSText {
                        text: qsTrId("mac.live.moments.title")
                        font: DS.fonts.smallTitle
                        Accessible.role: Accessible.Heading
                    }
                    DSText {
                        objectName: "focus.momentsEmpty"
                        width: parent.width
                        visible: !root.model.hasMoments
                        text: qsTrId("mac.live.moments.empty")
                        font: DS.fonts.body
                        wrapMode: Text.Wrap
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                    Repeater {
                        model: root.model.moments
                        // The highlight around a button that takes the clicks, the
                        // keys and the press action of assistive technology; the 8
                        // points around the text are inside it, so the whole
                        // rectangle takes clicks.
                        delegate: Hoverable {
                            id: momentLook

                            required property var modelData
                            required property int index

                            width: column.width
                            padding: 0
                            cornerRadius: CornerRadius.sm
                            tint: AppPalette.accent

                            PressableButton {
                                id: moment

                                objectName: "focus.moment." + momentLook.index
                                focusRingRadius: CornerRadius.sm
                                Accessible.name: momentLook.modelData.stamp + ", " + momentLook.modelData.text
                                Accessible.description: qsTrId("mac.live.moments.jump")
                                Accessible.onPressAction: root.model.jumpToMoment(momentLook.modelData.id)
                                onClicked: root.model.jumpToMoment(momentLook.modelData.id)

                                Item {
                                    implicitWidth: column.width
                                    implicitHeight: momentText.implicitHeight + 2 * Spacing.xs

                                    Column {
                                        id: momentText

                                        x: Spacing.xs
                                        y: Spacing.xs
                                        width: column.width - 2 * Spacing.xs
                                        spacing: Spacing.tightGap

                                        DSText {
                                            objectName: "focus.momentStamp." + momentLook.index
                                            text: momentLook.modelData.stamp
                                            font: DS.fonts.mono
                                            color: ViewAppearance.palette.color(AppPalette.secondary)
                                        }
                                        DSText {
                                            width: parent.width
                                            text: momentLook.modelData.text
                                            font: DS.fonts.callout
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 3
                                            elide: Text.ElideRight
                                        }
                                    }
                                    DSToolTip {
                                        hovering: momentLook.hovering
                                        text: qsTrId("mac.live.moments.jump")
                                    }
                                }
                            }
                        }
                    }
                }

                Column {
                    objectName: "focus.quickNote"
                    width: column.width
                    spacing: Spacing.xs

                    DSText {
                        text: qsTrId("mac.live.quickNote.title")
                        font: DS.fonts.smallTitle
                        Accessible.role: Accessible.Heading
                    }
                    Row {
                        width: parent.width
                        spacing: Spacing.xs

                        RoundedShape {
                            width: parent.width - addButton.width - Spacing.xs
                            height: ButtonHeight.regular
                            anchors.verticalCenter: parent.verticalCenter
                            radius: CornerRadius.xs
                            color: ViewAppearance.palette.color(AppPalette.windowBackground)
                            borderWidth: noteField.activeFocus ? 2 : 1
                            borderColor: ViewAppearance.palette.color(noteField.activeFocus
                                                                      ? AppPalette.accent
                                                                      : AppPalette.controlBorder)

                            T.TextField {
                                id: noteField

                                objectName: "focus.noteField"
                                x: Spacing.xs
                                width: parent.width - 2 * Spacing.xs
                                height: Math.max(noteField.contentHeight, 18)
                                anchors.verticalCenter: parent.verticalCenter
                                padding: 0
                                text: root.model.quickNote
                                color: ViewAppearance.palette.color(AppPalette.primary)
                                placeholderText: root.model.notePlaceholder
                                placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
                                selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
                                selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)
                                font: DS.fonts.callout
                                Accessible.name: qsTrId("mac.live.quickNote.title")
                                onTextEdited: root.model.quickNote = noteField.text
                                Keys.onReturnPressed: root.model.addQuickNote()
                                Keys.onEnterPressed: root.model.addQuickNote()
                            }
                            // The template draws no prompt of its own.
                            DSText {
                                objectName: "focus.notePlaceholder"
                                anchors.fill: noteField
                                verticalAlignment: Text.AlignVCenter
                                visible: noteField.text.length === 0 && noteField.preeditText.length === 0
                                text: noteField.placeholderText
                                elide: Text.ElideRight
                                font: noteField.font
                                color: noteField.placeholderTextColor
                                Accessible.ignored: true
                            }
                        }
                        DSButton {
                            id: addButton

                            objectName: "focus.addNote"
                            kind: DS.Secondary
                            minimumHeight: ButtonHeight.regular
                            width: ButtonHeight.regular
                            horizontalPadding: 0
                            enabled: root.model.canAddNote
                            Accessible.name: qsTrId("mac.live.quickNote.add")
                            contentItem: Item {
                                Symbol {
                                    anchors.centerIn: parent
                                    symbol: "plus"
                                    size: SymbolSize.md
                                }
                            }
                            onClicked: root.model.addQuickNote()

                            HoverHandler {
                                id: addPointer
                            }
                            DSToolTip {
                                hovering: addPointer.hovered
                                text: qsTrId("mac.live.quickNote.add")
                            }
                        }
                    }
                    DSText {
                        width: parent.width
                        text: qsTrId("mac.live.quickNote.detail")
                        font: DS.fonts.body
                        wrapMode: Text.Wrap
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
            }
        }
    }
}
