pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The library's sidebar, always dark: the way home with the count of listed
// meetings, the new-recording button, the search field, the meetings in date
// sections (a placeholder while the sign-in is restored, a hint when nothing
// is found or stored), and the rows of the trash, other accounts and held
// recordings. Up and Down move the shown meeting, Return, Enter and Space
// open the row the keyboard is on, Delete asks to trash the selection,
// Escape goes home; Ctrl+F searches. When a recording stops, the list takes
// the keys from its card (or when nothing holds them).
Rectangle {
    id: root

    required property LibraryViewModel viewModel
    readonly property LibrarySearchFieldModel searchField: root.viewModel.searchField
    readonly property LibraryListingModel listing: root.viewModel.listing
    readonly property LibraryRecordingModel recording: root.viewModel.recording
    readonly property LibraryExtrasModel extrasModel: root.viewModel.extras
    // The account at the foot; none in views that bring no home.
    property AccountMenuModel account: null
    readonly property color ink: ViewAppearance.palette.color(AppPalette.nightInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.nightInkSecondary)
    readonly property color tertiaryInk: ViewAppearance.palette.color(AppPalette.nightInkTertiary)
    readonly property color hairline: ViewAppearance.palette.color(AppPalette.nightFill)
    // The rows' titles, in the callout's face: medium, and bolder when selected.
    readonly property font rowTitleFont: Qt.font({
        family: DS.fonts.callout.family,
        pixelSize: DS.fonts.callout.pixelSize,
        weight: Font.Medium
    })
    readonly property font selectedRowTitleFont: Qt.font({
        family: DS.fonts.callout.family,
        pixelSize: DS.fonts.callout.pixelSize,
        weight: Font.DemiBold
    })

    signal contextMenuRequested(string meetingID, Item row, real x, real y)
    // The extra `id` puts the keys on its button.
    signal extraKeysWanted(string id, int reason)

    ViewAppearance.scheme: Appearance.Dark
    color: ViewAppearance.palette.color(AppPalette.nightBackground)

    // The list takes the keys after a click on a row. Forced onto the list,
    // they would go back to what inside it had them last: a row's rename
    // field would stay open and go on taking them. Taken from it, the field
    // keeps what was typed, as leaving it does.
    function focusList() {
        const inside = root.Window.activeFocusItem;
        if (inside !== null && inside !== list && root.holds(list, inside))
            inside.focus = false;
        list.forceActiveFocus();
    }
    // The keys to the button of the extra `id` (the trash, the other
    // accounts), or to the list where the sidebar shows it no more.
    function focusExtra(id: string, reason: int) {
        const rows = root.extrasModel.rows;
        for (let i = 0; extras.visible && i < rows.length; ++i) {
            if (rows[i].id === id) {
                root.extraKeysWanted(id, reason);
                return;
            }
        }
        list.forceActiveFocus(reason);
    }
    // The row's item while the list shows it; null otherwise.
    function rowItem(row: int): Item {
        return list.itemAtIndex(row);
    }
    // The window's first frame is drawn: from now on the list keeps rows
    // made beyond its edges, ready for scrolling.
    function windowDrawn() {
        list.cacheBuffer = list.scrollingCacheBuffer;
    }

    Connections {
        target: root.searchField

        function onFocusRequested() {
            search.forceActiveFocus();
        }
    }
    Connections {
        target: root.listing

        function onRevealRequested(row: int) {
            list.positionViewAtIndex(row, ListView.Contain);
        }
        // The list's room first, then its rows in it.
        function onRowsWanted() {
            header.ensurePolished();
            extras.ensurePolished();
            list.ensurePolished();
        }
    }
    Connections {
        target: root.recording

        function onEnded() {
            const item = root.Window.activeFocusItem;
            // No control holds the keys when the focus is on the window or
            // on what holds the sidebar.
            if (item !== null && !root.holds(cardSlot, item) && !root.holds(item, root))
                return;
            // The keyboard pressed the card's button: the ring comes along.
            list.keyboardFocus = item !== null && root.holds(cardSlot, item) && root.showsKeys(item);
            list.forceActiveFocus(Qt.OtherFocusReason);
        }
    }

    // Whether `item` is a control that the keyboard brought the focus to.
    function showsKeys(item: Item): bool {
        return item instanceof T.Control && (item as T.Control).visualFocus;
    }
    // Whether `item` is `ancestor` or lies inside it.
    function holds(ancestor: Item, item: Item): bool {
        for (let step = item; step !== null; step = step.parent) {
            if (step === ancestor)
                return true;
        }
        return false;
    }

    Column {
        id: header

        objectName: "sidebar.header"
        width: root.width
        // The desktop draws the window's buttons in its own title bar, not
        // over the sidebar: no band is kept free for them.
        topPadding: Spacing.sm
        bottomPadding: Spacing.sm
        spacing: Spacing.sm

        Item {
            x: Spacing.xs
            width: root.width - 2 * Spacing.xs
            height: Math.max(home.implicitHeight, newRecording.height)

            PressableButton {
                id: home

                objectName: "sidebar.home"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: Spacing.xs
                rightPadding: Spacing.xs
                topPadding: Spacing.xxs
                bottomPadding: Spacing.xxs
                Accessible.name: qsTrId("mac.nav.home")
                onClicked: root.listing.goHome()

                Row {
                    spacing: Spacing.xs

                    Symbol {
                        objectName: "sidebar.home.icon"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.listing.hasSelection
                        // Drawn only when it shows: most openings have no selection.
                        symbol: root.listing.hasSelection ? "house.fill" : ""
                        size: SymbolSize.xs
                        color: root.secondaryInk
                    }
                    DSText {
                        objectName: "sidebar.home.title"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("mac.window.library")
                        font: DS.fonts.title
                        color: root.ink
                    }
                    DSText {
                        objectName: "sidebar.home.count"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.listing.listedCountText
                        font: DS.fonts.mono
                        color: root.secondaryInk
                    }
                }

                HoverHandler {
                    id: homeHover
                }
                DSLazyToolTip {
                    name: "sidebar.home.help.tip"
                    text: qsTrId("mac.nav.home")
                    hovering: homeHover.hovered
                }
            }

            PressableButton {
                id: newRecording

                objectName: "sidebar.newRecording"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: ButtonHeight.compact
                height: ButtonHeight.compact
                visible: root.recording.showsNewRecording
                enabled: root.recording.canStartRecording
                Accessible.name: root.recording.isStartingRecording ? qsTrId("mac.session.starting")
                                                                    : qsTrId("mac.nav.newRecording")
                onClicked: root.recording.startNewRecording()

                Rectangle {
                    width: newRecording.width
                    height: newRecording.height
                    radius: newRecording.height / 2
                    color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
                    border.width: 1
                    border.color: root.hairline

                    Symbol {
                        anchors.centerIn: parent
                        visible: !root.recording.isStartingRecording
                        symbol: "plus"
                        size: SymbolSize.sm
                        color: root.ink
                    }
                    // A small turning ring while the recording starts, made
                    // the first time one starts.
                    Loader {
                        id: startRing

                        anchors.centerIn: parent
                        visible: root.recording.isStartingRecording
                        onVisibleChanged: startRing.follow()
                        Component.onCompleted: startRing.follow()

                        function follow() {
                            if (startRing.visible && startRing.status === Loader.Null)
                                startRing.setSource("RecordingStartRing.qml", {
                                    objectName: "sidebar.newRecording.progress",
                                    ink: Qt.binding(() => root.ink),
                                    fill: Qt.binding(() => ViewAppearance.palette.color(AppPalette.nightFillSubtle))
                                });
                        }
                    }
                }

                HoverHandler {
                    id: newRecordingHover
                }
                DSLazyToolTip {
                    name: "sidebar.newRecording.help.tip"
                    text: qsTrId("mac.nav.newRecording")
                    hovering: newRecordingHover.hovered
                }
            }
        }

        // While a meeting records, its card stands in for the new-recording button.
        RecordingCardSlot {
            id: cardSlot

            objectName: "sidebar.recordingCard"
            x: Spacing.sm
            width: root.width - 2 * Spacing.sm
            card: root.recording.card
        }

        // The search field.
        Rectangle {
            id: searchBox

            objectName: "sidebar.search"
            x: Spacing.md
            width: root.width - 2 * Spacing.md
            height: Math.max(ButtonHeight.field, search.implicitHeight + 8)
            radius: CornerRadius.sm
            color: ViewAppearance.palette.color(AppPalette.nightSurface)
            border.width: search.activeFocus ? 2 : 1
            border.color: search.activeFocus ? ViewAppearance.palette.color(AppPalette.accent) : root.hairline
            enabled: root.searchField.isEnabled
            opacity: root.searchField.isEnabled ? 1 : 0.6

            Symbol {
                id: glass

                x: Spacing.blockGap
                anchors.verticalCenter: parent.verticalCenter
                symbol: "magnifyingglass"
                size: SymbolSize.md
                color: search.activeFocus ? root.secondaryInk : root.tertiaryInk
            }

            T.TextField {
                id: search

                objectName: "sidebar.search.field"
                anchors.left: glass.right
                anchors.leftMargin: Spacing.xs
                anchors.right: accessory.left
                anchors.rightMargin: Spacing.inlineGap
                anchors.verticalCenter: parent.verticalCenter
                // The template has no size of its own: without the text's
                // height the field is empty to the eye, text and caret alike.
                implicitHeight: search.contentHeight
                padding: 0
                text: root.searchField.text
                color: root.ink
                placeholderText: qsTrId("mac.library.searchPrompt")
                placeholderTextColor: root.tertiaryInk
                selectionColor: ViewAppearance.palette.color(AppPalette.fieldSelection)
                selectedTextColor: root.ink
                font: DS.fonts.callout
                Accessible.name: qsTrId("mac.library.searchPrompt")
                onTextEdited: root.searchField.text = search.text
                Keys.onEscapePressed: root.searchField.clear()
                // While there is a search to clear, Escape is the field's: the
                // window's own use of it (the shown meeting's way back) waits.
                Keys.onShortcutOverride: event => {
                    event.accepted = event.key === Qt.Key_Escape && root.searchField.text.length > 0;
                }
                // Down from the field goes on into the list.
                Keys.onDownPressed: {
                    root.focusList();
                    root.listing.moveSelection(1);
                }
            }

            // The template draws no prompt of its own.
            DSText {
                objectName: "sidebar.search.prompt"
                anchors.left: search.left
                anchors.right: search.right
                anchors.verticalCenter: search.verticalCenter
                visible: search.text.length === 0 && search.preeditText.length === 0
                text: search.placeholderText
                elide: Text.ElideRight
                font: search.font
                color: search.placeholderTextColor
                Accessible.ignored: true
            }

            Item {
                id: accessory

                anchors.right: parent.right
                anchors.rightMargin: Spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                width: clear.visible ? clear.width : (hint.visible ? hint.implicitWidth : 0)
                height: 16

                // Made the first time there is something to clear.
                Loader {
                    id: clear

                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.searchField.text.length > 0
                    onVisibleChanged: clear.follow()
                    Component.onCompleted: clear.follow()

                    function follow() {
                        if (clear.visible && clear.status === Loader.Null)
                            clear.setSource("SearchClearButton.qml", {
                                objectName: "sidebar.search.clear",
                                ink: Qt.binding(() => root.tertiaryInk)
                            });
                    }

                    Connections {
                        target: clear.item as SearchClearButton
                        ignoreUnknownSignals: true

                        function onClicked() {
                            root.searchField.clear();
                        }
                    }
                }
                KeyboardHint {
                    id: hint

                    objectName: "sidebar.search.hint"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.searchField.text.length === 0 && !search.activeFocus
                    keys: root.searchField.shortcutText
                    ViewAppearance.foreground: AppPalette.nightInkTertiary
                }
            }
        }
    }

    Rectangle {
        id: rule

        anchors.top: header.bottom
        width: root.width
        height: 1
        color: root.hairline
    }

    Item {
        id: region

        objectName: "sidebar.region"
        anchors.top: rule.bottom
        anchors.bottom: extras.top
        width: root.width
        clip: true

        // While the sign-in is restored: five placeholder rows. Made the
        // first time they show: a window opened signed in never shows them.
        DSLazyView {
            anchors.fill: parent
            visible: root.listing.listState === "skeleton"
            wanted: root.listing.listState === "skeleton"
            url: Qt.resolvedUrl("SidebarSkeleton.qml")
        }

        EmptyHint {
            objectName: "sidebar.emptySearch"
            visible: root.listing.listState === "emptySearch"
            anchors.centerIn: parent
            width: parent.width - 2 * Spacing.md
            // Nothing drawn or laid out while it does not show.
            icon: visible ? "magnifyingglass" : ""
            text: visible ? qsTrId("mac.library.emptySearch") : ""
        }

        DSText {
            objectName: "sidebar.empty"
            visible: root.listing.listState === "empty"
            x: 18
            y: Spacing.lg
            width: parent.width - 36
            // Not laid out while it does not show.
            text: visible ? qsTrId("mac.library.sidebarEmpty") : ""
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: root.secondaryInk
        }

        ListView {
            id: list

            // The keyboard brought the focus here or has been used here
            // since: a key let go in the list (the Tab that moved the focus
            // in, an arrow). A click, where the pointer shows the place,
            // or the window's own first focus leave the row's ring off.
            property bool keyboardFocus: false
            // The rows made beyond the edges while scrolling. The first frame
            // makes only those it shows (windowDrawn).
            property int scrollingCacheBuffer: 0

            objectName: "sidebar.list"
            anchors.fill: parent
            visible: root.listing.listState === "list"
            model: root.listing.meetings
            clip: true
            focus: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            delegate: MeetingRow {
                id: row

                required property int index
                required property string section
                required property bool startsSection

                objectName: "row." + row.index
                sectionTitle: row.startsSection ? row.section : ""
                titleFont: row.isSelected ? root.selectedRowTitleFont : root.rowTitleFont
                showsFocus: list.activeFocus && list.keyboardFocus && row.index === root.listing.keyboardRow
                x: Spacing.xs
                width: list.width - 2 * Spacing.xs
                onClicked: modifiers => {
                    list.keyboardFocus = false;
                    root.focusList();
                    root.listing.handleRowClick(row.meetingID, modifiers);
                }
                onRenameRequested: root.listing.beginRename(row.meetingID)
                onRenameCommitted: draft => root.listing.commitRename(draft, row.meetingID)
                onRenameCancelled: {
                    root.listing.cancelRename();
                    root.focusList();
                }
                onContextMenuRequested: (x, y) => root.contextMenuRequested(row.meetingID, row, x, y)
            }

            Component.onCompleted: {
                list.scrollingCacheBuffer = list.cacheBuffer;
                list.cacheBuffer = 0;
            }
            onActiveFocusChanged: {
                if (!list.activeFocus)
                    list.keyboardFocus = false;
            }
            Keys.onReleased: event => {
                list.keyboardFocus = true;
                event.accepted = false;
            }
            Keys.onUpPressed: root.listing.moveSelection(-1)
            Keys.onDownPressed: root.listing.moveSelection(1)
            // As the lists of the desktops do, the keys that press a button open the row.
            Keys.onReturnPressed: root.listing.openKeyboardRow()
            Keys.onEnterPressed: root.listing.openKeyboardRow()
            Keys.onSpacePressed: root.listing.openKeyboardRow()
            Keys.onEscapePressed: event => event.accepted = root.listing.handleExitCommand()
            // Delete alone: Backspace is a key for editing text, and the list has none.
            Keys.onDeletePressed: root.listing.trashSelection()
        }
    }

    Column {
        id: extras

        objectName: "sidebar.extras"
        anchors.bottom: footer.top
        width: root.width
        visible: root.extrasModel.isShown
        height: visible ? implicitHeight : 0
        topPadding: Spacing.xxs
        bottomPadding: Spacing.xxs
        spacing: Spacing.tightGap

        Repeater {
            model: root.extrasModel.rows

            // The highlight holds the button: over it, it would take its clicks.
            Hoverable {
                id: extra

                required property var modelData

                x: Spacing.xs
                width: root.width - 2 * Spacing.xs
                height: ButtonHeight.field
                cornerRadius: CornerRadius.sm
                tint: AppPalette.nightInk

                Connections {
                    target: root

                    function onExtraKeysWanted(id: string, reason: int) {
                        if (id === extra.modelData.id)
                            extraButton.forceActiveFocus(reason);
                    }
                }

                PressableButton {
                    id: extraButton

                    objectName: "sidebar.extra." + extra.modelData.id
                    anchors.fill: parent
                    Accessible.name: extra.modelData.title
                    onClicked: root.extrasModel.open(extra.modelData.id)

                    Row {
                        width: extra.width - 2 * Spacing.xs
                        height: 32
                        spacing: Spacing.xs

                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: SymbolSize.xl
                            symbol: extra.modelData.symbol
                            size: SymbolSize.xs
                            color: root.secondaryInk
                        }
                        DSText {
                            objectName: "sidebar.extra." + extra.modelData.id + ".title"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - SymbolSize.xl - count.implicitWidth - 2 * Spacing.xs
                            text: extra.modelData.title
                            elide: Text.ElideRight
                            font: DS.fonts.callout
                            color: root.secondaryInk
                        }
                        DSText {
                            id: count

                            objectName: "sidebar.extra." + extra.modelData.id + ".count"
                            anchors.verticalCenter: parent.verticalCenter
                            text: extra.modelData.count
                            font: DS.fonts.mono
                            color: root.secondaryInk
                        }
                    }
                    HoverHandler {
                        id: extraHover
                    }
                    DSLazyToolTip {
                        name: "sidebar.extra." + extra.modelData.id + ".help.tip"
                        text: extra.modelData.help
                        hovering: extraHover.hovered
                    }
                }
            }
        }
    }

    // Made once there is an account to show: views that bring none make
    // no footer.
    DSLazyView {
        id: footer

        anchors.bottom: parent.bottom
        width: root.width
        height: visible ? implicitHeight : 0
        visible: root.account !== null
        wanted: root.account !== null
        url: Qt.resolvedUrl("SidebarFooter.qml")
        initialProperties: ({
                objectName: "sidebar.footer",
                model: root.account
            })
        onLoaded: (footer.item as SidebarFooter).model = Qt.binding(() => root.account)
    }
}
