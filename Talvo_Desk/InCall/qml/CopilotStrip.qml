pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import DesignKit
import TalvoDesk

// The copilot strip over the live transcript: a thin bar that says what the
// coach is doing (icon, brand and status line) with one or two controls;
// below it the pane picker, the objection section, the deal proposal row,
// the how-it-works text and the expanded area with the coach pane or the
// live deal sheet. Every condition is the model's; rows come and go with a
// fade (and a slight scale without reduce motion).
Rectangle {
    id: root

    required property CopilotStripModel model
    // The largest height the expanded area may take.
    property real maxExpandedHeight: 320

    implicitHeight: column.height
    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.quaternary, 0.2))
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("mac.copilot.name")

    // Brand, then the status line: semibold in the accent ink while an objection stands out.
    component StatusText: Text {
        id: statusText

        required property int lines

        textFormat: Text.StyledText
        text: "<b>" + qsTrId("mac.copilot.brand") + "</b> · "
              + (root.model.statusEmphasised
                 ? "<b><font color=\"" + ViewAppearance.palette.color(AppPalette.accentInk) + "\">"
                   + root.model.statusLineEscaped + "</font></b>"
                 : root.model.statusLineEscaped)
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.secondary)
        maximumLineCount: statusText.lines
        wrapMode: Text.Wrap
        elide: Text.ElideRight
    }

    Column {
        id: column

        width: root.width
        add: AppearTransition {
            reduceMotion: root.ViewAppearance.reduceMotion
        }

        Rectangle {
            width: column.width
            height: 1
            color: ViewAppearance.palette.color(AppPalette.hairline)
        }

        // ---- the header row
        Item {
            id: header

            width: column.width
            height: Math.max(ButtonHeight.compact, headerRow.implicitHeight) + 2 * Spacing.inlineGap

            Row {
                id: headerRow

                x: Spacing.md
                y: Spacing.inlineGap
                width: header.width - 2 * Spacing.md
                spacing: Spacing.xs

                PressableButton {
                    id: toggle

                    objectName: "copilot.toggle"
                    visible: root.model.hasToggleHeader
                    width: headerRow.width - (unsilence.visible ? unsilence.width + Spacing.xs : 0)
                           - (askButton.visible ? askButton.width + Spacing.xs : 0)
                    height: Math.max(ButtonHeight.compact, toggleRow.implicitHeight)
                    Accessible.role: Accessible.Button
                    Accessible.name: root.model.statusLine
                    Accessible.description: root.model.expandedValue
                    onClicked: root.model.toggleExpanded()

                    Item {
                        Row {
                            id: toggleRow

                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: Spacing.xs

                            CopilotStatusIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                model: root.model
                            }
                            StatusText {
                                objectName: "copilot.status"
                                anchors.verticalCenter: parent.verticalCenter
                                width: toggleRow.width - SymbolSize.md - SymbolSize.xs - 2 * Spacing.xs
                                lines: 1
                            }
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: root.model.isExpanded ? "chevron.down" : "chevron.up"
                                size: SymbolSize.xs
                                color: ViewAppearance.palette.color(AppPalette.tertiary)
                                Accessible.ignored: true
                            }
                        }
                    }
                    HoverHandler {
                        id: togglePointer
                    }
                    DSToolTip {
                        hovering: togglePointer.hovered
                        text: root.model.statusLine
                    }
                }
                DSIconButton {
                    id: unsilence

                    objectName: "copilot.unsilence"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.hasToggleHeader && root.model.showsUnsilence
                    label: qsTrId("mac.copilot.action.unsilenceShort")
                    help: qsTrId("mac.copilot.action.unsilence")
                    onClicked: root.model.unsilence()
                }
                DSIconButton {
                    id: askButton

                    objectName: "copilot.ask"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.hasToggleHeader && root.model.showsAskButton
                    symbol: "bubble.left.and.text.bubble.right"
                    help: qsTrId("mac.copilot.action.askTalvo.help")
                    accessibleName: qsTrId("mac.copilot.action.askTalvo")
                    onClicked: root.model.openPane()
                }

                Row {
                    id: staticHeader

                    objectName: "copilot.staticHeader"
                    visible: !root.model.hasToggleHeader
                    width: headerRow.width - (trailing.visible ? trailing.width + Spacing.xs : 0)
                    height: Math.max(ButtonHeight.compact, staticText.implicitHeight)
                    spacing: Spacing.xs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.model.statusLine

                    CopilotStatusIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        model: root.model
                    }
                    StatusText {
                        id: staticText

                        objectName: "copilot.staticStatus"
                        anchors.verticalCenter: parent.verticalCenter
                        width: staticHeader.width - SymbolSize.md - Spacing.xs
                        lines: 2
                    }
                }
                Item {
                    id: trailing

                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.model.hasToggleHeader && root.model.trailingAction !== CopilotStripModel.NoAction
                    width: root.model.trailingAction === CopilotStripModel.HowAction ? howToggle.implicitWidth
                                                                                       : trailingButton.implicitWidth
                    height: Math.max(howToggle.implicitHeight, trailingButton.implicitHeight)

                    DSButton {
                        id: trailingButton

                        objectName: "copilot.trailing"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.trailingAction !== CopilotStripModel.HowAction
                        kind: DS.Secondary
                        symbol: root.model.trailingSymbol
                        text: root.model.trailingText
                        enabled: root.model.trailingEnabled
                        onClicked: root.model.triggerTrailing()
                    }
                    DSIconButton {
                        id: howToggle

                        objectName: "copilot.how"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.model.trailingAction === CopilotStripModel.HowAction
                        label: root.model.trailingText
                        onClicked: root.model.triggerTrailing()
                    }
                }
            }
        }

        // ---- the pane picker
        Item {
            objectName: "copilot.panePicker"
            width: column.width
            height: picker.height + Spacing.xs
            visible: root.model.showsPanePicker

            RoundedShape {
                id: picker

                x: Spacing.md
                width: column.width - 2 * Spacing.md
                height: 26
                radius: 7
                color: ViewAppearance.palette.color(AppPalette.hoverFill)
                Accessible.role: Accessible.PageTabList
                Accessible.name: qsTrId("mac.copilot.pane.label")

                Row {
                    anchors.fill: parent
                    anchors.margins: Spacing.tightGap

                    Repeater {
                        model: [qsTrId("mac.copilot.pane.copilot"), qsTrId("mac.copilot.pane.sheet")]
                        delegate: PressableButton {
                            id: segment

                            required property string modelData
                            required property int index

                            objectName: "copilot.pane." + segment.index
                            focusRingRadius: CornerRadius.xs
                            width: (picker.width - 2 * Spacing.tightGap) / 2
                            height: picker.height - 2 * Spacing.tightGap
                            Accessible.role: Accessible.PageTab
                            Accessible.name: segment.modelData
                            Accessible.selected: root.model.pane === segment.index
                            onClicked: root.model.pane = segment.index

                            RoundedShape {
                                radius: CornerRadius.xs
                                color: root.model.pane === segment.index
                                       ? ViewAppearance.palette.color(AppPalette.controlBackground) : "transparent"

                                DSText {
                                    anchors.centerIn: parent
                                    text: segment.modelData
                                    font: root.model.pane === segment.index ? DS.fonts.bodyStrong : DS.fonts.body
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- the objection section
        Item {
            objectName: "copilot.objectionSection"
            width: column.width
            height: section.height + Spacing.xs
            visible: root.model.showsObjectionSection

            CopilotObjectionSection {
                id: section

                x: Spacing.md
                width: column.width - 2 * Spacing.md
                cards: root.model.objections
            }
        }

        // ---- the deal proposal row
        Item {
            objectName: "copilot.dealRowHolder"
            width: column.width
            height: dealRow.height + Spacing.xs
            visible: root.model.showsDealRow

            CopilotDealRow {
                id: dealRow

                x: Spacing.md
                width: column.width - 2 * Spacing.md
                model: root.model.dealRow
            }
        }

        // ---- the how-it-works text
        Item {
            width: column.width
            height: howText.height + Spacing.xs
            visible: root.model.showsHowText

            DSText {
                id: howText

                objectName: "copilot.howText"
                x: Spacing.md
                width: column.width - 2 * Spacing.md
                text: qsTrId("mac.copilot.how")
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }

        // ---- the expanded area
        Flickable {
            id: area

            objectName: "copilot.expanded"
            width: column.width
            height: Math.max(1, Math.min(root.maxExpandedHeight, areaContent.height + 12))
            visible: root.model.showsExpandedArea
            clip: true
            contentWidth: width
            contentHeight: areaContent.height + 12
            boundsBehavior: Flickable.StopAtBounds

            FocusFollower {
                flickable: area
            }

            Item {
                id: areaContent

                x: Spacing.md
                width: area.width - 2 * Spacing.md
                height: root.model.showsDealSheet ? sheetHolder.height : paneHolder.height

                CopilotPane {
                    id: paneHolder

                    width: areaContent.width
                    visible: !root.model.showsDealSheet
                    strip: root.model
                }
                Column {
                    id: sheetHolder

                    width: areaContent.width

                    DSOptional {
                        value: root.model.showsDealSheet ? root.model.dealSheet : null
                        delegate: DealSheetView {
                            required property DealSheetViewModel modelData

                            width: areaContent.width
                            model: modelData
                        }
                    }
                }

            }
        }
    }

    // ---- the deal search sheet, a window of its own over the panel
    DSOptional {
        value: root.model.dealPicker
        delegate: Item {
            id: searchHolder

            required property EntityPickerViewModel modelData

            Window {
                objectName: "copilot.dealSearch"
                transientParent: root.Window.window
                modality: Qt.WindowModal
                flags: Qt.Dialog
                width: 580
                height: 540
                visible: true
                title: qsTrId("mac.copilot.deal.search")
                onClosing: root.model.closeDealSearch()

                EntityPickerView {
                    anchors.fill: parent
                    model: searchHolder.modelData
                    onCloseRequested: root.model.closeDealSearch()
                }
            }
        }
    }
}
