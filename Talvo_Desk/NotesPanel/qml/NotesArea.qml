pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The scrolling top of the notes column: the title and, while the meeting
// is live, the recording's badge, clock and levels; the notes (each shows
// when it was taken and can be deleted under the pointer); the composer,
// where Return adds the note and the keyboard stays; and under it the
// notices of the capture and of the meeting's end, which come and go at any
// moment and so move nothing the user is reading or typing: when one goes,
// the room it leaves stays until the notes change, so that the view is not
// scrolled back under the pointer. A tap anywhere here gives the composer the
// keyboard; adding or deleting a note brings the composer back into view.
Flickable {
    id: root

    required property NotePanelViewModel model
    property Component captureHealthBanner: null
    // The note under the pointer.
    property string hoveredNote
    // The bottom of the view when a notice last went: the content keeps at
    // least that height, so the view stays where it was scrolled.
    property real heldBottom: 0
    property real noticesHeight: 0
    // The notes changed: once the list has its new height, the end comes into view.
    property bool showsEndOnceLaidOut: false

    function showEnd() {
        root.contentY = Math.max(0, root.contentHeight - root.height);
    }

    contentHeight: Math.max(column.implicitHeight + (notices.height > 0 ? Spacing.md + notices.height : 0)
                            + 2 * Spacing.md, heldBottom)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Component.onCompleted: composer.forceActiveFocus()

    Connections {
        target: root.model.notes

        function onNotesChanged() {
            root.heldBottom = 0;
            root.showsEndOnceLaidOut = true;
            root.showEnd();
        }
    }
    Connections {
        target: notices

        function onHeightChanged() {
            if (notices.height < root.noticesHeight)
                root.heldBottom = Math.max(root.heldBottom, root.contentY + root.height);
            root.noticesHeight = notices.height;
        }
    }

    TapHandler {
        onTapped: composer.forceActiveFocus()
    }

    Column {
        id: column

        x: Spacing.md
        y: Spacing.md
        width: root.width - 2 * Spacing.md
        spacing: Spacing.md
        // Notes come in with a fade, and a slight scale unless motion is reduced.
        add: AppearTransition {
            reduceMotion: root.ViewAppearance.reduceMotion
        }
        onPositioningComplete: {
            if (root.showsEndOnceLaidOut) {
                root.showsEndOnceLaidOut = false;
                root.showEnd();
            }
        }

        // ---- header
        Column {
            width: column.width
            spacing: Spacing.xs

            DSText {
                objectName: "panel.title"
                width: column.width
                text: root.model.header.title
                font: DS.fonts.largeTitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Item {
                objectName: "panel.status"
                width: column.width
                height: WaveformFrame.panelHeight
                visible: root.model.header.isLive

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Spacing.blockGap

                    Row {
                        objectName: "panel.recording"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Spacing.inlineGap

                        RecordingDot {
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                        DSText {
                            objectName: "panel.badge"
                            text: root.model.header.badgeText
                            font: DS.fonts.bodyStrong
                            // Red's readable ink: red itself reads at 3.5:1 on the panel.
                            color: ViewAppearance.palette.color(AppPalette.dangerInk)
                        }
                    }
                    // The seconds roll as they pass; in place with reduced motion.
                    RollingFigure {
                        objectName: "panel.clock"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.header.clockText
                        font: Qt.font({
                            family: DS.fonts.mono.family,
                            pixelSize: DS.fonts.mono.pixelSize,
                            weight: Font.DemiBold
                        })
                    }
                }
                Row {
                    objectName: "panel.micOnly"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Spacing.xxs
                    visible: root.model.header.showsMicOnly

                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "mic.slash"
                        size: SymbolSize.sm
                        color: ViewAppearance.palette.color(AppPalette.amberInk)
                    }
                    DSText {
                        text: qsTrId("mac.common.onlyMic")
                        color: ViewAppearance.palette.color(AppPalette.amberInk)
                    }
                    HoverHandler {
                        id: micOnlyHover
                    }
                    DSToolTip {
                        text: qsTrId("mac.notes.onlyMicShort")
                        hovering: micOnlyHover.hovered
                    }
                }
                LiveWaveformView {
                    objectName: "panel.waveform"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: WaveformFrame.panelWidth
                    height: WaveformFrame.panelHeight
                    visible: root.model.header.showsWaveform
                    microphone: root.model.header.microphoneLevels
                    system: root.model.header.systemLevels
                    systemMissing: false

                    HoverHandler {
                        id: waveformHover
                    }
                    DSToolTip {
                        text: qsTrId("mac.menubar.recording")
                        hovering: waveformHover.hovered
                    }
                }
            }
        }

        // ---- notes
        Repeater {
            model: root.model.notes.noteLines

            delegate: Item {
                id: note

                required property int index
                required property string timeText
                required property string text
                required property string noteId

                objectName: "panel.note." + note.index
                width: column.width
                implicitHeight: noteText.implicitHeight

                HoverHandler {
                    onHoveredChanged: {
                        if (hovered)
                            root.hoveredNote = note.noteId;
                        else if (root.hoveredNote === note.noteId)
                            root.hoveredNote = "";
                    }
                }
                SelectableText {
                    id: noteText

                    width: note.width
                    text: note.text
                    font: DS.fonts.lead
                }
                RoundedShape {
                    objectName: note.objectName + ".overlay"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: overlayRow.implicitWidth + 2 * Spacing.xxs
                    height: overlayRow.implicitHeight + 2
                    capsule: true
                    // Fades in and out with the pointer, whatever the motion setting.
                    opacity: root.hoveredNote === note.noteId ? 1 : 0
                    visible: opacity > 0
                    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.windowBackground, 0.9))

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 180
                            easing.type: Easing.OutCubic
                        }
                    }

                    Row {
                        id: overlayRow

                        x: Spacing.xxs
                        y: 1
                        spacing: Spacing.xxs

                        DSText {
                            objectName: note.objectName + ".time"
                            anchors.verticalCenter: parent.verticalCenter
                            text: note.timeText
                            font: DS.fonts.mono
                            color: ViewAppearance.palette.color(AppPalette.tertiary)
                        }
                        PressableButton {
                            objectName: note.objectName + ".delete"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16
                            height: 16
                            Accessible.name: qsTrId("mac.common.delete")
                            onClicked: root.model.notes.removeNote(note.noteId)

                            Symbol {
                                symbol: "xmark.circle.fill"
                                size: SymbolSize.md
                                color: ViewAppearance.palette.color(AppPalette.tertiary)
                            }
                        }
                    }
                }
            }
        }

        // ---- composer
        Item {
            objectName: "panel.composer"
            width: column.width
            implicitHeight: Math.max(composer.implicitHeight, send.height)

            TextEdit {
                id: composer

                objectName: "panel.composer.field"
                width: parent.width - (send.visible ? send.width + Spacing.xs : 0)
                height: Math.min(implicitHeight, 8 * composerMetrics.lineSpacing + 4)
                text: root.model.notes.draft
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font: DS.fonts.lead
                color: ViewAppearance.palette.color(ViewAppearance.foreground)
                selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTrId("mac.notes.composerPlaceholder")
                onTextChanged: root.model.notes.draft = text
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false;
                        return;
                    }
                    root.model.notes.submitDraft();
                    composer.forceActiveFocus();
                }
                Keys.onEnterPressed: root.model.notes.submitDraft()

                FontMetrics {
                    id: composerMetrics

                    font: DS.fonts.lead
                }
                DSText {
                    objectName: "panel.composer.placeholder"
                    width: parent.width
                    visible: composer.text.length === 0
                    text: qsTrId("mac.notes.composerPlaceholder")
                    font: DS.fonts.lead
                    elide: Text.ElideRight
                    color: ViewAppearance.palette.color(AppPalette.tertiary)
                }
            }
            PressableButton {
                id: send

                objectName: "panel.composer.send"
                anchors.right: parent.right
                width: 22
                height: 22
                visible: root.model.notes.canSubmitDraft
                Accessible.name: qsTrId("mac.notes.addNote")
                onClicked: {
                    root.model.notes.submitDraft();
                    composer.forceActiveFocus();
                }

                Symbol {
                    symbol: "arrow.up.circle.fill"
                    size: 22
                    color: ViewAppearance.palette.color(AppPalette.accent)
                }
            }
        }
    }

    // ---- notices
    // What the capture and the meeting's end say comes and goes at any
    // moment of a call: under the composer, where it moves neither the
    // notes nor what the user is typing. No height while it says nothing.
    Column {
        id: notices

        objectName: "panel.notices"
        x: column.x
        y: column.y + column.height + Spacing.md
        width: column.width
        spacing: Spacing.md
        add: AppearTransition {
            reduceMotion: root.ViewAppearance.reduceMotion
        }

        Callout {
            id: micOnlyCallout

            objectName: "panel.micOnlyCallout"
            width: notices.width
            visible: root.model.callouts.showsMicOnlyCallout
            tone: DS.Warning
            text: qsTrId("mac.notes.onlyMicShort")
        }
        // Where the capture health banner goes while recording.
        Repeater {
            id: healthSlot

            objectName: "panel.captureHealthSlot"
            model: root.model.callouts.showsCaptureHealthSlot && root.captureHealthBanner !== null ? 1 : 0
            delegate: root.captureHealthBanner
        }
        MeetingEndNoticeBanner {
            id: endNotice

            objectName: "panel.endNotice"
            width: notices.width
            visible: root.model.callouts.showsEndNotice
            text: root.model.callouts.endNoticeText
            onKeepRecording: root.model.callouts.keepRecording()
        }
    }
}
