import QtQuick
import DesignKit
import TalvoDesk

// One spoken turn of the live transcript as a bubble: who spoke and when
// above it, the user's own turns on the trailing side in the accent tint.
// The text comes from the model as escaped runs (search hits tinted, words
// still being recognised pale). Under the pointer the row offers adding the
// turn to the notes, marking it and copying it; the right button opens the
// same as a menu.
Item {
    id: root

    required property LiveTranscriptViewModel view
    required property int index
    required property string turnId
    required property bool isOwn
    required property string speakerLabel
    required property string timeText
    required property string shownText
    required property bool hasFinalText
    required property bool isMarked
    required property bool isCurrentHit
    required property bool didAdd
    required property string accessibleLabel
    required property string accessibleValue

    readonly property real inset: root.view.sideInset
    readonly property real bubbleRoom: root.width - 2 * root.inset - 24

    objectName: "liveTurn." + root.index
    implicitHeight: header.height + 4 + bubble.height + 2
    Accessible.role: Accessible.StaticText
    Accessible.name: root.accessibleLabel
    Accessible.description: root.accessibleValue

    HoverHandler {
        id: pointer
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => menu.openAt(eventPoint.position.x, eventPoint.position.y)
    }

    Row {
        id: header

        x: root.isOwn ? root.width - root.inset - header.width : root.inset
        spacing: Spacing.xs
        height: 22

        DSText {
            objectName: root.objectName + ".speaker"
            anchors.verticalCenter: parent.verticalCenter
            text: root.speakerLabel
            font: DS.fonts.badge
            color: ViewAppearance.palette.color(root.isOwn ? AppPalette.accentInk : AppPalette.secondary)
        }
        DSText {
            objectName: root.objectName + ".time"
            anchors.verticalCenter: parent.verticalCenter
            text: root.timeText
            font: DS.fonts.mono
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Symbol {
            objectName: root.objectName + ".markedSymbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isMarked
            symbol: "bookmark.fill"
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(AppPalette.amber)
        }
        Row {
            objectName: root.objectName + ".actions"
            anchors.verticalCenter: parent.verticalCenter
            // Hidden by opacity, not visibility: the buttons keep their
            // place and their drawn symbols while the pointer comes and goes.
            opacity: pointer.hovered || root.didAdd ? 1 : 0
            enabled: opacity > 0
            spacing: Spacing.tightGap

            DSIconButton {
                objectName: root.objectName + ".add"
                side: ButtonHeight.regular
                ink: AppPalette.secondary
                symbol: root.didAdd ? "checkmark" : "plus"
                help: root.didAdd ? qsTrId("mac.live.turn.added") : qsTrId("mac.live.turn.addToNotes")
                enabled: root.hasFinalText
                onClicked: root.view.addToNotes(root.index)
            }
            DSIconButton {
                objectName: root.objectName + ".mark"
                side: ButtonHeight.regular
                ink: AppPalette.secondary
                symbol: root.isMarked ? "bookmark.fill" : "bookmark"
                active: root.isMarked
                help: root.isMarked ? qsTrId("mac.live.turn.unmark") : qsTrId("mac.live.turn.mark")
                onClicked: root.view.toggleMark(root.index)
            }
            DSIconButton {
                objectName: root.objectName + ".copy"
                side: ButtonHeight.regular
                ink: AppPalette.secondary
                symbol: "doc.on.doc"
                help: qsTrId("mac.live.turn.copy")
                onClicked: root.view.copyTurn(root.index)
            }
        }
    }

    RoundedShape {
        id: bubble

        objectName: root.objectName + ".bubble"
        x: root.isOwn ? root.width - root.inset - bubble.width : root.inset
        y: header.height + 4
        width: Math.min(words.implicitWidth, root.bubbleRoom) + 24
        height: words.height + 2 * Spacing.xs
        radius: CornerRadius.lg
        color: ViewAppearance.palette.color(root.isOwn ? AppPalette.accentFill
                                                       : AppPalette.windowBackground)
        borderWidth: root.isCurrentHit ? 2 : 1
        borderColor: ViewAppearance.palette.color(root.isCurrentHit ? AppPalette.accent
                                                  : root.isOwn ? AppPalette.accentBorder
                                                               : AppPalette.hairline)

        Text {
            id: words

            objectName: root.objectName + ".text"
            x: Spacing.sm
            y: Spacing.xs
            width: Math.min(implicitWidth, root.bubbleRoom)
            text: root.shownText
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.family: DS.fonts.callout.family
            font.pixelSize: DS.scaledPixelSize(root.view.rowTextSize)
            color: ViewAppearance.palette.color(AppPalette.primary)
        }
    }

    DSMenu {
        id: menu

        objectName: root.objectName + ".menu"
        entries: [
            {id: "copy", text: qsTrId("mac.live.turn.copy"), symbol: "doc.on.doc"},
            {id: "add", text: qsTrId("mac.live.turn.addToNotes"), symbol: "plus"},
            {id: "mark", text: root.isMarked ? qsTrId("mac.live.turn.unmark") : qsTrId("mac.live.turn.mark"),
                symbol: "bookmark"}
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
