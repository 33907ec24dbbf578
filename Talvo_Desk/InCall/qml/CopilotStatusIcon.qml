import QtQuick
import DesignKit
import TalvoDesk

// The strip's status icon: a symbol, an empty ring (coach off) or a dot
// (listening or ready), as the strip model says. Hidden from accessibility.
Item {
    id: root

    required property CopilotStripModel model

    implicitWidth: SymbolSize.md
    implicitHeight: SymbolSize.md
    Accessible.ignored: true

    Symbol {
        objectName: "copilot.icon.symbol"
        anchors.centerIn: parent
        visible: root.model.iconKind === CopilotStripModel.SymbolIcon
        symbol: root.model.iconSymbol.length > 0 ? root.model.iconSymbol : "circle.fill"
        size: SymbolSize.sm
        color: ViewAppearance.palette.color(root.model.iconTint)
    }
    Rectangle {
        objectName: "copilot.icon.ring"
        anchors.centerIn: parent
        visible: root.model.iconKind === CopilotStripModel.RingIcon
        width: 8
        height: 8
        radius: 4
        color: "transparent"
        border.width: 1.5
        border.color: ViewAppearance.palette.color(root.model.iconTint)
    }
    Rectangle {
        objectName: "copilot.icon.dot"
        anchors.centerIn: parent
        visible: root.model.iconKind === CopilotStripModel.DotIcon
        width: 8
        height: 8
        radius: 4
        color: ViewAppearance.palette.color(root.model.iconTint)
    }
}
