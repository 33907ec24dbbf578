pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The library window's content: the dark sidebar beside the detail column,
// the storage banner under both, and the window's alerts and sheets (the
// trash confirmation and notice, the trash, the other accounts' meetings).
Item {
    id: root

    required property LibraryViewModel viewModel
    // The shown meeting's detail, set by the app.
    property MeetingDetailViewModel detail: null
    // Its review sections and chat, set by the app.
    property ReviewSectionsModel review: null
    property MeetingChatViewState chat: null
    // The stages, welcome panel and account; none in views that bring no home.
    property LibraryHome home: null
    // The calendar agenda of the home (the welcome panel, the empty stage).
    property Component agenda: null
    property CalendarAgendaModel agendaModel: null

    objectName: "library"
    implicitWidth: 1080
    implicitHeight: 680

    // The window's layer for popups, made with the window as the popups made
    // with it used to make it: made by the first popup instead (the row menu,
    // a tool tip), it would take the pointer's hover from the row beneath.
    readonly property Item popupLayer: T.Overlay.overlay

    Component.onDestruction: root.viewModel.windowHidden()

    // The window counts as shown once its first frame is under way: the
    // deliveries it resumes, the search's reading of the listing and the
    // list's rows beyond its edges then come on the next turn, without
    // holding that frame back.
    Connections {
        id: firstFrame

        target: root.Window.window
        function onAfterAnimating() {
            firstFrame.enabled = false;
            windowDrawn.start();
        }
    }

    Timer {
        id: windowDrawn

        interval: 0
        onTriggered: {
            root.viewModel.windowShown();
            sidebar.windowDrawn();
        }
    }

    Shortcut {
        sequence: "Ctrl+F"
        onActivated: root.viewModel.searchField.focus()
    }

    Shortcut {
        sequence: "Ctrl+K"
        onActivated: root.viewModel.sheets.togglePalette()
    }

    // The keys of a desktop's file lists: F2 renames, the Menu key and
    // Shift+F10 open the row's menu, as a right click does.
    Shortcut {
        sequence: "F2"
        onActivated: root.viewModel.listing.renameSelection()
    }
    Shortcut {
        sequences: ["Menu", "Shift+F10"]
        onActivated: root.viewModel.rowMenu.requestForSelection()
    }
    Connections {
        target: root.viewModel.rowMenu

        function onRequested(row: int, meetingID: string) {
            const item = sidebar.rowItem(row);
            if (item)
                root.openRowMenu(meetingID, item, Spacing.lg, item.height / 2);
        }
    }

    // The row menu of a meeting, at (x, y) in its row.
    function openRowMenu(meetingID: string, row: Item, x: real, y: real) {
        rowMenu.wanted = true;
        const menu = rowMenu.item as LibraryRowMenu;
        menu.meetingID = meetingID;
        menu.entries = root.viewModel.rowMenu.entries(meetingID);
        menu.parent = row;
        menu.openAt(x, y);
    }

    // The settings, as the palette and the account menu name the key.
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: root.viewModel.openSettings()
    }

    T.SplitView {
        id: split

        objectName: "library.split"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: banner.top
        orientation: Qt.Horizontal

        handle: Rectangle {
            implicitWidth: 1
            color: ViewAppearance.palette.color(AppPalette.divider)
        }

        LibrarySidebar {
            id: sidebar

            objectName: "library.sidebar"
            T.SplitView.minimumWidth: 320
            T.SplitView.preferredWidth: 360
            viewModel: root.viewModel
            account: root.home ? root.home.account : null
            onContextMenuRequested: (meetingID, row, x, y) => root.openRowMenu(meetingID, row, x, y)
        }

        LibraryDetailColumn {
            objectName: "library.detail"
            T.SplitView.fillWidth: true
            T.SplitView.minimumWidth: 400
            viewModel: root.viewModel
            detail: root.detail
            review: root.review
            chat: root.chat
            home: root.home
            agenda: root.agenda
            agendaModel: root.agendaModel
        }
    }

    // Made the first time a save fails: the window otherwise never shows it,
    // and its button and icon were made with every opening. Until then it
    // takes no room, as the banner hidden takes none.
    DSLazyView {
        id: banner

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        wanted: root.viewModel.storageBanner.isShown
        url: Qt.resolvedUrl("LibraryStorageBanner.qml")
        initialProperties: ({
                objectName: "library.banner",
                banner: root.viewModel.storageBanner
            })
    }

    // Made the first time a row's menu opens, as the sheets below are.
    DSLazyView {
        id: rowMenu

        url: Qt.resolvedUrl("LibraryRowMenu.qml")
        initialProperties: ({
                objectName: "library.rowMenu",
                menuModel: root.viewModel.rowMenu
            })
    }
    Connections {
        target: rowMenu.item as LibraryRowMenu

        function onClosed() {
            sidebar.focusList();
        }
    }

    // The alerts and sheets are made the first time they are wanted: most
    // openings of the window show none of them, and making them all with it
    // cost a good share of the opening.
    DSLazyView {
        wanted: root.viewModel.dialogs.hasPrompt
        url: Qt.resolvedUrl("DeletionPromptAlert.qml")
        initialProperties: ({
                objectName: "library.prompt",
                dialogs: root.viewModel.dialogs
            })
    }

    DSLazyView {
        wanted: root.viewModel.dialogs.hasNotice
        url: Qt.resolvedUrl("TrashNoticeAlert.qml")
        initialProperties: ({
                objectName: "library.notice",
                dialogs: root.viewModel.dialogs
            })
    }

    DSLazyView {
        id: trashSheet

        wanted: root.viewModel.sheets.trashShown
        url: Qt.resolvedUrl("TrashSheet.qml")
        initialProperties: ({
                objectName: "library.trash",
                trash: root.viewModel.trash,
                sheets: root.viewModel.sheets
            })
    }

    DSLazyView {
        id: otherAccountsSheet

        wanted: root.viewModel.sheets.otherAccountsShown
        url: Qt.resolvedUrl("OtherAccountsSheet.qml")
        initialProperties: ({
                objectName: "library.otherAccounts",
                accounts: root.viewModel.otherAccounts,
                sheets: root.viewModel.sheets
            })
    }
    // The entry that opened a sheet is made again while the sheet stands
    // (a restore changes the trash's count): the keys go back to the new one.
    Connections {
        target: trashSheet.item as TrashSheet

        function onKeysLost(reason: int) {
            sidebar.focusExtra("trash", reason);
        }
    }
    Connections {
        target: otherAccountsSheet.item as OtherAccountsSheet

        function onKeysLost(reason: int) {
            sidebar.focusExtra("otherAccounts", reason);
        }
    }

    // The command palette over everything; it starts afresh each time it
    // opens. Made on its first opening, as the sheets are: its lists read
    // the whole library, which the window's first frame has no use for.
    DSLazyView {
        anchors.fill: parent
        visible: root.viewModel.sheets.paletteShown
        wanted: root.viewModel.sheets.paletteShown
        url: Qt.resolvedUrl("LibraryPalette.qml")
        initialProperties: ({
                objectName: "library.palette",
                library: root.viewModel
            })
    }

    // The held recordings' sheet, where the app offers it: made the first
    // time it comes up, as the sheets above are (a window is seldom opened
    // on it, and its making cost every opening a good share of its own),
    // then kept while the app offers it, to close as it should. The popup
    // finds the window through the loader that holds it.
    Loader {
        id: heldSheet

        readonly property RecoveryNoticesModel notices: root.viewModel.recoveryNotices
        readonly property bool wanted: heldSheet.notices !== null && heldSheet.notices.showsHeldSheet

        function follow() {
            if (heldSheet.wanted && heldSheet.status === Loader.Null)
                heldSheet.setSource("HeldRecordingsSheet.qml", {
                    objectName: "library.held",
                    notices: heldSheet.notices,
                    model: root.viewModel.heldSheet
                });
        }

        onWantedChanged: heldSheet.follow()
        // Other notices, or none: the sheet of the ones before goes, and one
        // is made for the new ones when they ask for it.
        onNoticesChanged: {
            heldSheet.source = "";
            heldSheet.follow();
        }
        Component.onCompleted: heldSheet.follow()
    }
}
