import QtQuick
import QtQuick.Layouts
import DesignKit
import TalvoDesk

// The bottom of the notes while a meeting is live: the button that
// finishes the recording (with the recording shortcut's keys), the menu of
// further actions (copy the transcript, discard) and what happens to the
// meeting after the stop; or, before a recording is thrown away, the
// confirmation that asks for it (Escape keeps recording).
Item {
    id: root

    required property NotePanelFooterModel model

    implicitHeight: (root.model.isConfirmingDiscard ? confirmation.implicitHeight : buttons.implicitHeight) + 2 * Spacing.sm

    Rectangle {
        width: root.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.hairline)
    }

    Column {
        id: buttons

        objectName: "footer.buttons"
        x: Spacing.md
        y: Spacing.sm
        width: root.width - 2 * Spacing.md
        spacing: Spacing.xs
        visible: !root.model.isConfirmingDiscard

        Row {
            width: buttons.width
            spacing: Spacing.xs

            DSButton {
                id: finish

                objectName: "footer.finish"
                width: buttons.width - more.width - Spacing.xs
                kind: DS.Primary
                minimumHeight: ButtonHeight.prominent
                enabled: root.model.canFinish
                text: qsTrId("mac.library.recording.finish")
                onClicked: root.model.finish()

                // The symbol, the label, the keys and the room between them.
                readonly property bool keysFit: root.model.recordShortcutLabel.length > 0
                                                && SymbolSize.sm + finishLabelMetrics.advanceWidth
                                                   + finishKeysMetrics.advanceWidth
                                                   + 2 * DS.keyboardHintMetrics.horizontalPadding + 3 * Spacing.xs
                                                   <= finish.availableWidth

                TextMetrics {
                    id: finishLabelMetrics

                    font: finish.look.font
                    text: finish.text
                }
                TextMetrics {
                    id: finishKeysMetrics

                    font: DS.fonts.monoCaption
                    text: root.model.recordShortcutLabel
                }

                contentItem: RowLayout {
                    spacing: Spacing.xs

                    Symbol {
                        symbol: "stop.fill"
                        size: SymbolSize.sm
                        color: ViewAppearance.palette.color(finish.look.label)
                        Accessible.ignored: true
                    }
                    DSText {
                        text: finish.text
                        font: finish.look.font
                        color: ViewAppearance.palette.color(finish.look.label)
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.minimumWidth: 8
                    }
                    // Only where it fits beside the label (the tool tip names
                    // it all the same); in the button's own white, whole:
                    // dimmed it would read at under 4.5:1 on the deep accent.
                    KeyboardHint {
                        objectName: "footer.finishKeys"
                        visible: finish.keysFit
                        keys: root.model.recordShortcutLabel
                        ViewAppearance.foreground: finish.look.label
                        opacity: 1
                    }
                }

                HoverHandler {
                    id: finishHover
                }
                DSToolTip {
                    objectName: "footer.finishHelp"
                    text: root.model.finishHelp
                    hovering: finishHover.hovered
                }
            }
            PressableButton {
                id: more

                objectName: "footer.more"
                width: ButtonHeight.prominent
                height: ButtonHeight.prominent
                enabled: root.model.canFinish
                opacity: enabled ? 1 : 0.5
                Accessible.name: qsTrId("mac.notes.moreActions")
                onClicked: menu.open()

                RoundedShape {
                    width: more.width
                    height: more.height
                    radius: 10
                    borderWidth: 1
                    borderColor: ViewAppearance.palette.color(AppPalette.controlBorder)

                    Symbol {
                        anchors.centerIn: parent
                        symbol: "ellipsis"
                        size: SymbolSize.md
                        Accessible.ignored: true
                    }
                }
                HoverHandler {
                    id: moreHover
                }
                DSToolTip {
                    text: qsTrId("mac.notes.moreActions")
                    hovering: moreHover.hovered
                }
                DSMenu {
                    id: menu

                    objectName: "footer.menu"
                    entries: root.model.moreActions
                    onTriggered: entryId => root.model.triggerMoreAction(entryId)
                }
            }
        }
        DSText {
            objectName: "footer.caption"
            width: buttons.width
            text: root.model.afterStopText
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }

    Column {
        id: confirmation

        objectName: "footer.confirmation"
        x: Spacing.md
        y: Spacing.sm
        width: root.width - 2 * Spacing.md
        spacing: Spacing.blockGap
        visible: root.model.isConfirmingDiscard
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTrId("mac.notes.discard.confirm")

        DSText {
            width: confirmation.width
            text: qsTrId("mac.notes.discard.confirm")
            font: DS.fonts.calloutStrong
            wrapMode: Text.Wrap
        }
        DSText {
            width: confirmation.width
            text: qsTrId("mac.notes.discard.detail")
            font: DS.fonts.callout
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Row {
            anchors.right: parent.right
            spacing: Spacing.xs

            DSButton {
                objectName: "footer.keepRecording"
                kind: DS.Secondary
                minimumHeight: ButtonHeight.prominent
                text: qsTrId("mac.notes.discard.keepRecording")
                onClicked: root.model.keepRecordingAfterAll()
            }
            DSButton {
                objectName: "footer.discard"
                kind: DS.Destructive
                minimumHeight: ButtonHeight.prominent
                symbol: "trash"
                text: qsTrId("mac.notes.discard.action")
                onClicked: root.model.confirmDiscard()
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.visible && root.model.isConfirmingDiscard
        onActivated: root.model.keepRecordingAfterAll()
    }
}
