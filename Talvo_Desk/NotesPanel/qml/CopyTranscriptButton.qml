import QtQuick
import DesignKit
import TalvoDesk

// Copies the transcript so far; shows a check for a moment once copied.
// Ctrl+Shift+C does the same while the panel has the keyboard.
PressableButton {
    id: root

    required property NotePanelViewModel model

    width: 36
    height: 36
    Accessible.name: qsTrId("mac.share.copyTranscript")
    onClicked: root.model.copyTranscript()

    RoundedShape {
        width: root.width
        height: root.height
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.06))

        Symbol {
            objectName: "panel.copyTranscript.symbol"
            anchors.centerIn: parent
            symbol: root.model.didCopyTranscript ? "checkmark" : "doc.on.doc"
            size: SymbolSize.lg
            color: ViewAppearance.palette.color(root.model.didCopyTranscript ? AppPalette.accent : AppPalette.secondary)
        }
    }
    HoverHandler {
        id: hover
    }
    DSToolTip {
        text: qsTrId("mac.share.copyTranscript")
        hovering: hover.hovered
    }
    Shortcut {
        sequence: "Ctrl+Shift+C"
        enabled: root.visible
        onActivated: root.model.copyTranscript()
    }
}
