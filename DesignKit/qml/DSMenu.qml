pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit

// A drop-down list of commands under the control that opens it. `entries`
// holds, in order, {id, text, symbol, checked, enabled, destructive,
// shortcut} for a command (a command is enabled unless it says false; a
// destructive one is written in the danger ink; a shortcut is shown after
// the text) and {divider: true} between groups; choosing a command closes
// the menu and emits `triggered` with its id. The keyboard moves through the commands
// with the arrow keys and Tab, Return chooses, Escape closes. It follows the
// appearance of the item it belongs to (its parent).
T.Popup {
    id: root

    property var entries: []
    readonly property Item owner: root.parent
    signal triggered(string entryId)

    y: root.owner ? root.owner.height + Spacing.xxs : 0
    padding: Spacing.xxs
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitWidth: Math.max(200, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    // The first command takes the focus, so the keyboard can go on from there.
    onOpened: {
        for (let i = 0; i < commands.count; ++i) {
            const entry = commands.itemAt(i);
            if (entry && !entry.divider) {
                entry.takeFocus();
                break;
            }
        }
    }

    background: RoundedShape {
        objectName: root.objectName + ".background"
        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.controlBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.14))
    }

    Column {
        id: column

        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        spacing: 0

        Repeater {
            id: commands

            model: root.entries

            delegate: Item {
                id: entry

                required property var modelData
                required property int index
                readonly property bool divider: entry.modelData.divider === true
                readonly property bool destructive: entry.modelData.destructive === true

                function takeFocus() {
                    command.forceActiveFocus(Qt.TabFocusReason);
                }

                // The column stacks the entries at their natural width (a
                // positioner leaves out an item without width) and the menu
                // takes the widest; each entry then spans the whole menu.
                width: entry.divider ? 1 : command.implicitWidth
                height: entry.divider ? Spacing.xs + 1 : command.implicitHeight

                Rectangle {
                    visible: entry.divider
                    anchors.verticalCenter: parent.verticalCenter
                    x: Spacing.xs
                    width: root.availableWidth - 2 * Spacing.xs
                    height: 1
                    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.12))
                }

                T.AbstractButton {
                    id: command

                    objectName: entry.divider ? "" : root.objectName + "." + entry.modelData.id
                    visible: !entry.divider
                    enabled: !entry.divider && entry.modelData.enabled !== false
                    opacity: command.enabled || entry.divider ? 1 : 0.45
                    width: root.availableWidth
                    focusPolicy: Qt.StrongFocus
                    implicitWidth: command.implicitContentWidth + command.leftPadding + command.rightPadding
                    implicitHeight: Math.max(28, command.implicitContentHeight + command.topPadding
                                             + command.bottomPadding)
                    leftPadding: Spacing.xs
                    rightPadding: Spacing.sm
                    topPadding: Spacing.xxs
                    bottomPadding: Spacing.xxs
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: entry.divider ? "" : entry.modelData.text

                    Keys.onDownPressed: command.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onUpPressed: command.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    Keys.onReturnPressed: command.clicked()
                    Keys.onEnterPressed: command.clicked()

                    onClicked: {
                        const chosen = entry.modelData.id;
                        root.close();
                        root.triggered(chosen);
                    }

                    background: RoundedShape {
                        radius: CornerRadius.sm
                        color: command.hovered || command.activeFocus
                               ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.14))
                               : "transparent"
                        borderWidth: command.visualFocus ? 2 : 0
                        borderColor: ViewAppearance.palette.color(AppPalette.focusRing)
                    }

                    contentItem: Row {
                        spacing: Spacing.xs

                        Item {
                            width: 16
                            height: 16
                            anchors.verticalCenter: parent.verticalCenter

                            Symbol {
                                anchors.centerIn: parent
                                visible: !entry.divider && (entry.modelData.checked === true
                                                            || (entry.modelData.symbol || "").length > 0)
                                symbol: entry.divider ? "" : (entry.modelData.checked === true
                                                              ? "checkmark" : (entry.modelData.symbol || ""))
                                size: SymbolSize.md
                                color: entry.destructive ? ViewAppearance.palette.color(AppPalette.danger)
                                                         : ViewAppearance.palette.color(ViewAppearance.foreground)
                            }
                        }
                        DSText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.divider ? "" : entry.modelData.text
                            font: DS.fonts.regular13
                            color: entry.destructive ? ViewAppearance.palette.color(AppPalette.dangerInk)
                                                     : ViewAppearance.palette.color(ViewAppearance.foreground)
                        }
                        DSText {
                            objectName: command.objectName.length > 0 ? command.objectName + ".shortcut" : ""
                            anchors.verticalCenter: parent.verticalCenter
                            visible: text.length > 0
                            leftPadding: Spacing.lg
                            text: entry.divider ? "" : (entry.modelData.shortcut || "")
                            font: DS.fonts.regular13
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                }
            }
        }
    }
}
