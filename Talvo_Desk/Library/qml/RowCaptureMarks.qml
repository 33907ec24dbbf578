import QtQuick
import DesignKit

// The end of a library row's line for the few meetings that carry marks of
// their capture: for a recovered meeting a dot and the recovered badge, the
// crossed microphone (with its help under the pointer) for a recording
// without system audio. The texts are drawn from the desktop's glyphs, as
// the row's other texts are.
Row {
    id: root

    property bool recovered: false
    property bool microphoneOnly: false
    property color ink
    property string name
    // The room the row's line leaves the marks. Where they do not fit, the
    // badge gives up its word: the crossed microphone after it stays whole.
    property real room: Infinity
    // The marks' width with the badge's symbol alone, the word's aside.
    readonly property real widthWithoutWord: (root.recovered ? dot.implicitWidth + badge.symbolWidth + root.spacing : 0)
        + (root.recovered && root.microphoneOnly ? root.spacing : 0) + (root.microphoneOnly ? mic.width : 0)

    // At the end of the row's line, centred on it.
    anchors.verticalCenter: parent.verticalCenter
    spacing: Spacing.inlineGap

    DSText {
        id: dot

        objectName: root.name + ".recoveredMark"
        renderType: Text.NativeRendering
        visible: root.recovered
        text: "\u00B7"
        opacity: 0.6
        color: root.ink
        Accessible.ignored: true
    }
    RecoveredBadge {
        id: badge

        objectName: root.name + ".recoveredBadge"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.recovered
        showsWord: root.widthWithoutWord + badge.wordRoom <= root.room
        font: DS.fonts.body
        textRenderType: Text.NativeRendering
    }
    Symbol {
        id: mic

        objectName: root.name + ".micOnly"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.microphoneOnly
        symbol: "mic.slash"
        size: SymbolSize.xxs
        color: root.ink
        Accessible.name: qsTrId("mac.common.onlyMic")

        HoverHandler {
            id: micHover
        }
        DSLazyToolTip {
            name: root.name + ".micOnly.help.tip"
            anchors.fill: parent
            text: qsTrId("mac.notes.onlyMicShort")
            hovering: micHover.hovered
        }
    }
}
