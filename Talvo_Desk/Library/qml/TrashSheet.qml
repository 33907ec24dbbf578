pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The trash: the meetings of this account in the trash, most recently
// trashed first, each with its date, length and the days left before the
// automatic purge, the marks of what deleting it would lose, and its restore
// and delete buttons. The rows are made again whenever they change: the
// keys that were on a row's button go back to the same button of that
// meeting's row, or of the row that took its place, or to Done.
DSSheet {
    id: root

    required property TrashSheetModel trash
    required property LibrarySheetsModel sheets
    // The row's button that had the keys last: its meeting, row and part.
    property string keysMeeting
    property int keysRow: -1
    property string keysPart
    property bool keysShown: false

    // The row `row` puts the keys on its `part` button.
    signal keysWanted(int row, string part, int reason)

    width: 640
    height: 520
    title: qsTrId("mac.trash.title")
    subtitle: root.trash.subtitle

    function follow() {
        if (root.sheets.trashShown)
            root.open();
        else
            root.close();
    }

    Component.onCompleted: root.follow()
    onClosed: root.sheets.trashShown = false

    Connections {
        target: root.sheets

        function onTrashShownChanged() {
            root.follow();
        }
    }
    Connections {
        target: root.trash

        function onRowsChanged() {
            keysBack.restart();
        }
    }
    // Once the rows stand again.
    Timer {
        id: keysBack

        interval: 0
        onTriggered: root.giveKeysBack()
    }

    function noteKeys(meeting: string, row: int, part: string, shown: bool) {
        root.keysMeeting = meeting;
        root.keysRow = row;
        root.keysPart = part;
        root.keysShown = shown;
    }

    function giveKeysBack() {
        if (!root.opened || root.keysRow < 0)
            return;
        // Only when the keys went down with the row (they fell back to the
        // sheet, or stay on the row on its way out): not when they are elsewhere.
        const item = rows.Window.activeFocusItem;
        if (item !== null && !root.holds(item, rows) && !root.onLeavingRow(item))
            return;
        const reason = root.keysShown ? Qt.TabFocusReason : Qt.OtherFocusReason;
        const row = root.trash.rowAfterChange(root.keysMeeting, root.keysRow);
        if (row >= 0)
            root.keysWanted(row, root.keysPart, reason);
        else
            root.focusDone(reason);
    }

    // Whether `item` lies on a row that left the list and is fading out.
    function onLeavingRow(item: Item): bool {
        for (let step = item; step !== null; step = step.parent) {
            if (step.leavingTrash === true)
                return true;
        }
        return false;
    }

    // Whether `item` is `ancestor` or lies inside it.
    function holds(ancestor: Item, item: Item): bool {
        for (let step = item; step !== null; step = step.parent) {
            if (step === ancestor)
                return true;
        }
        return false;
    }

    EmptyHint {
        objectName: "trash.empty"
        visible: root.trash.isEmpty
        anchors.centerIn: parent
        width: parent.width - 2 * Spacing.md
        icon: "trash"
        text: qsTrId("mac.trash.empty")
    }

    ListView {
        id: rows

        objectName: "trash.list"
        anchors.fill: parent
        visible: !root.trash.isEmpty
        topMargin: Spacing.md
        bottomMargin: Spacing.md
        spacing: Spacing.xs
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.trash.rows
        // No current row: the list would give it the keys whenever the rows
        // change, where the sheet puts them back on a button.
        currentIndex: -1
        // A row that comes or goes fades, and with motion also grows from a
        // little smaller or shrinks to it; the rows after it glide to their places.
        add: AppearTransition {
            reduceMotion: rows.ViewAppearance.reduceMotion
        }
        remove: AppearTransition {
            reduceMotion: rows.ViewAppearance.reduceMotion
            appearing: false
        }
        displaced: SettleTransition {
            glides: !rows.ViewAppearance.reduceMotion
        }

        T.ScrollBar.vertical: DSScrollBar {
            objectName: "trash.scrollBar"
        }

        delegate: Rectangle {
            id: row

            required property var modelData
            required property int index

            // Out of the list, fading: no longer the row at its former place.
            readonly property bool leavingTrash: row.index < 0

            objectName: row.leavingTrash ? "" : "trash.row." + row.index
            x: Spacing.md
            width: rows.width - 2 * Spacing.md
            height: Math.max(texts.implicitHeight, ButtonHeight.compact) + 2 * Spacing.sm
            radius: CornerRadius.md
            color: ViewAppearance.palette.color(AppPalette.cardFill)

            Connections {
                target: root

                function onKeysWanted(wanted: int, part: string, reason: int) {
                    if (wanted === row.index)
                        (part === "purge" ? purge : restore).forceActiveFocus(reason);
                }
            }

            Column {
                id: texts

                x: Spacing.sm
                y: Spacing.sm
                width: row.width - 2 * Spacing.sm - buttons.width - Spacing.xs
                spacing: 3

                DSText {
                    objectName: row.objectName + ".title"
                    width: parent.width
                    text: row.modelData.title
                    elide: Text.ElideRight
                    font: DS.fonts.calloutStrong
                }
                DSText {
                    objectName: row.objectName + ".meta"
                    width: parent.width
                    elide: Text.ElideRight
                    text: [row.modelData.dateText, row.modelData.durationText, row.modelData.daysLeftText]
                          .filter(part => part.length > 0).join(" \u00B7 ")
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                Row {
                    visible: row.modelData.notDelivered || row.modelData.onlyLocal
                    spacing: Spacing.xs

                    Row {
                        objectName: row.objectName + ".notDelivered"
                        visible: row.modelData.notDelivered
                        spacing: Spacing.xxs

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "icloud.slash"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.amberInk)
                            Accessible.ignored: true
                        }
                        DSText {
                            text: qsTrId("mac.trash.tag.notDelivered")
                            font: DS.fonts.bodyStrong
                            color: ViewAppearance.palette.color(AppPalette.amberInk)
                        }
                    }
                    Row {
                        objectName: row.objectName + ".onlyLocal"
                        visible: row.modelData.onlyLocal
                        spacing: Spacing.xxs

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "laptopcomputer"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.amberInk)
                            Accessible.ignored: true
                        }
                        DSText {
                            text: qsTrId("mac.trash.tag.onlyLocal")
                            font: DS.fonts.bodyStrong
                            color: ViewAppearance.palette.color(AppPalette.amberInk)
                        }
                    }
                }
            }

            Row {
                id: buttons

                anchors.right: parent.right
                anchors.rightMargin: Spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xs

                DSButton {
                    id: restore

                    objectName: row.objectName + ".restore"
                    kind: DS.Primary
                    text: qsTrId("mac.trash.restore")
                    onActiveFocusChanged: {
                        if (restore.activeFocus)
                            root.noteKeys(row.modelData.id, row.index, "restore", restore.visualFocus);
                    }
                    onClicked: root.trash.restore(row.modelData.id)
                }
                DSButton {
                    id: purge

                    objectName: row.objectName + ".purge"
                    kind: DS.Secondary
                    text: qsTrId("mac.trash.purge")
                    onActiveFocusChanged: {
                        if (purge.activeFocus)
                            root.noteKeys(row.modelData.id, row.index, "purge", purge.visualFocus);
                    }
                    onClicked: root.trash.purge(row.modelData.id)
                }
            }
        }
    }

    DeletionPromptAlert {
        objectName: "trash.prompt"
        dialogs: root.trash.dialogs
    }
    TrashNoticeAlert {
        objectName: "trash.notice"
        dialogs: root.trash.dialogs
    }
}
