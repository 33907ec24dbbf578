import QtQuick
import DesignKit
import TalvoDesk

// The deal sheet: the header with its chips and next action, the brief (in a
// call) or the status summary (beside a stored meeting), the stakeholders,
// the recent interactions, the latest transcript and, after a failed load,
// the warning with its retry. Every condition comes from the view model; the
// brief's lines are escaped runs, shown as styled text.
Item {
    id: root

    required property DealSheetViewModel model

    implicitHeight: column.height

    // A chip of the header: prominent (the stage) or neutral.
    component SheetChip: RoundedShape {
        id: chip

        property string text
        property bool prominent: false

        width: chipText.implicitWidth + 2 * Spacing.xs
        height: Math.max(20, chipText.implicitHeight + 2 * Spacing.tightGap)
        capsule: true
        color: ViewAppearance.palette.color(chip.prominent ? AppPalette.accentTint : AppPalette.hoverFill)

        DSText {
            id: chipText

            objectName: chip.objectName + ".text"
            anchors.centerIn: parent
            text: chip.text
            font: DS.fonts.captionStrong
            color: ViewAppearance.palette.color(chip.prominent ? AppPalette.accentDeep : AppPalette.secondary)
        }
    }

    // A text button in the deep accent with a symbol before its label, or
    // the small progress indicator in its place while `busy`.
    component SheetLink: PressableButton {
        id: link

        property string symbol
        property string label
        property bool prominent: true
        property bool busy: false

        implicitWidth: linkRow.implicitWidth
        implicitHeight: Math.max(ButtonHeight.compact, linkRow.implicitHeight)
        opacity: link.enabled ? 1 : 0.5
        Accessible.name: link.label

        Row {
            id: linkRow

            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.xxs

            Symbol {
                objectName: link.objectName + ".symbol"
                anchors.verticalCenter: parent.verticalCenter
                visible: !link.busy
                symbol: link.symbol
                size: SymbolSize.xs
                color: ViewAppearance.palette.color(link.prominent ? AppPalette.accentDeep : AppPalette.secondary)
            }
            MenuBarBusyDots {
                objectName: link.objectName + ".spinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: link.busy
                dotColor: ViewAppearance.palette.color(link.prominent ? AppPalette.accentDeep : AppPalette.secondary)
            }
            DSText {
                anchors.verticalCenter: parent.verticalCenter
                text: link.label
                font: DS.fonts.body
                color: ViewAppearance.palette.color(link.prominent ? AppPalette.accentDeep : AppPalette.secondary)
            }
        }
    }

    // Styled runs of the brief: escaped by the view model, never markup of the service.
    component RunsText: Text {
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font: DS.fonts.body
        color: ViewAppearance.palette.color(AppPalette.primary)
    }

    EmptyHint {
        objectName: "dealSheet.noDeal"
        width: root.width
        visible: !root.model.hasDeal
        icon: "briefcase"
        text: qsTrId("mac.copilot.sheet.noDeal")
    }

    Column {
        id: column

        width: root.width
        visible: root.model.hasDeal
        spacing: Spacing.sm

        // ---- header
        Column {
            width: column.width
            spacing: Spacing.inlineGap
            Accessible.role: Accessible.Grouping

            Item {
                width: column.width
                height: Math.max(titleColumn.height, openDeal.height)

                Column {
                    id: titleColumn

                    width: parent.width - openDeal.width - Spacing.xs
                    spacing: Spacing.tightGap

                    DSText {
                        objectName: "dealSheet.title"
                        width: parent.width
                        text: root.model.title
                        font: DS.fonts.calloutStrong
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    DSText {
                        objectName: "dealSheet.subtitle"
                        width: parent.width
                        visible: root.model.subtitle.length > 0
                        text: root.model.subtitle
                        elide: Text.ElideRight
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
                SheetLink {
                    id: openDeal

                    objectName: "dealSheet.openDeal"
                    anchors.right: parent.right
                    implicitHeight: ButtonHeight.hitArea
                    symbol: "arrow.up.right"
                    label: qsTrId("mac.detail.openInCrm")
                    onClicked: root.model.openDeal()
                }
            }
            Row {
                objectName: "dealSheet.chips"
                visible: root.model.hasOverview
                spacing: Spacing.xs

                SheetChip {
                    objectName: "dealSheet.stage"
                    prominent: true
                    text: root.model.stageChip
                }
                SheetChip {
                    objectName: "dealSheet.value"
                    visible: root.model.valueChip.length > 0
                    text: root.model.valueChip
                }
                SheetChip {
                    objectName: "dealSheet.health"
                    visible: root.model.healthChip.length > 0
                    text: root.model.healthChip
                }
            }
            Column {
                width: column.width
                visible: root.model.nextAction.length > 0
                spacing: 1

                DSText {
                    text: qsTrId("mac.copilot.sheet.nextAction")
                    font: DS.fonts.captionStrong
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    objectName: "dealSheet.nextAction"
                    width: column.width
                    text: root.model.nextAction
                    wrapMode: Text.Wrap
                }
            }
            TextSkeleton {
                objectName: "dealSheet.headerSkeleton"
                width: column.width
                visible: root.model.showsHeaderSkeleton
                lines: 2
                shimmering: true
                Accessible.name: qsTrId("mac.copilot.sheet.loading")
            }
        }

        // ---- brief (in a call)
        CardSurface {
            objectName: "dealSheet.brief"
            width: column.width
            visible: root.model.isLive
            padding: Spacing.sm
            cornerRadius: CornerRadius.md

            Column {
                width: parent.width
                spacing: Spacing.inlineGap

                Item {
                    width: parent.width
                    height: regenerate.height

                    Eyebrow {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("mac.copilot.sheet.brief")
                        tint: AppPalette.accent
                    }
                    SheetLink {
                        id: regenerate

                        objectName: "dealSheet.regenerate"
                        anchors.right: parent.right
                        implicitHeight: ButtonHeight.hitArea
                        enabled: root.model.canRegenerateBrief
                        prominent: root.model.regenerateProminent
                        busy: root.model.isRegeneratingBrief
                        symbol: "arrow.clockwise"
                        label: qsTrId("mac.copilot.sheet.brief.regenerate")
                        onClicked: root.model.regenerateBrief()

                        HoverHandler {
                            id: regeneratePointer
                        }
                        DSToolTip {
                            objectName: "dealSheet.regenerateHelp"
                            text: root.model.regenerateHelp
                            hovering: regeneratePointer.hovered
                        }
                    }
                }
                DSText {
                    objectName: "dealSheet.briefGenerated"
                    width: parent.width
                    visible: root.model.hasBrief && text.length > 0
                    text: root.model.briefGeneratedLine
                    font: DS.fonts.caption
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                Repeater {
                    model: root.model.briefLines

                    delegate: Item {
                        id: briefLine

                        required property var modelData
                        required property int index

                        width: parent.width
                        height: lineText.implicitHeight + (briefLine.modelData.kind === "heading" ? Spacing.xxs : 0)

                        Symbol {
                            visible: briefLine.modelData.kind === "bullet"
                            y: 6
                            symbol: "circle.fill"
                            size: DS.bulletLabelMetrics.bulletSize
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                        RunsText {
                            id: lineText

                            objectName: "dealSheet.briefLine." + briefLine.index
                            x: briefLine.modelData.kind === "bullet" ? Spacing.sm : 0
                            y: briefLine.modelData.kind === "heading" ? Spacing.xxs : 0
                            width: briefLine.width - x
                            text: briefLine.modelData.text
                            font: briefLine.modelData.kind === "heading" ? DS.fonts.bodyStrong : DS.fonts.body
                        }
                    }
                }
                TextSkeleton {
                    width: parent.width
                    visible: root.model.showsBriefSkeleton
                    lines: 3
                    shimmering: true
                    Accessible.name: qsTrId("mac.copilot.sheet.brief.generating")
                }
                DSText {
                    objectName: "dealSheet.briefNone"
                    width: parent.width
                    visible: !root.model.hasBrief && !root.model.showsBriefSkeleton
                    text: qsTrId("mac.copilot.sheet.brief.none")
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
                DSText {
                    objectName: "dealSheet.briefFloor"
                    width: parent.width
                    visible: text.length > 0
                    text: root.model.briefFloorLine
                    font: DS.fonts.caption
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
        }

        // ---- status summary (beside a stored meeting)
        CardSurface {
            objectName: "dealSheet.statusSummary"
            width: column.width
            visible: root.model.hasStatusSummary
            padding: Spacing.sm
            cornerRadius: CornerRadius.md

            Column {
                width: parent.width
                spacing: Spacing.inlineGap

                Eyebrow {
                    text: qsTrId("mac.copilot.sheet.statusSummary")
                    tint: AppPalette.accent
                }
                SelectableText {
                    width: parent.width
                    visible: root.model.statusHeadline.length > 0
                    text: root.model.statusHeadline
                    font: DS.fonts.bodyStrong
                }
                Repeater {
                    model: root.model.statusRecap

                    delegate: Item {
                        id: recapLine

                        required property string modelData

                        width: parent.width
                        height: recapText.implicitHeight

                        Symbol {
                            y: 6
                            symbol: "circle.fill"
                            size: DS.bulletLabelMetrics.bulletSize
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                        RunsText {
                            id: recapText

                            x: Spacing.sm
                            width: recapLine.width - Spacing.sm
                            text: recapLine.modelData
                        }
                    }
                }
            }
        }

        // ---- stakeholders
        CardSurface {
            objectName: "dealSheet.stakeholders"
            width: column.width
            visible: root.model.stakeholders.length > 0
            padding: Spacing.sm
            cornerRadius: CornerRadius.md

            Column {
                width: parent.width
                spacing: Spacing.xs

                Eyebrow {
                    text: qsTrId("mac.copilot.sheet.stakeholders")
                    tint: AppPalette.accent
                }
                Repeater {
                    model: root.model.stakeholders

                    delegate: Row {
                        id: person

                        required property var modelData
                        required property int index

                        objectName: "dealSheet.stakeholder." + person.index
                        width: parent.width
                        spacing: Spacing.xs
                        Accessible.name: person.modelData.name
                        Accessible.description: person.modelData.inCall ? qsTrId("mac.copilot.sheet.inCall") : ""

                        RoundedShape {
                            width: AvatarSize.regular
                            height: AvatarSize.regular
                            capsule: true
                            color: ViewAppearance.palette.color(AppPalette.activeFill)

                            DSText {
                                anchors.centerIn: parent
                                text: person.modelData.initials
                                font: DS.fonts.captionStrong
                                color: ViewAppearance.palette.color(AppPalette.accentDeep)
                            }
                        }
                        Column {
                            width: person.width - AvatarSize.regular - Spacing.xs
                            spacing: Spacing.tightGap

                            Flow {
                                width: parent.width
                                spacing: Spacing.inlineGap

                                DSText {
                                    text: person.modelData.name
                                    font: DS.fonts.bodyStrong
                                    elide: Text.ElideRight
                                }
                                RoundedShape {
                                    objectName: "dealSheet.stakeholder." + person.index + ".role"
                                    visible: person.modelData.role.length > 0
                                    width: roleRow.implicitWidth + 2 * Spacing.inlineGap
                                    height: 18
                                    capsule: true
                                    color: "transparent"
                                    borderWidth: 1
                                    borderColor: ViewAppearance.palette.color(AppPalette.accentOutline)
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: person.modelData.roleWord

                                    Row {
                                        id: roleRow

                                        anchors.centerIn: parent
                                        spacing: 3

                                        Symbol {
                                            objectName: "dealSheet.stakeholder." + person.index + ".roleSymbol"
                                            anchors.verticalCenter: parent.verticalCenter
                                            symbol: person.modelData.roleSymbol
                                            size: SymbolSize.xxs
                                            color: ViewAppearance.palette.color(AppPalette.accentDeep)
                                            Accessible.ignored: true
                                        }
                                        DSText {
                                            objectName: "dealSheet.stakeholder." + person.index + ".roleWord"
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: person.modelData.roleWord
                                            font: DS.fonts.captionStrong
                                            color: ViewAppearance.palette.color(AppPalette.accentDeep)
                                        }
                                    }
                                }
                                Row {
                                    objectName: "dealSheet.stakeholder." + person.index + ".inCall"
                                    visible: person.modelData.inCall
                                    spacing: 3

                                    RoundedShape {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 6
                                        height: 6
                                        capsule: true
                                        color: ViewAppearance.palette.color(AppPalette.success)
                                    }
                                    DSText {
                                        text: qsTrId("mac.copilot.sheet.inCall")
                                        font: DS.fonts.captionStrong
                                        color: ViewAppearance.palette.color(AppPalette.successInk)
                                    }
                                }
                            }
                            DSText {
                                width: parent.width
                                visible: person.modelData.contactRole.length > 0
                                text: person.modelData.contactRole
                                font: DS.fonts.caption
                                elide: Text.ElideRight
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                            }
                            DSText {
                                width: parent.width
                                visible: person.modelData.notes.length > 0
                                text: person.modelData.notes
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                            }
                        }
                    }
                }
            }
        }

        // ---- interactions
        CardSurface {
            objectName: "dealSheet.interactions"
            width: column.width
            visible: root.model.interactions.length > 0
            padding: Spacing.sm
            cornerRadius: CornerRadius.md

            Column {
                width: parent.width
                spacing: Spacing.xs

                Eyebrow {
                    text: qsTrId("mac.copilot.sheet.interactions")
                    tint: AppPalette.accent
                }
                Repeater {
                    model: root.model.interactions

                    delegate: Row {
                        id: interaction

                        required property var modelData
                        required property int index

                        objectName: "dealSheet.interaction." + interaction.index
                        width: parent.width
                        spacing: Spacing.xs

                        Symbol {
                            y: 2
                            width: SymbolSize.xl
                            symbol: interaction.modelData.icon
                            size: SymbolSize.xs
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                        Column {
                            width: interaction.width - SymbolSize.xl - Spacing.xs
                            spacing: 1

                            DSText {
                                objectName: "dealSheet.interaction." + interaction.index + ".caption"
                                width: parent.width
                                text: interaction.modelData.caption
                                font: DS.fonts.captionStrong
                                elide: Text.ElideRight
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                            }
                            DSText {
                                width: parent.width
                                visible: interaction.modelData.body.length > 0
                                text: interaction.modelData.body
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
        DSText {
            objectName: "dealSheet.noInteractions"
            width: column.width
            visible: root.model.showsNoInteractions
            text: qsTrId("mac.copilot.sheet.noInteractions")
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }

        // ---- latest transcript
        CardSurface {
            objectName: "dealSheet.transcript"
            width: column.width
            visible: root.model.hasTranscript
            padding: Spacing.sm
            cornerRadius: CornerRadius.md

            Column {
                width: parent.width
                spacing: Spacing.inlineGap

                Item {
                    width: parent.width
                    height: Math.max(openTranscript.height, transcriptEyebrow.height)

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Spacing.xs

                        Eyebrow {
                            id: transcriptEyebrow

                            text: qsTrId("mac.copilot.sheet.transcript")
                            tint: AppPalette.accent
                        }
                        DSText {
                            visible: root.model.transcriptDate.length > 0
                            text: root.model.transcriptDate
                            font: DS.fonts.caption
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                    SheetLink {
                        id: openTranscript

                        objectName: "dealSheet.openTranscript"
                        anchors.right: parent.right
                        visible: root.model.canOpenTranscript
                        symbol: "arrow.up.right"
                        label: qsTrId("mac.copilot.sheet.open")
                        onClicked: root.model.openTranscript()
                    }
                }
                DSText {
                    width: parent.width
                    visible: root.model.transcriptTitle.length > 0
                    text: root.model.transcriptTitle
                    font: DS.fonts.bodyStrong
                    elide: Text.ElideRight
                }
                DSText {
                    width: parent.width
                    visible: root.model.transcriptSummary.length > 0
                    text: root.model.transcriptSummary
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                }
            }
        }

        // ---- error
        Callout {
            objectName: "dealSheet.error"
            width: column.width
            visible: root.model.errorText.length > 0
            tone: DS.Warning
            text: root.model.errorText
        }
        SheetLink {
            objectName: "dealSheet.retry"
            visible: root.model.errorText.length > 0
            implicitHeight: ButtonHeight.hitArea
            enabled: root.model.canRetry
            symbol: "arrow.clockwise"
            label: qsTrId("mac.copilot.action.retry")
            onClicked: root.model.retry()
        }
    }
}
