pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The live transcript, top to bottom: the header (title, live chip, text
// size in the focus panel, search, copy, expand or close), the status line,
// the search row, the live digest, then the turns or, before anyone spoke,
// the empty state with a level per track. The model decides everything; the
// list tells it where it is scrolled and carries out the scrolls it asks
// for, and the jump button shows while the reader is further up.
Item {
    id: root

    required property LiveTranscriptViewModel model

    readonly property real inset: root.model.sideInset

    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("mac.live.title")

    // The inks of the text runs follow the view's appearance (a Binding
    // is no item: it reads the root's).
    Binding {
        target: root.model.listing
        property: "hitInk"
        value: root.ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.22))
    }
    Binding {
        target: root.model.listing
        property: "currentHitInk"
        value: root.ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.5))
    }
    Binding {
        target: root.model.listing
        property: "pendingInk"
        value: root.ViewAppearance.palette.color(AppPalette.secondary)
    }

    Shortcut {
        sequence: "Ctrl+F"
        onActivated: root.model.search.toggleSearch()
    }
    Shortcut {
        sequence: "Ctrl+Shift+C"
        enabled: root.model.copyHasShortcut
        onActivated: root.model.header.copyTranscript()
    }
    Shortcut {
        sequence: root.model.closesFocus ? "Escape" : "Ctrl+Shift+T"
        enabled: root.model.closesFocus || root.model.closeHasShortcut
        onActivated: root.model.close()
    }

    Column {
        id: top

        width: root.width

        // ---- header
        Item {
            width: top.width
            height: Spacing.sm + ButtonHeight.regular + Spacing.xxs

            Row {
                id: titleRow

                x: root.inset
                y: Spacing.sm
                height: ButtonHeight.regular
                spacing: Spacing.inlineGap
                // Whether the title and the whole chip fit before the tools.
                readonly property bool roomy: title.implicitWidth + 110 <= tools.x - root.inset - Spacing.inlineGap

                DSText {
                    id: title

                    objectName: "live.title"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("mac.live.title")
                    font: root.model.header.compactTitle ? DS.fonts.smallTitle : DS.fonts.title
                    width: Math.min(implicitWidth, tools.x - root.inset - Spacing.inlineGap
                                                   - (chip.visible ? chip.width + Spacing.inlineGap : 0))
                    elide: Text.ElideRight
                }
                RoundedShape {
                    id: chip

                    objectName: "live.chip"
                    visible: root.model.header.isLiveTranscribing
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipRow.width + 2 * Spacing.xs
                    height: 24
                    capsule: true
                    color: ViewAppearance.palette.color(AppPalette.accentTint)

                    Row {
                        id: chipRow

                        x: Spacing.xs
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Spacing.inlineGap

                        LiveDot {
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        DSText {
                            objectName: "live.chipText"
                            visible: titleRow.roomy
                            text: qsTrId("mac.live.chip")
                            font: DS.fonts.bodyStrong
                            color: ViewAppearance.palette.color(AppPalette.accentInk)
                        }
                    }
                }
            }
            Row {
                id: tools

                x: top.width - Spacing.xs - tools.width
                y: Spacing.sm
                spacing: Spacing.tightGap

                DSIconButton {
                    objectName: "live.smaller"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    visible: root.model.header.showsTextSizeButtons
                    symbol: "textformat.size.smaller"
                    help: qsTrId("mac.live.smaller")
                    enabled: root.model.header.canShrinkText
                    onClicked: root.model.header.stepTextSize(-1)
                }
                DSIconButton {
                    objectName: "live.larger"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    visible: root.model.header.showsTextSizeButtons
                    symbol: "textformat.size.larger"
                    help: qsTrId("mac.live.larger")
                    enabled: root.model.header.canGrowText
                    onClicked: root.model.header.stepTextSize(1)
                }
                DSIconButton {
                    objectName: "live.search"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    symbol: "magnifyingglass"
                    active: root.model.search.isSearching
                    help: qsTrId("mac.live.search.help")
                    onClicked: root.model.search.toggleSearch()
                }
                DSIconButton {
                    objectName: "live.copy"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    symbol: root.model.header.didCopy ? "checkmark" : "doc.on.doc"
                    help: qsTrId("mac.share.copyTranscript")
                    enabled: root.model.header.canCopy
                    onClicked: root.model.header.copyTranscript()
                }
                DSIconButton {
                    objectName: "live.expand"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    visible: root.model.header.showsExpand
                    symbol: "arrow.up.left.and.arrow.down.right"
                    help: qsTrId("mac.live.focus.help")
                    onClicked: root.model.header.expand()
                }
                DSIconButton {
                    objectName: "live.close"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    symbol: root.model.closesFocus ? "arrow.down.right.and.arrow.up.left" : "xmark"
                    help: root.model.closesFocus ? qsTrId("mac.live.focus.close.help") : qsTrId("mac.live.close.help")
                    onClicked: root.model.close()
                }
            }
        }

        // ---- status line
        Item {
            width: top.width
            height: Math.max(status.height, WaveformFrame.statusHeight) + Spacing.xs

            Row {
                x: root.inset
                width: top.width - root.inset - Spacing.md
                spacing: Spacing.xs

                Symbol {
                    visible: root.model.status.statusKind === LiveTranscriptViewModel.ProblemStatus
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "exclamationmark.triangle.fill"
                    size: SymbolSize.sm
                    color: ViewAppearance.palette.color(AppPalette.warningInk)
                }
                LiveWaveformView {
                    visible: root.model.status.statusKind === LiveTranscriptViewModel.ListeningStatus
                    anchors.verticalCenter: parent.verticalCenter
                    width: WaveformFrame.statusWidth
                    height: WaveformFrame.statusHeight
                    microphone: root.model.status.microphoneHistory
                    system: root.model.status.systemHistory
                }
                DSText {
                    id: status

                    objectName: "live.status"
                    width: parent.width - WaveformFrame.statusWidth - Spacing.xs
                    text: root.model.status.statusText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font: root.model.status.statusKind === LiveTranscriptViewModel.ProblemStatus ? DS.fonts.bodyStrong
                                                                                          : DS.fonts.body
                    color: ViewAppearance.palette.color(root.model.status.statusKind
                                                        === LiveTranscriptViewModel.ProblemStatus
                                                        ? AppPalette.warningInk : AppPalette.secondary)
                }
            }
        }

        // ---- search row
        Item {
            objectName: "live.searchRow"
            visible: root.model.search.isSearching
            width: top.width
            height: visible ? 40 : 0
            // A hidden field would keep the keyboard and take what is typed
            // next out of sight.
            onVisibleChanged: {
                if (!visible && field.activeFocus)
                    root.forceActiveFocus();
            }

            RoundedShape {
                x: root.inset
                y: 2
                width: top.width - root.inset - Spacing.sm
                height: ButtonHeight.field
                radius: CornerRadius.sm
                color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.05))
                borderWidth: field.activeFocus ? 2 : 1
                borderColor: ViewAppearance.palette.color(field.activeFocus ? AppPalette.accent
                                                                            : AppPalette.divider)

                Symbol {
                    x: Spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: SymbolSize.sm
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                TextInput {
                    id: field

                    objectName: "live.searchField"
                    x: 28
                    width: parent.width - x - count.width - Spacing.xs - previous.width - next.width - Spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    clip: true
                    font: DS.fonts.body
                    color: ViewAppearance.palette.color(AppPalette.primary)
                    selectionColor: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.3))
                    text: root.model.search.query
                    onTextEdited: root.model.search.query = field.text
                    Keys.onReturnPressed: root.model.search.stepHit(1)
                    Keys.onEnterPressed: root.model.search.stepHit(1)
                    Keys.onEscapePressed: root.model.search.closeSearch()
                    // While there is a search to close, Escape is the field's:
                    // the focus panel's own use of it (leaving the panel)
                    // would otherwise take it first.
                    Keys.onShortcutOverride: event => {
                        event.accepted = event.key === Qt.Key_Escape && root.model.search.isSearching;
                    }
                    Accessible.name: qsTrId("mac.live.search.placeholder")

                    DSText {
                        visible: field.text.length === 0
                        text: qsTrId("mac.live.search.placeholder")
                        color: ViewAppearance.palette.color(AppPalette.tertiary)
                        width: field.width
                        elide: Text.ElideRight
                    }
                }
                DSText {
                    id: count

                    objectName: "live.searchCount"
                    anchors.right: previous.left
                    anchors.rightMargin: Spacing.xxs
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.search.searchCountText
                    font: DS.fonts.caption
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSIconButton {
                    id: previous

                    objectName: "live.searchPrevious"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    anchors.right: next.left
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.up"
                    help: qsTrId("mac.live.search.previous")
                    enabled: root.model.search.hitCount > 0
                    onClicked: root.model.search.stepHit(-1)
                }
                DSIconButton {
                    id: next

                    objectName: "live.searchNext"
                    side: ButtonHeight.regular
                    ink: AppPalette.secondary
                    anchors.right: parent.right
                    anchors.rightMargin: 1
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.down"
                    help: qsTrId("mac.live.search.next")
                    enabled: root.model.search.hitCount > 0
                    onClicked: root.model.search.stepHit(1)
                }
            }
            Connections {
                target: root.model.search

                function onSearchFocusRequested() {
                    field.forceActiveFocus();
                }
            }
        }

        // ---- live digest
        Item {
            objectName: "live.digest"
            visible: root.model.digest.hasDigest
            width: top.width
            height: visible ? digestColumn.height + 2 * Spacing.xs : 0

            Rectangle {
                anchors.fill: parent
                color: ViewAppearance.palette.color(AppPalette.accentWash)
            }
            Column {
                id: digestColumn

                x: root.inset
                y: Spacing.xs
                width: top.width - 2 * root.inset
                spacing: Spacing.xxs

                PressableButton {
                    id: digestHeader

                    objectName: "live.digestHeader"
                    width: digestColumn.width
                    implicitHeight: Math.max(ButtonHeight.compact, digestLabel.implicitHeight)
                    Accessible.name: qsTrId("mac.live.digest")
                    Accessible.description: root.model.digest.digestHeadline
                    onClicked: root.model.digest.toggleDigest()

                    Item {
                        Symbol {
                            id: sparkles

                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "sparkles"
                            size: SymbolSize.sm
                            color: ViewAppearance.palette.color(AppPalette.accent)
                        }
                        DSText {
                            id: digestLabel

                            anchors.left: sparkles.right
                            anchors.leftMargin: Spacing.xs
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("mac.live.digest")
                            font: DS.fonts.bodyStrong
                        }
                        DSText {
                            objectName: "live.digestHeadline"
                            anchors.left: digestLabel.right
                            anchors.leftMargin: Spacing.xs
                            anchors.right: chevron.left
                            anchors.rightMargin: Spacing.xxs
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.digest.digestHeadline
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                        Symbol {
                            id: chevron

                            objectName: "live.digestChevron"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: root.model.digest.isDigestOpen ? "chevron.up" : "chevron.down"
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                    HoverHandler {
                        id: digestPointer
                    }
                    DSToolTip {
                        objectName: "live.digestHelp"
                        hovering: digestPointer.hovered
                        text: qsTrId("mac.notes.liveSummary")
                    }
                }
                Column {
                    id: digestPoints

                    objectName: "live.digestPoints"
                    x: Spacing.lg
                    width: digestColumn.width - Spacing.lg
                    spacing: Spacing.xxs
                    opacity: root.model.digest.isDigestOpen && root.model.digest.digestPoints.length > 0 ? 1 : 0
                    visible: digestPoints.opacity > 0
                    height: visible ? implicitHeight : 0

                    Behavior on opacity {
                        enabled: !root.ViewAppearance.reduceMotion

                        NumberAnimation {
                            duration: DS.motion.slow.duration
                            easing: DS.motion.slow.easing
                        }
                    }

                    Repeater {
                        model: root.model.digest.digestPoints

                        delegate: BulletLabel {
                            required property string modelData
                            required property int index

                            objectName: "live.digestPoint." + index
                            width: digestPoints.width
                            text: modelData
                        }
                    }
                }
            }
        }
    }

    // ---- the turns
    ListView {
        id: list

        objectName: "live.list"
        visible: root.model.hasTurns
        y: top.height
        width: root.width
        height: root.height - top.height
        clip: true
        spacing: root.model.listing.turnSpacing
        boundsBehavior: Flickable.StopAtBounds
        model: root.model.listing.turns
        // Room under the last turn for its hovered pill and the jump button.
        bottomMargin: 2 * Spacing.lg
        // The turns' column, inset on both sides: the whole width, or in the
        // focus panel at most the width a line reads well at, in the middle.
        readonly property real columnWidth: root.model.listing.maximumColumnWidth > 0
                                            ? Math.min(root.model.listing.maximumColumnWidth, list.width) : list.width

        delegate: LiveTurnRow {
            x: (list.width - list.columnWidth) / 2 + root.inset
            width: list.columnWidth - 2 * root.inset
            view: root.model.listing
        }

        topMargin: Spacing.xs

        // Where the reader is; not before the list has its height, while
        // it still moves itself to its start (which is no reader's scroll).
        function report() {
            if (list.height <= 0)
                return;
            root.model.follow.reportScroll(list.contentY - list.originY + list.topMargin, list.height,
                                    list.contentHeight + list.topMargin + list.bottomMargin);
        }

        Timer {
            id: endLater

            interval: 0
            onTriggered: list.showEnd()
        }

        // The very end: the newest turn and the room under it, which
        // positionViewAtEnd leaves out.
        function showEnd() {
            list.positionViewAtEnd();
            // From the last turn, which is placed exactly: the list's extent
            // is an estimate while rows above it are not made.
            if (list.contentHeight + list.topMargin + list.bottomMargin > list.height)
                list.contentY += list.bottomMargin;
        }

        // A reader who follows starts at the newest turn: once the list has
        // placed itself at its start (above its top margin) on completing.
        Component.onCompleted: {
            if (root.model.follow.isFollowing)
                endLater.restart();
        }
        onContentYChanged: list.report()
        onContentHeightChanged: list.report()
        // The rows above it grow and shrink (the search row, the digest, a
        // status line): a reader who follows keeps the newest turn in view.
        onHeightChanged: {
            if (root.model.follow.isFollowing)
                endLater.restart();
            list.report();
        }

        // The rows' heights are known only once drawn, so the end is found
        // by the view itself rather than by an animation towards an estimate.
        Connections {
            target: root.model.follow

            function onScrollToEndRequested(animated: bool) {
                list.showEnd();
            }
            function onScrollToRowRequested(row: int, animated: bool) {
                list.positionViewAtIndex(row, ListView.Center);
            }
        }
    }

    // ---- jump back to the newest turn
    RoundedShape {
        id: jump

        objectName: "live.jump"
        visible: root.model.hasTurns && !root.model.follow.isFollowing
        x: (root.width - jump.width) / 2
        y: root.height - jump.height - 14
        width: jumpRow.width + 2 * Spacing.sm
        height: ButtonHeight.regular
        capsule: true
        // The deep accent, on which its white text reads at 5:1.
        color: ViewAppearance.palette.color(AppPalette.accentDeep)
        scale: DS.pressScale(jumpTap.pressed)
        Accessible.role: Accessible.Button
        Accessible.name: qsTrId("mac.live.jumpToLive.help")
        Accessible.onPressAction: root.model.follow.jumpToLive()

        TapHandler {
            id: jumpTap

            onTapped: root.model.follow.jumpToLive()
        }
        Row {
            id: jumpRow

            x: Spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.inlineGap

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "arrow.down"
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(AppPalette.onAccentInk)
            }
            DSText {
                objectName: "live.jumpText"
                text: root.model.follow.jumpText
                font: DS.fonts.bodyStrong
                color: ViewAppearance.palette.color(AppPalette.onAccentInk)
            }
        }
    }

    // ---- before anyone spoke
    Item {
        id: emptyArea

        visible: !root.model.hasTurns
        y: top.height
        width: root.width
        height: Math.max(0, root.height - top.height)

        Column {
            id: empty

            objectName: "live.empty"
            x: Spacing.lg
            y: Math.max(Spacing.md, (emptyArea.height - empty.height) / 2)
            width: emptyArea.width - 2 * Spacing.lg
            spacing: Spacing.sm

            Symbol {
                objectName: "live.emptySymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                symbol: "waveform"
                size: SymbolSize.display
                color: ViewAppearance.palette.color(AppPalette.tertiary)
                Accessible.ignored: true
            }
            DSText {
                objectName: "live.emptyTitle"
                width: parent.width
                text: root.model.emptyState.emptyTitle
                font: DS.fonts.smallTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            DSText {
                objectName: "live.emptyDetail"
                width: parent.width
                text: root.model.emptyState.emptyDetail
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            Row {
                objectName: "live.levels"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: Spacing.xxs
                spacing: Spacing.md

                Column {
                    spacing: Spacing.xxs

                    DSText {
                        objectName: "live.micLabel"
                        width: Math.min(implicitWidth, (empty.width - Spacing.md) / 2)
                        elide: Text.ElideRight
                        text: qsTrId("mac.live.empty.mic")
                        font: DS.fonts.smallLabel
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                    TrackLevelBar {
                        objectName: "live.micLevel"
                        width: 120
                        height: 6
                        level: root.model.emptyState.microphoneLevel
                    }
                }
                Column {
                    spacing: Spacing.xxs

                    DSText {
                        objectName: "live.systemLabel"
                        width: Math.min(implicitWidth, (empty.width - Spacing.md) / 2)
                        elide: Text.ElideRight
                        text: root.model.emptyState.systemTrackLabel
                        font: DS.fonts.smallLabel
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                    TrackLevelBar {
                        objectName: "live.systemLevel"
                        width: 120
                        height: 6
                        level: root.model.emptyState.systemLevel
                        missing: root.model.emptyState.systemMissing
                    }
                }
            }
            DSText {
                objectName: "live.emptyHint"
                width: parent.width
                text: qsTrId("mac.live.empty.hint")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
    }
}
