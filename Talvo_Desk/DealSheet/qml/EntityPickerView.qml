pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The CRM picker, 580 by 580 points of a modal sheet: the header with the
// search field, the results (placeholder while searching, the error, the
// hits or a hint) and the footer with the remove-link and close buttons.
// What a hit does and what each state shows is the view model's; Return
// closes the sheet.
Rectangle {
    id: root

    required property EntityPickerViewModel model
    // Closes the sheet; the host sets what that means.
    signal closeRequested

    implicitWidth: 580
    implicitHeight: 540
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Keys.onReturnPressed: root.closeRequested()
    Keys.onEnterPressed: root.closeRequested()

    Connections {
        target: root.model
        function onDismissRequested() {
            root.closeRequested();
        }
    }

    // A kind's tile: its symbol in its colour on a faint square of it.
    component EntityTile: RoundedShape {
        id: tile

        property string type
        property string symbol
        property real side: 32

        width: tile.side
        height: tile.side
        radius: CornerRadius.sm
        color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.entityColor(tile.type), 0.15))
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.entityColor(tile.type), 0.18))
        Accessible.ignored: true

        Symbol {
            anchors.centerIn: parent
            symbol: tile.symbol
            size: SymbolSize.md
            color: ViewAppearance.palette.color(AppPalette.entityColor(tile.type))
        }
    }

    Rectangle {
        id: header

        width: root.width
        height: headerColumn.height + 2 * Spacing.md
        color: ViewAppearance.palette.color(AppPalette.underPageBackground)

        Column {
            id: headerColumn

            x: Spacing.md
            y: Spacing.md
            width: header.width - 2 * Spacing.md
            spacing: Spacing.xs

            Eyebrow {
                text: qsTrId("mac.picker.title")
                tint: AppPalette.accent
            }
            DSText {
                objectName: "picker.title"
                width: parent.width
                text: root.model.title
                font: DS.fonts.title
                wrapMode: Text.Wrap
            }
            DSText {
                objectName: "picker.subtitle"
                width: parent.width
                text: root.model.subtitle
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
            Item {
                width: parent.width
                height: Spacing.xxs
            }
            Rectangle {
                width: parent.width
                height: field.height + 2 * Spacing.blockGap
                radius: CornerRadius.lg
                color: ViewAppearance.palette.color(AppPalette.controlBackground)
                border.width: field.activeFocus ? 1.5 : 1
                border.color: ViewAppearance.palette.color(field.activeFocus ? AppPalette.inputFocusRing
                                                                             : AppPalette.inputBorder)

                Behavior on border.width {
                    NumberAnimation {
                        duration: DS.motion.standard.duration
                        easing: DS.motion.standard.easing
                    }
                }

                Symbol {
                    id: glass

                    x: Spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: SymbolSize.md
                    color: ViewAppearance.palette.color(field.activeFocus ? AppPalette.accent : AppPalette.secondary)
                    Accessible.ignored: true
                }
                T.TextField {
                    id: field

                    objectName: "picker.search"
                    anchors.left: glass.right
                    anchors.leftMargin: Spacing.xs
                    anchors.right: parent.right
                    anchors.rightMargin: Spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    height: Math.max(field.contentHeight, 18)
                    padding: 0
                    focus: true
                    text: root.model.query
                    color: ViewAppearance.palette.color(AppPalette.primary)
                    placeholderText: qsTrId("mac.picker.searchPlaceholder")
                    placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
                    selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
                    selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)
                    font: DS.fonts.callout
                    Accessible.name: qsTrId("mac.picker.searchPlaceholder")
                    onTextEdited: root.model.query = field.text
                    Keys.onReturnPressed: root.closeRequested()
                }
                // The template draws no prompt of its own.
                DSText {
                    anchors.left: field.left
                    anchors.right: field.right
                    anchors.verticalCenter: field.verticalCenter
                    visible: field.text.length === 0 && field.preeditText.length === 0
                    text: field.placeholderText
                    elide: Text.ElideRight
                    font: field.font
                    color: field.placeholderTextColor
                    Accessible.ignored: true
                }
            }
        }
    }
    Rectangle {
        id: topRule

        anchors.top: header.bottom
        width: root.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.hairline)
    }

    Item {
        id: results

        objectName: "picker.results"
        anchors.top: topRule.bottom
        anchors.bottom: bottomRule.top
        width: root.width
        clip: true

        Column {
            id: placeholder

            objectName: "picker.placeholder"
            x: Spacing.md
            y: Spacing.md
            width: results.width - 2 * Spacing.md
            visible: root.model.resultState === "searching"
            spacing: Spacing.md
            Accessible.ignored: true

            Repeater {
                model: 4

                delegate: Row {
                    // The column's width, not the parent's: a closing sheet takes its rows out first.
                    width: placeholder.width
                    spacing: Spacing.sm

                    RoundedShape {
                        width: 32
                        height: 32
                        radius: CornerRadius.sm
                        color: ViewAppearance.palette.color(AppPalette.quaternary)
                    }
                    TextSkeleton {
                        width: parent.width - 32 - Spacing.sm
                        lines: 2
                        shimmering: true
                    }
                }
            }
        }
        Callout {
            objectName: "picker.error"
            x: Spacing.md
            y: Spacing.md
            width: results.width - 2 * Spacing.md
            visible: root.model.resultState === "error"
            tone: DS.Error
            text: root.model.errorMessage
        }
        ListView {
            id: list

            objectName: "picker.list"
            anchors.fill: parent
            anchors.topMargin: Spacing.xxs
            anchors.bottomMargin: Spacing.xxs
            visible: root.model.resultState === "hits"
            model: root.model.hits
            spacing: 0

            delegate: PressableButton {
                id: hitRow

                required property var modelData
                required property int index

                objectName: "picker.hit." + hitRow.index
                width: list.width - 2 * Spacing.sm
                x: Spacing.sm
                topPadding: Spacing.xxs
                bottomPadding: Spacing.xxs
                Accessible.name: hitRow.modelData.label
                onClicked: root.model.link(hitRow.index)

                Item {
                    width: hitRow.availableWidth
                    implicitHeight: Math.max(hitTile.height, hitTexts.height) + 2 * Spacing.xs

                    EntityTile {
                        id: hitTile

                        x: Spacing.xs
                        y: Spacing.xs
                        type: hitRow.modelData.type
                        symbol: hitRow.modelData.symbol
                    }
                    Column {
                        id: hitTexts

                        x: hitTile.x + hitTile.width + Spacing.sm
                        y: Spacing.xs
                        width: parent.width - hitTexts.x - Spacing.xs - kindCapsule.width - Spacing.xs
                        spacing: Spacing.xxs

                        DSText {
                            objectName: "picker.hit." + hitRow.index + ".label"
                            width: parent.width
                            text: hitRow.modelData.label
                            font: DS.fonts.headline
                            wrapMode: Text.Wrap
                        }
                        DSText {
                            width: parent.width
                            visible: hitRow.modelData.snippet.length > 0
                            text: hitRow.modelData.snippet
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                    StatusCapsule {
                        id: kindCapsule

                        anchors.right: parent.right
                        anchors.rightMargin: Spacing.xs
                        anchors.verticalCenter: parent.verticalCenter
                        text: hitRow.modelData.kindLabel
                        tint: AppPalette.entityColor(hitRow.modelData.type)
                    }
                }
            }
        }
        EmptyHint {
            objectName: "picker.empty"
            anchors.verticalCenter: parent.verticalCenter
            width: results.width
            visible: root.model.resultState === "empty"
            icon: "magnifyingglass"
            text: root.model.emptyText
        }
    }

    Rectangle {
        id: bottomRule

        anchors.bottom: footer.top
        width: root.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.hairline)
    }
    Rectangle {
        id: footer

        anchors.bottom: root.bottom
        width: root.width
        height: closeButton.height + 2 * Spacing.md
        color: ViewAppearance.palette.color(AppPalette.underPageBackground)

        DSButton {
            objectName: "picker.removeLink"
            x: Spacing.md
            anchors.verticalCenter: parent.verticalCenter
            visible: root.model.hasLink
            kind: DS.Destructive
            text: qsTrId("mac.picker.removeLink")
            onClicked: root.model.unlink()
        }
        DSButton {
            id: closeButton

            objectName: "picker.close"
            anchors.right: parent.right
            anchors.rightMargin: Spacing.md
            anchors.verticalCenter: parent.verticalCenter
            kind: DS.Primary
            text: qsTrId("mac.common.close")
            onClicked: root.closeRequested()
        }
    }
}
