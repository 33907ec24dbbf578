import QtQuick
import DesignKit

// One stored meeting in the sidebar: its title (an inline field while it is
// renamed) over a line with the start time, the length, the delivery state
// and the marks of a recovered meeting and of a recording without system
// audio. The row only reports: a click (with the modifiers held), a double
// click, a right click, and the end of a rename (Return or leaving the field
// commits, Escape cancels). While renaming, clicks belong to the field.
// The first row of a date section carries the section's title above it.
// The row's texts are drawn from the desktop's own glyphs: the rows hold most
// of the window's glyphs, and Qt Quick's default distance-field glyphs cost
// every frame of scrolling a good share of its rasterising with OpenGL on a
// machine without a GPU (llvmpipe).
Item {
    id: root

    required property string meetingID
    required property string title
    required property string timeText
    required property string minutesText
    required property string deliverySymbol
    required property string deliveryText
    required property bool deliveryFailed
    required property bool recovered
    required property bool microphoneOnly
    required property bool isSelected
    required property bool isRenaming

    signal clicked(int modifiers)
    signal renameRequested
    signal renameCommitted(string draft)
    signal renameCancelled
    signal contextMenuRequested(real x, real y)

    // Shown above the row when not empty.
    property string sectionTitle
    // The list's keyboard focus is on this row.
    property bool showsFocus: false
    // The title's font, bolder while the row is selected: made once by the
    // list for all its rows, as a font made in each row cost every row's
    // making a good share of its own.
    property font titleFont

    readonly property color ink: ViewAppearance.palette.color(AppPalette.nightInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.nightInkSecondary)
    // Under the pointer 1, else 0; between while it fades, as a Hoverable's
    // highlight does (at once with reduce motion).
    property real highlight: pointer.hovered ? 1 : 0
    // The selection, the highlight or the focus ring shows.
    readonly property bool marked: root.isSelected || root.highlight > 0 || root.showsFocus

    Behavior on highlight {
        enabled: DS.hoverFadeMs(root.ViewAppearance.reduceMotion) > 0
        NumberAnimation {
            duration: DS.hoverFadeMs(root.ViewAppearance.reduceMotion)
            easing: DS.motion.standard.easing
        }
    }

    implicitHeight: root.headerHeight + body.height
    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.isSelected
    Accessible.onPressAction: {
        if (!root.isRenaming)
            root.clicked(0);
    }

    onIsRenamingChanged: root.followRename()
    onMarkedChanged: root.followMarks()
    onSectionTitleChanged: root.followSection()
    onRecoveredChanged: root.followCaptureMarks()
    onMicrophoneOnlyChanged: root.followCaptureMarks()
    // Most rows start with none of what follows: each asked for only when
    // it shows, as a call of each in every row is a share of its making.
    Component.onCompleted: {
        if (root.isRenaming)
            root.followRename();
        if (root.sectionTitle.length > 0)
            root.followSection();
        if (root.marked)
            root.followMarks();
        if (root.recovered || root.microphoneOnly)
            root.followCaptureMarks();
    }

    // What a row shows only at times, each made the first time it is wanted
    // and kept (the list reuses its rows), but for the rename field, made
    // for each rename and let go at its end: the section's title of the rows
    // that start a section, the marks behind a row selected, lit or focused
    // (MeetingRowMarks.qml) and the marks of a meeting's capture at the end
    // of its line. Most rows of a long list never show any of them, and a
    // loader of each in every row cost every row's making a good share of
    // its own.
    property Item sectionLabel: null
    property Item marks: null
    property Item captureMarks: null
    property Item renameField: null

    function made(file: string, parent: Item, properties: var): Item {
        return Qt.createComponent(file).createObject(parent, properties) as Item;
    }
    function followSection() {
        if (root.sectionTitle.length > 0 && root.sectionLabel === null) {
            root.sectionLabel = root.made("qrc:/qt/qml/DesignKit/Eyebrow.qml", root, {
                objectName: Qt.binding(() => root.objectName + ".section"),
                x: Spacing.xs,
                y: Spacing.xs,
                visible: Qt.binding(() => root.sectionTitle.length > 0),
                renderType: Text.NativeRendering,
                text: Qt.binding(() => root.sectionTitle),
                tint: AppPalette.nightInkTertiary
            });
            root.headerHeight = Qt.binding(() => root.sectionTitle.length > 0 ? root.sectionLabel.implicitHeight + 12 : 0);
        }
    }
    // In the title's place, which the title leaves while the row renames.
    function followRename() {
        if (root.isRenaming && root.renameField === null) {
            const field = root.made("RowRenameField.qml", texts, {
                objectName: root.objectName + ".field",
                width: Qt.binding(() => texts.width),
                title: root.title,
                ink: root.ink
            }) as RowRenameField;
            // The column lays out its children in their order, and the field
            // came last: the line goes back after it (the field itself moved
            // would lose the focus it took).
            meta.parent = body;
            meta.parent = texts;
            field.committed.connect(root.renameCommitted);
            field.cancelled.connect(root.renameCancelled);
            root.renameField = field;
        } else if (!root.isRenaming && root.renameField !== null) {
            root.renameField.visible = false;
            root.renameField.destroy();
            root.renameField = null;
        }
    }
    // Under the row's texts, over its body.
    function followMarks() {
        if (root.marked && root.marks === null)
            root.marks = root.made("MeetingRowMarks.qml", body, {
                z: -1,
                row: root,
                body: body
            });
    }
    function followCaptureMarks() {
        if ((root.recovered || root.microphoneOnly) && root.captureMarks === null) {
            root.captureMarks = root.made("RowCaptureMarks.qml", meta, {
                name: Qt.binding(() => root.objectName),
                visible: Qt.binding(() => root.recovered || root.microphoneOnly),
                recovered: Qt.binding(() => root.recovered),
                microphoneOnly: Qt.binding(() => root.microphoneOnly),
                ink: Qt.binding(() => root.secondaryInk),
                // All the line leaves after the times and the delivery
                // status's symbol, to which the status gives way.
                room: Qt.binding(() => texts.width - delivery.x - SymbolSize.xxs - meta.spacing)
            });
            // With marks the status's width follows its text's own width:
            // the text follows the room from now on, not that width (which
            // went round in a loop as a row the list reuses took marks), and
            // its own width, which Qt's text lays out only once asked for,
            // is asked for here first, not inside the width's binding (where
            // the text laid out anew would tell that binding of itself).
            delivery.text = Qt.binding(() => delivery.room < texts.width - meta.spacing ? root.deliveryText : "");
            void delivery.implicitWidth;
            root.captureMarksRoom = Qt.binding(() => root.captureMarks.visible ? root.captureMarks.width + meta.spacing : 0);
        }
    }

    // The band above the row that holds the section's title, when it shows
    // one, and the room the capture marks take at the end of the line:
    // bound when what they measure is made, as a binding on what may not be
    // there is evaluated by the interpreter in every row's making.
    property real headerHeight: 0
    property real captureMarksRoom: 0

    Item {
        id: body

        objectName: root.objectName + ".body"
        y: root.headerHeight
        width: root.width
        height: Math.max(46, texts.implicitHeight + 14)

        HoverHandler {
            id: pointer
        }

        MouseArea {
            objectName: root.objectName + ".area"
            anchors.fill: parent
            // Added, not or-ed: the compiler of this Qt leaves an or of
            // flags to the interpreter in every row's making.
            acceptedButtons: Qt.LeftButton + Qt.RightButton
            enabled: !root.isRenaming
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    root.contextMenuRequested(mouse.x, body.y + mouse.y);
                else
                    root.clicked(mouse.modifiers);
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    root.renameRequested();
            }
        }

        Column {
            id: texts

            x: Spacing.blockGap
            y: 7
            width: root.width - 2 * Spacing.blockGap
            spacing: 1

            DSText {
                objectName: root.objectName + ".title"
                renderType: Text.NativeRendering
                width: parent.width
                visible: !root.isRenaming
                text: root.title
                elide: Text.ElideRight
                color: root.ink
                font: root.titleFont
            }

            Row {
                id: meta

                objectName: root.objectName + ".meta"
                spacing: Spacing.inlineGap

                // The start and the length with the dots after each, in
                // one text: a text of each cost every row's making a good
                // share of its own.
                DSText {
                    objectName: root.objectName + ".times"
                    renderType: Text.NativeRendering
                    text: root.timeText + " \u00B7 " + root.minutesText + " \u00B7"
                    color: root.secondaryInk
                    Accessible.name: root.timeText + ", " + root.minutesText
                }
                // Where the meeting stands towards the CRM: its text, with
                // its symbol drawn in the text's left padding. One text and
                // its image cost each row's making less than a label of its
                // own (a row of the two, the text's width bound to its own
                // laid-out width).
                DSText {
                    id: delivery

                    // The room the line leaves the status: it is the last
                    // text of the line and gives way when a larger font or
                    // the recovered badge leaves it no room, down to its
                    // symbol alone, the marks kept.
                    readonly property real room: texts.width - delivery.x - root.captureMarksRoom

                    objectName: root.objectName + ".delivery.text"
                    renderType: Text.NativeRendering
                    leftPadding: SymbolSize.xxs + 3
                    // The room it has; its own width only with marks after
                    // it, which follow its text; the symbol's alone when
                    // there is no room for any of the text.
                    width: delivery.room <= delivery.leftPadding ? SymbolSize.xxs
                         : root.captureMarksRoom > 0 ? Math.min(delivery.implicitWidth, delivery.room)
                         : delivery.room
                    // Given once the line has placed it after the times (a
                    // row's line is laid out after the row is made): the
                    // text is laid out then, in its room, not first in the
                    // whole line and again in its room. So it follows the
                    // width, which follows the room: following the room as
                    // the width does, it was given before the width had
                    // changed and laid out twice. With marks after it the
                    // width follows the text, so the room it is
                    // (followCaptureMarks binds it to the room alone).
                    text: (root.captureMarksRoom > 0 ? delivery.room : delivery.width) < texts.width - meta.spacing
                        ? root.deliveryText : ""
                    elide: Text.ElideRight
                    color: root.deliveryFailed ? ViewAppearance.palette.color(AppPalette.dangerInk) : root.secondaryInk

                    Symbol {
                        objectName: root.objectName + ".delivery.symbol"
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: root.deliverySymbol
                        size: SymbolSize.xxs
                        color: delivery.color
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
