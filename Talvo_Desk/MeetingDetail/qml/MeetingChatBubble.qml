import QtQuick
import DesignKit
import TalvoDesk

// One message of the meeting chat: the user's on the trailing side in the
// fixed blue, the assistant's on the leading side after its mark. The text is
// the message's inline Markdown (emphasis, code, web links); it can be
// selected, and a link opens through the chat, which lets only web links go.
Item {
    id: root

    required property int index
    required property string messageID
    required property bool isUser
    required property string richText
    required property string plainText

    // The palette's fixed blue of the user's side, the same in both schemes.
    readonly property color userBlue: ViewAppearance.palette.color(AppPalette.accentDeep)
    // Links in white on the blue, in the accent's ink on the answer's faint
    // bubble: the toolkit's own link blue is unreadable on a dark one.
    readonly property color linkInk: ViewAppearance.palette.color(root.isUser ? AppPalette.onAccentInk
                                                                     : AppPalette.accentInk)

    signal linkActivated(string link)

    objectName: "chat.message." + root.index
    implicitHeight: bubble.height

    // Comes in with a fade, and with motion also a slight scale.
    Component.onCompleted: appear.start()
    ParallelAnimation {
        id: appear

        NumberAnimation {
            target: root
            property: "opacity"
            from: 0
            to: 1
            duration: DS.motion.standard.duration
            easing: DS.motion.standard.easing
        }
        NumberAnimation {
            target: root
            property: "scale"
            from: DS.appearTransition(root.ViewAppearance.reduceMotion).fromScale
            to: 1
            duration: DS.motion.standard.duration
            easing: DS.motion.standard.easing
        }
    }

    // The text's width on one line, which the bubble takes when it fits.
    Text {
        id: natural

        visible: false
        textFormat: Text.RichText
        text: root.richText
        font: DS.fonts.callout
    }

    MeetingChatGlyph {
        id: glyph

        visible: !root.isUser
    }

    RoundedShape {
        id: bubble

        objectName: root.objectName + ".bubble"
        readonly property real available: root.width - 32 - (root.isUser ? 0 : glyph.width + Spacing.xs)

        x: root.isUser ? root.width - bubble.width : glyph.width + Spacing.xs
        width: Math.min(bubble.available, Math.ceil(natural.implicitWidth) + 29)
        height: body.height + 2 * Spacing.blockGap
        radius: CornerRadius.lg
        color: root.isUser ? root.userBlue : ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.quaternary, 0.45))
        borderWidth: root.isUser ? 0 : 1
        borderColor: ViewAppearance.palette.color(AppPalette.quaternary)

        // A light sheen over the user's blue, from the top leading corner.
        RoundedShape {
            anchors.fill: parent
            visible: root.isUser
            radius: CornerRadius.lg
            gradientStart: ViewAppearance.palette.color(AppPalette.accentSheenStart)
            gradientEnd: ViewAppearance.palette.color(AppPalette.accentSheenEnd)
        }

        TextEdit {
            id: body

            objectName: root.objectName + ".text"
            x: 14
            y: Spacing.blockGap
            width: bubble.width - 28
            readOnly: true
            selectByMouse: true
            persistentSelection: false
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            text: "<style>a { color: " + root.linkInk + "; }</style>" + root.richText
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(root.isUser ? AppPalette.onAccentInk : AppPalette.primary)
            selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
            selectedTextColor: body.color
            Accessible.role: Accessible.StaticText
            Accessible.name: root.plainText
            onLinkActivated: link => root.linkActivated(link)

            HoverHandler {
                cursorShape: body.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
            }
        }
    }
}
