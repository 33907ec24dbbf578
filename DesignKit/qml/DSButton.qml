import QtQuick
import QtQuick.Templates as T
import DesignKit

// The app's button in five kinds (DS.Primary, DS.Secondary, DS.Destructive,
// DS.OnRecording, DS.OnRecordingSecondary) and two size classes: large from
// a minimum height of 34 up, compact below. Given a `symbol`, the symbol
// stands before the text in the label's ink, both centred; a button wider
// than its label cuts the text, never the symbol. Half transparent when
// disabled; while pressed a little transparent and shrunk, animated. Focus
// from the keyboard draws the focus ring round it.
T.Button {
    id: root

    property int kind: DS.Primary
    property string symbol
    // The least height; raised to 28 when smaller.
    property real minimumHeight: ButtonHeight.compact
    readonly property buttonStyle look: DS.button(root.kind, root.minimumHeight)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(root.look.height, implicitContentHeight + topPadding + bottomPadding)
    horizontalPadding: root.look.horizontalPadding
    verticalPadding: 0
    font: root.look.font
    opacity: DS.buttonOpacity(root.enabled, root.pressed)
    scale: DS.pressScale(root.pressed)

    Behavior on opacity {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: DS.motion.fast.duration
            easing: DS.motion.fast.easing
        }
    }

    background: RoundedShape {
        objectName: root.objectName + ".background"
        radius: root.look.cornerRadius
        color: ViewAppearance.palette.color(root.look.fill)
        borderColor: ViewAppearance.palette.color(root.look.border)
        borderWidth: root.look.border.valid ? 1 : 0
    }

    // The symbol and the text, as the button's content: an inline type, so
    // that the content holds no id of the button's own and stays deferred.
    component Label: Item {
        id: labelBox

        property string owner
        property string symbol
        property string text
        property font font
        property color ink
        property real symbolSize
        property real room
        readonly property real symbolRoom: symbolMark.visible ? symbolMark.width + Spacing.inlineGap : 0

        implicitWidth: labelBox.symbolRoom + label.implicitWidth
        implicitHeight: Math.max(label.implicitHeight, symbolMark.visible ? symbolMark.height : 0)

        Row {
            anchors.centerIn: parent
            spacing: Spacing.inlineGap

            Symbol {
                id: symbolMark

                objectName: labelBox.owner + ".symbol"
                anchors.verticalCenter: parent.verticalCenter
                visible: labelBox.symbol.length > 0
                symbol: labelBox.symbol
                size: labelBox.symbolSize
                color: labelBox.ink
            }
            DSText {
                id: label

                objectName: labelBox.owner + ".label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(label.implicitWidth, Math.max(0, labelBox.room - labelBox.symbolRoom))
                text: labelBox.text
                font: labelBox.font
                color: labelBox.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }

    contentItem: Label {
        owner: root.objectName
        symbol: root.symbol
        text: root.text
        font: root.look.font
        ink: ViewAppearance.palette.color(root.look.label)
        symbolSize: root.look.large ? SymbolSize.lg : SymbolSize.md
        room: root.availableWidth
    }

    FocusRing {
        control: root
        shown: root.visualFocus
        controlRadius: root.look.cornerRadius
        ink: root.look.focusRing
    }
}
