pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The six discovery topics: status symbol, name (with the CRM tag), the
// evidence unless compact, an ask button for an open topic, and the status
// word. Shown in the order given.
Column {
    id: root

    required property CopilotChecklistModel model

    spacing: root.model.compact ? Spacing.xxs : Spacing.xs
    Accessible.role: Accessible.List
    Accessible.name: qsTrId("mac.copilot.checklist.label")

    Repeater {
        model: root.model.rows
        delegate: Item {
            id: row

            required property var modelData
            required property int index

            objectName: "checklist.row." + row.index
            width: root.width
            height: Math.max(textColumn.height, row.modelData.showsAsk ? 24 : 0)
            Accessible.role: Accessible.ListItem
            Accessible.name: row.modelData.label + ", " + row.modelData.word

            Symbol {
                x: 0
                y: 2
                width: SymbolSize.md
                symbol: row.modelData.symbol
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(row.modelData.tint)
                Accessible.ignored: true
            }
            Column {
                id: textColumn

                x: SymbolSize.md + Spacing.xs
                width: row.width - textColumn.x - Spacing.xs - trailing.width
                spacing: 1

                Row {
                    spacing: Spacing.xxs

                    DSText {
                        objectName: "checklist.row." + row.index + ".label"
                        text: row.modelData.label
                        font: root.model.compact ? DS.fonts.body : DS.fonts.bodyStrong
                    }
                    CopilotBadge {
                        objectName: "checklist.row." + row.index + ".crm"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.modelData.fromCRM
                        text: qsTrId("mac.copilot.fromCRM")
                    }
                }
                DSText {
                    objectName: "checklist.row." + row.index + ".evidence"
                    width: textColumn.width
                    visible: !root.model.compact
                    text: row.modelData.evidence
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
            Row {
                id: trailing

                x: row.width - width
                spacing: Spacing.inlineGap

                DSIconButton {
                    objectName: "checklist.row." + row.index + ".ask"
                    visible: row.modelData.showsAsk
                    side: 24
                    symbol: "questionmark.bubble"
                    enabled: row.modelData.canAsk
                    help: row.modelData.askHelp
                    accessibleName: row.modelData.askLabel
                    onClicked: root.model.ask(row.modelData.key)
                }
                DSText {
                    objectName: "checklist.row." + row.index + ".word"
                    y: 2
                    text: row.modelData.word
                    font: DS.fonts.captionStrong
                    color: ViewAppearance.palette.color(row.modelData.tint)
                }
            }
        }
    }
}
