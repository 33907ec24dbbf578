pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit

// A drop-down list of commands under the control that opens it. `entries`
// holds, in order, {id, text, symbol, checked, enabled, destructive,
// shortcut} for a command (a command is enabled unless it says false; a
// destructive one is written in the danger ink; a shortcut is shown after
// the text), {note: true, text} for a remark that is no command (secondary
// ink, wrapped to the menu's width) and {divider: true} between groups;
// choosing a command closes the menu and emits `triggered` with its id. The
// keyboard moves through the commands with the arrow keys and Tab, Return
// chooses, Escape closes. It follows the appearance of the item it belongs
// to (its parent).
//
// open() puts it under its parent, starting at the parent's leading edge
// (with `alignsTrailing` ending at its trailing edge); openAt(x, y) at a
// point of the parent, as a context menu. Either way it opens above instead
// where only there it fits, and it always lies inside its window
// (designkit::menuFrame): a window narrower than the menu elides its texts,
// one shorter than the menu scrolls it. Its place is decided on opening and
// when the window changes size, never from its own geometry, so no binding
// can chase another.
T.Popup {
    id: root

    property var entries: []
    property bool alignsTrailing: false
    // The menu is never narrower than this (a picker's menu as wide as the picker).
    property real minimumWidth: 200
    readonly property Item owner: root.parent
    signal triggered(string entryId)

    // What it opens from, in the window's coordinates, set on opening.
    property rect anchorFrame: Qt.rect(0, 0, 0, 0)
    property point ownerOrigin: Qt.point(0, 0)
    property point openingPoint: Qt.point(0, 0)
    property bool opensAtPoint: false
    readonly property real windowWidth: root.owner && root.owner.Window.window ? root.owner.Window.width : 0
    readonly property real windowHeight: root.owner && root.owner.Window.window ? root.owner.Window.height : 0
    readonly property rect frame: DS.menuFrame(root.anchorFrame,
                                               Qt.size(Math.max(root.minimumWidth, root.naturalContentWidth
                                                                + root.leftPadding + root.rightPadding),
                                                       column.implicitHeight + root.topPadding + root.bottomPadding),
                                               Qt.size(root.windowWidth, root.windowHeight), root.alignsTrailing)
    // The widest command as it would be drawn in full.
    readonly property real naturalContentWidth: column.implicitWidth

    // At (x, y) of the parent: a context menu.
    function openAt(x: real, y: real) {
        root.openingPoint = Qt.point(x, y);
        root.opensAtPoint = true;
        root.open();
    }

    function place() {
        if (!root.owner)
            return;
        const origin = root.owner.mapToItem(null, 0, 0);
        root.ownerOrigin = Qt.point(origin.x, origin.y);
        root.anchorFrame = root.opensAtPoint
                ? Qt.rect(origin.x + root.openingPoint.x, origin.y + root.openingPoint.y, 0, 0)
                : Qt.rect(origin.x, origin.y, root.owner.width, root.owner.height);
    }

    x: root.frame.x - root.ownerOrigin.x
    y: root.frame.y - root.ownerOrigin.y
    width: root.frame.width
    height: root.frame.height
    margins: 0
    padding: Spacing.xxs
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    onAboutToShow: root.place()
    onClosed: root.opensAtPoint = false
    onWindowWidthChanged: if (root.visible) root.place()
    onWindowHeightChanged: if (root.visible) root.place()

    // The first command takes the focus, so the keyboard can go on from there.
    onOpened: {
        for (let i = 0; i < commands.count; ++i) {
            const entry = commands.itemAt(i);
            if (entry && entry.isCommand) {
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
        borderColor: ViewAppearance.palette.color(AppPalette.popupBorder)
    }

    // A child of the popup's own content item, not a replacement for it:
    // what the menu shows is named, and its size is the menu's frame.
    Flickable {
        id: scroller

        objectName: root.objectName + ".scroller"
        anchors.fill: parent
        ViewAppearance.scheme: root.owner ? root.owner.ViewAppearance.scheme : ViewAppearance.scheme
        clip: scroller.scrolls
        contentWidth: scroller.width
        contentHeight: column.implicitHeight
        interactive: scroller.scrolls
        boundsBehavior: Flickable.StopAtBounds
        readonly property bool scrolls: scroller.contentHeight > scroller.height + 0.5

        // Brings a command reached by the keyboard into view.
        function reveal(item: Item) {
            const top = item.mapToItem(column, 0, 0).y;
            if (top < scroller.contentY)
                scroller.contentY = top;
            else if (top + item.height > scroller.contentY + scroller.height)
                scroller.contentY = top + item.height - scroller.height;
        }

        T.ScrollBar.vertical: DSScrollBar {
            objectName: root.objectName + ".scrollBar"
        }

        Column {
            id: column

            width: scroller.width
            spacing: 0

            Repeater {
                id: commands

                model: root.entries

                delegate: Item {
                    id: entry

                    required property var modelData
                    required property int index
                    readonly property bool divider: entry.modelData.divider === true
                    readonly property bool note: entry.modelData.note === true
                    readonly property bool isCommand: !entry.divider && !entry.note
                    readonly property bool destructive: entry.modelData.destructive === true

                    function takeFocus() {
                        command.forceActiveFocus(Qt.TabFocusReason);
                    }

                    // The column measures the entries at their natural width
                    // (a divider and a note have none of their own: they take
                    // the menu's); each entry then spans the whole menu.
                    width: entry.isCommand ? command.implicitWidth : 1
                    height: entry.divider ? Spacing.xs + 1 : (entry.note ? noteText.height : command.implicitHeight)

                    Rectangle {
                        visible: entry.divider
                        anchors.verticalCenter: parent.verticalCenter
                        x: Spacing.xs
                        width: column.width - 2 * Spacing.xs
                        height: 1
                        color: ViewAppearance.palette.color(AppPalette.divider)
                    }

                    DSText {
                        id: noteText

                        objectName: entry.note ? root.objectName + "." + entry.modelData.id : ""
                        visible: entry.note
                        x: Spacing.xs
                        width: column.width - Spacing.xs - Spacing.sm
                        topPadding: Spacing.xxs
                        bottomPadding: Spacing.xxs
                        text: entry.note ? entry.modelData.text : ""
                        wrapMode: Text.Wrap
                        font: DS.fonts.body
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }

                    T.AbstractButton {
                        id: command

                        readonly property real symbolRoom: SymbolSize.xl + Spacing.xs
                        readonly property real shortcutRoom: shortcutText.visible
                                                             ? Spacing.lg + shortcutText.implicitWidth : 0

                        objectName: entry.isCommand ? root.objectName + "." + entry.modelData.id : ""
                        visible: entry.isCommand
                        enabled: entry.isCommand && entry.modelData.enabled !== false
                        opacity: command.enabled || !entry.isCommand ? 1 : 0.45
                        width: column.width
                        focusPolicy: Qt.StrongFocus
                        // From the parts' own sizes, not from the label's
                        // width, which the menu's width decides.
                        implicitWidth: command.leftPadding + command.symbolRoom + label.implicitWidth
                                       + command.shortcutRoom + command.rightPadding
                        implicitHeight: Math.max(ButtonHeight.compact, label.implicitHeight + command.topPadding
                                                 + command.bottomPadding)
                        leftPadding: Spacing.xs
                        rightPadding: Spacing.sm
                        topPadding: Spacing.xxs
                        bottomPadding: Spacing.xxs
                        Accessible.role: Accessible.MenuItem
                        Accessible.name: entry.isCommand ? entry.modelData.text : ""

                        Keys.onDownPressed: command.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onUpPressed: command.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                        Keys.onReturnPressed: command.clicked()
                        Keys.onEnterPressed: command.clicked()

                        onActiveFocusChanged: if (command.activeFocus) scroller.reveal(entry)
                        onClicked: {
                            const chosen = entry.modelData.id;
                            root.close();
                            root.triggered(chosen);
                        }

                        background: RoundedShape {
                            radius: CornerRadius.sm
                            color: command.hovered || command.activeFocus
                                   ? ViewAppearance.palette.color(AppPalette.activeFill)
                                   : "transparent"
                            borderWidth: command.visualFocus ? 2 : 0
                            borderColor: ViewAppearance.palette.color(AppPalette.focusRing)
                        }

                        Item {
                            x: command.leftPadding
                            y: command.topPadding
                            width: command.availableWidth
                            height: command.availableHeight

                            Item {
                                width: SymbolSize.xl
                                height: SymbolSize.xl
                                anchors.verticalCenter: parent.verticalCenter

                                Symbol {
                                    anchors.centerIn: parent
                                    visible: entry.isCommand && (entry.modelData.checked === true
                                                                 || (entry.modelData.symbol || "").length > 0)
                                    symbol: !entry.isCommand ? "" : (entry.modelData.checked === true
                                                                     ? "checkmark" : (entry.modelData.symbol || ""))
                                    size: SymbolSize.md
                                    color: entry.destructive ? ViewAppearance.palette.color(AppPalette.danger)
                                                             : ViewAppearance.palette.color(ViewAppearance.foreground)
                                }
                            }
                            DSText {
                                id: label

                                objectName: command.objectName.length > 0 ? command.objectName + ".text" : ""
                                x: command.symbolRoom
                                width: Math.max(0, parent.width - command.symbolRoom - command.shortcutRoom)
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.isCommand ? entry.modelData.text : ""
                                elide: Text.ElideRight
                                font: DS.fonts.body
                                color: entry.destructive ? ViewAppearance.palette.color(AppPalette.dangerInk)
                                                         : ViewAppearance.palette.color(ViewAppearance.foreground)
                            }
                            DSText {
                                id: shortcutText

                                objectName: command.objectName.length > 0 ? command.objectName + ".shortcut" : ""
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text.length > 0
                                text: entry.isCommand ? (entry.modelData.shortcut || "") : ""
                                font: DS.fonts.body
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                            }
                        }
                    }
                }
            }
        }
    }
}
