import QtQuick
import DesignKit
import TalvoDesk

// One spoken turn of the live transcript, in the layout its place asks for.
// In the notes panel a bubble: who spoke and when above it, the user's own
// turns on the trailing side in the accent tint. In the focus panel a row
// read down the page: the speaker, the time and the mark in a column of
// their own beside the words, the row lit under the pointer, the user's own
// turns with an accent bar along their leading edge. The words come from
// the model as escaped runs (search hits tinted, words still being
// recognised pale over a dotted line); the pointer selects them and Ctrl+C
// copies the selection, and when the final words change the words as they
// read before fade out over them. Under the pointer, once nothing in the
// turn is still being recognised, a pill offers adding the turn to the notes
// and marking it; the right button opens the same with copying the whole
// turn as a menu. Assistive technology gets the turn as one element whose
// press adds it to the notes and whose toggle marks or unmarks it.
Item {
    id: root

    required property LiveTranscriptListingModel view
    required property int index
    required property string turnId
    required property bool isOwn
    required property string speakerLabel
    required property string timeText
    required property string shownText
    required property string finalText
    required property bool hasFinalText
    required property int pendingLength
    required property bool hasVolatileText
    required property bool isMarked
    required property bool isCurrentHit
    required property bool didAdd
    required property string accessibleLabel
    required property string accessibleValue

    readonly property bool reading: root.view.readingLayout
    readonly property bool hovered: pointer.hovered || pillPointer.hovered
    readonly property bool showsActions: root.hovered && !root.hasVolatileText
    readonly property color speakerInk: ViewAppearance.palette.color(root.isOwn ? AppPalette.accentInk
                                                                                : AppPalette.secondary)

    // Bubbles: the room for the words beside the inset on the far side.
    readonly property real bubbleRoom: root.width - Spacing.xl - 2 * Spacing.sm
    // Reading rows: the words start after the speaker column and its gap,
    // and their first line stands on the speaker's baseline.
    readonly property real readingTextX: Spacing.sm + DS.speakerColumnWidth + Spacing.md
    readonly property real readingTop: Spacing.sm
    readonly property real readingBaselineGap: words.baselineOffset - readingSpeaker.baselineOffset
    // The words' height without the gap their text adds under its last line too.
    readonly property real wordsHeight: Math.max(0, words.height - root.view.rowLineGap)

    // The words as they were last drawn, where they were: what fades out
    // when the final words change.
    property string heldTurn
    property string heldFinal
    property string heldShown
    property rect heldBox

    function settle() {
        if (root.turnId === root.heldTurn && root.finalText !== root.heldFinal && !root.ViewAppearance.reduceMotion) {
            settling.x = root.heldBox.x;
            settling.y = root.heldBox.y;
            settling.width = root.heldBox.width;
            settling.text = root.heldShown;
            settleFade.restart();
        }
        root.heldTurn = root.turnId;
        root.heldFinal = root.finalText;
        root.heldShown = root.shownText;
        root.heldBox = Qt.rect(words.x, words.y, words.width, 0);
    }
    // Once every value of a change is in: the final words, the shown text, where the words stand.
    function settleLater() {
        settleSoon.restart();
    }

    onTurnIdChanged: root.settleLater()
    onFinalTextChanged: root.settleLater()
    onShownTextChanged: root.settleLater()
    Component.onCompleted: root.settleLater()

    objectName: "liveTurn." + root.index
    // The pill of a hovered bubble hangs over the next row: drawn above it
    // while it shows, fading out included.
    z: root.hovered || pill.visible ? 1 : 0
    implicitHeight: root.reading
                    ? Math.max(readingMeta.y + readingMeta.height,
                               words.y + root.wordsHeight + (pill.visible ? Spacing.xs + pill.height : 0))
                      + Spacing.sm
                    : bubble.y + bubble.height + Spacing.tightGap
    Accessible.role: Accessible.StaticText
    Accessible.name: root.accessibleLabel
    Accessible.description: root.accessibleValue
    Accessible.checkable: true
    Accessible.checked: root.isMarked
    Accessible.onPressAction: root.view.addToNotes(root.index)
    Accessible.onToggleAction: root.view.toggleMark(root.index)

    Timer {
        id: settleSoon

        interval: 0
        onTriggered: root.settle()
    }

    // The row's own buttons: a label in the accent ink on a capsule that
    // shows while pressed.
    component TurnAction: PressableButton {
        id: action

        property string symbol
        property string label

        implicitWidth: actionRow.implicitWidth + 2 * Spacing.blockGap
        implicitHeight: ButtonHeight.compact
        focusRingRadius: action.height / 2
        opacity: DS.buttonOpacity(action.enabled, false)
        Accessible.name: action.label

        Item {
            RoundedShape {
                anchors.fill: parent
                capsule: true
                color: ViewAppearance.palette.color(action.pressed ? AppPalette.activeFill : AppPalette.clear)
            }
            Row {
                id: actionRow

                x: Spacing.blockGap
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.xxs

                Symbol {
                    objectName: action.objectName + ".symbol"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: action.symbol
                    size: SymbolSize.sm
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                }
                DSText {
                    objectName: action.objectName + ".label"
                    anchors.verticalCenter: parent.verticalCenter
                    text: action.label
                    font: DS.fonts.bodyStrong
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                }
            }
        }
    }

    HoverHandler {
        id: pointer
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => menu.openAt(eventPoint.position.x, eventPoint.position.y)
    }

    // ---- the reading row's ground and the user's bar
    RoundedShape {
        objectName: root.objectName + ".ground"
        visible: root.reading
        anchors.fill: parent
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(root.hovered ? AppPalette.hoverFill : AppPalette.clear)
    }
    Rectangle {
        objectName: root.objectName + ".ownBar"
        visible: root.reading && root.isOwn
        width: 3
        height: root.height
        radius: 1.5
        color: ViewAppearance.palette.color(AppPalette.accent)
        Accessible.ignored: true
    }

    // ---- the bubble's header: speaker, time, mark
    Row {
        id: header

        visible: !root.reading
        x: root.isOwn ? root.width - header.width : 0
        spacing: Spacing.xs

        DSText {
            objectName: root.reading ? "" : root.objectName + ".speaker"
            anchors.verticalCenter: parent.verticalCenter
            text: root.speakerLabel
            font: DS.fonts.badge
            color: root.speakerInk
        }
        DSText {
            objectName: root.reading ? "" : root.objectName + ".time"
            anchors.verticalCenter: parent.verticalCenter
            text: root.timeText
            font: DS.fonts.mono
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Symbol {
            objectName: root.reading ? "" : root.objectName + ".marked"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isMarked
            symbol: "flag.fill"
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(AppPalette.accent)
            Accessible.name: qsTrId("mac.live.turn.marked")

            HoverHandler {
                id: bubbleMarkPointer
            }
            DSToolTip {
                hovering: bubbleMarkPointer.hovered
                text: qsTrId("mac.live.turn.marked")
            }
        }
    }

    RoundedShape {
        id: bubble

        objectName: root.objectName + ".bubble"
        visible: !root.reading
        x: root.isOwn ? root.width - bubble.width : 0
        y: header.height + Spacing.xxs
        width: words.width + 2 * Spacing.sm
        height: root.wordsHeight + 2 * Spacing.xs
        radius: CornerRadius.lg
        color: ViewAppearance.palette.color(root.isOwn ? AppPalette.accentFill : AppPalette.windowBackground)
        borderWidth: root.isMarked ? 2 : 1
        borderColor: ViewAppearance.palette.color(root.isMarked ? AppPalette.accentOutline
                                                  : root.isOwn ? AppPalette.accentBorder : AppPalette.hairline)
    }

    // ---- the reading row's speaker column
    DSText {
        id: readingSpeaker

        objectName: root.reading ? root.objectName + ".speaker" : ""
        visible: root.reading
        x: Spacing.sm
        y: root.readingTop + Math.max(0, root.readingBaselineGap)
        width: DS.speakerColumnWidth
        text: root.speakerLabel
        elide: Text.ElideRight
        font: DS.fonts.badge
        color: root.speakerInk
    }
    Row {
        id: readingMeta

        visible: root.reading
        x: Spacing.sm
        y: readingSpeaker.y + readingSpeaker.height + Spacing.tightGap
        spacing: Spacing.xxs

        DSText {
            objectName: root.reading ? root.objectName + ".time" : ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.timeText
            font: DS.fonts.mono
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Symbol {
            objectName: root.reading ? root.objectName + ".marked" : ""
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isMarked
            symbol: "flag.fill"
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(AppPalette.accent)
            Accessible.name: qsTrId("mac.live.turn.marked")

            HoverHandler {
                id: readingMarkPointer
            }
            DSToolTip {
                hovering: readingMarkPointer.hovered
                text: qsTrId("mac.live.turn.marked")
            }
        }
    }

    // ---- the words, in either layout: selectable, Ctrl+C copies the selection
    TextEdit {
        id: words

        objectName: root.objectName + ".text"
        x: root.reading ? root.readingTextX : bubble.x + Spacing.sm
        y: root.reading ? root.readingTop + Math.max(0, -root.readingBaselineGap) : bubble.y + Spacing.xs
        width: root.reading ? Math.max(0, root.width - root.readingTextX - Spacing.sm - Spacing.tightGap)
                            : Math.max(0, Math.min(words.implicitWidth, root.bubbleRoom))
        text: root.shownText
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: true
        persistentSelection: false
        font.family: DS.fonts.callout.family
        font.pixelSize: DS.scaledPixelSize(root.view.rowTextSize)
        color: ViewAppearance.palette.color(AppPalette.primary)
        selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
        selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)
        // The row speaks for its words.
        Accessible.ignored: true

        onXChanged: root.settleLater()
        onYChanged: root.settleLater()
        onWidthChanged: root.settleLater()

        DottedUnderline {
            objectName: root.objectName + ".pending"
            target: words
            length: root.pendingLength
            color: ViewAppearance.palette.color(AppPalette.pendingLine)
        }
    }
    // The words as they read before the final ones changed, fading out over them.
    TextEdit {
        id: settling

        objectName: root.objectName + ".settling"
        visible: settling.opacity > 0
        opacity: 0
        enabled: false
        readOnly: true
        activeFocusOnPress: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        font: words.font
        color: words.color
        Accessible.ignored: true

        NumberAnimation {
            id: settleFade

            target: settling
            property: "opacity"
            from: 1
            to: 0
            duration: DS.motion.settle.duration
            easing: DS.motion.settle.easing
            onFinished: settling.text = ""
        }
    }

    // ---- add and mark, under the pointer
    Item {
        id: pill

        objectName: root.objectName + ".actions"
        // A bubble's pill stands at its bottom corner on the inner side,
        // half below it; a reading row's under the words.
        x: root.reading ? words.x : (root.isOwn ? bubble.x : bubble.x + bubble.width - pill.width)
        y: root.reading ? words.y + root.wordsHeight + Spacing.xs : bubble.y + bubble.height + Spacing.md - pill.height
        width: pillRow.width + 6
        height: pillRow.height + 6
        opacity: root.showsActions ? 1 : 0
        visible: pill.opacity > 0

        Behavior on opacity {
            enabled: !root.ViewAppearance.reduceMotion

            NumberAnimation {
                duration: DS.motion.standard.duration
                easing: DS.motion.standard.easing
            }
        }

        // Over the pill the rows behind it are not under the pointer.
        HoverHandler {
            id: pillPointer

            blocking: true
        }
        RoundedShape {
            y: 2
            width: pill.width
            height: pill.height
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.pillShadow)
        }
        RoundedShape {
            anchors.fill: parent
            capsule: true
            color: ViewAppearance.palette.color(DS.panelSurfaceColor)
            borderWidth: 1
            borderColor: ViewAppearance.palette.color(AppPalette.divider)
        }
        Row {
            id: pillRow

            x: 3
            y: 3
            spacing: Spacing.xxs

            TurnAction {
                objectName: root.objectName + ".add"
                symbol: root.didAdd ? "checkmark" : "plus"
                label: root.didAdd ? qsTrId("mac.live.turn.added") : qsTrId("mac.live.turn.addToNotes")
                enabled: root.hasFinalText
                onClicked: root.view.addToNotes(root.index)
            }
            TurnAction {
                objectName: root.objectName + ".mark"
                symbol: "flag"
                label: root.isMarked ? qsTrId("mac.live.turn.unmark") : qsTrId("mac.live.turn.mark")
                onClicked: root.view.toggleMark(root.index)
            }
        }
    }

    DSMenu {
        id: menu

        objectName: root.objectName + ".menu"
        entries: [
            {id: "add", text: qsTrId("mac.live.turn.addToNotes"), symbol: "plus", enabled: root.hasFinalText},
            {id: "mark", text: root.isMarked ? qsTrId("mac.live.turn.unmark") : qsTrId("mac.live.turn.mark"),
                symbol: "flag"},
            {divider: true},
            {id: "copy", text: qsTrId("mac.live.turn.copy"), symbol: "doc.on.doc"}
        ]
        onTriggered: entryId => {
            if (entryId === "copy")
                root.view.copyTurn(root.index);
            else if (entryId === "add")
                root.view.addToNotes(root.index);
            else
                root.view.toggleMark(root.index);
        }
    }
}
