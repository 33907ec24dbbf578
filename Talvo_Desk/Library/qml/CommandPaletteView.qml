pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The command palette over the library window: a dimmed back layer (a click
// on it closes) and a 560-point card with one search field over the actions
// and the meetings. The arrows move the highlight, Return runs it, Escape
// closes. Its user shows and hides it.
Item {
    id: root

    required property CommandPaletteModel model

    objectName: "palette"

    // Each opening starts afresh: the lists read again, no query, the
    // keyboard in the field.
    function opened() {
        root.model.reopen();
        field.forceActiveFocus();
        fadeIn.start();
    }

    Component.onCompleted: {
        if (root.visible)
            root.opened();
    }
    onVisibleChanged: {
        if (root.visible)
            root.opened();
    }

    NumberAnimation {
        id: fadeIn

        target: root
        property: "opacity"
        from: 0
        to: 1
        duration: DS.motion.fast.duration
        easing: DS.motion.fast.easing
    }

    // Back layer.
    Rectangle {
        objectName: "palette.backdrop"
        anchors.fill: parent
        color: ViewAppearance.palette.color(AppPalette.scrim)
        Accessible.ignored: true

        // Takes every click and hover, so that nothing under the palette reacts.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: root.model.dismiss()
            onWheel: wheel => wheel.accepted = true
        }
    }

    // The card's material is translucent: the window's colour under it keeps
    // the library's rows from showing through the entries.
    RoundedShape {
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        radius: CornerRadius.lg
        color: ViewAppearance.palette.color(AppPalette.windowBackground)
    }

    CardSurface {
        id: card

        objectName: "palette.card"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 96
        width: 560
        cornerRadius: CornerRadius.lg
        padding: 0

        // A click on the card between its rows does not reach the back layer.
        MouseArea {
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: content

            width: card.availableWidth

            Item {
                id: searchRow

                width: content.width
                height: field.height + 28

                Symbol {
                    id: glass

                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: SymbolSize.lg
                    color: ViewAppearance.palette.color(AppPalette.secondary)
                    Accessible.ignored: true
                }
                T.TextField {
                    id: field

                    objectName: "palette.field"
                    anchors.left: glass.right
                    anchors.leftMargin: Spacing.xs
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    height: Math.max(field.contentHeight, 20)
                    padding: 0
                    focus: true
                    text: root.model.query
                    font: DS.fonts.headline
                    color: ViewAppearance.palette.color(AppPalette.primary)
                    placeholderText: qsTrId("mac.palette.prompt")
                    placeholderTextColor: ViewAppearance.palette.color(AppPalette.tertiary)
                    selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
                    selectedTextColor: ViewAppearance.palette.color(AppPalette.primary)
                    Accessible.name: qsTrId("mac.palette.prompt")
                    onTextEdited: root.model.query = field.text
                    Keys.onUpPressed: root.model.moveHighlight(-1)
                    Keys.onDownPressed: root.model.moveHighlight(1)
                    Keys.onReturnPressed: root.model.activateHighlighted()
                    Keys.onEnterPressed: root.model.activateHighlighted()
                    Keys.onEscapePressed: root.model.dismiss()

                    // The template draws no prompt of its own.
                    DSText {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: field.text.length === 0 && field.preeditText.length === 0
                        text: field.placeholderText
                        elide: Text.ElideRight
                        font: field.font
                        color: field.placeholderTextColor
                        Accessible.ignored: true
                    }
                }
            }

            Rectangle {
                width: content.width
                height: 1
                color: ViewAppearance.palette.color(AppPalette.hairline)
            }

            Flickable {
                id: results

                objectName: "palette.results"
                width: content.width
                height: Math.min(380, list.implicitHeight + 2 * Spacing.xs)
                contentWidth: width
                contentHeight: list.implicitHeight + 2 * Spacing.xs
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                // The highlighted row comes into view.
                function reveal(row: Item) {
                    const top = row.mapToItem(list, 0, 0).y + 8;
                    if (top < results.contentY)
                        results.contentY = top - 8;
                    else if (top + row.height > results.contentY + results.height)
                        results.contentY = top + row.height + 8 - results.height;
                }

                Column {
                    id: list

                    x: Spacing.xs
                    y: Spacing.xs
                    width: results.width - 2 * Spacing.xs
                    spacing: Spacing.tightGap

                    CommandPaletteSectionHeader {
                        visible: root.model.commandRows.length > 0
                        width: list.width
                        text: qsTrId("mac.palette.actions")
                    }
                    Repeater {
                        model: root.model.commandRows
                        delegate: CommandPaletteRow {
                            required property var modelData

                            objectName: "palette.command." + modelData.id
                            width: list.width
                            flatIndex: modelData.index
                            symbol: modelData.icon
                            title: modelData.title
                            shortcut: modelData.shortcut
                            destructive: modelData.isDestructive
                            highlighted: root.model.highlighted === modelData.index
                            onActivated: root.model.activate(modelData.index)
                            onPointerEntered: root.model.highlighted = modelData.index
                            onHighlightedChanged: {
                                if (highlighted)
                                    results.reveal(this);
                            }
                        }
                    }
                    CommandPaletteSectionHeader {
                        visible: root.model.meetingRows.length > 0
                        width: list.width
                        text: qsTrId("mac.palette.meetings")
                    }
                    Repeater {
                        model: root.model.meetingRows
                        delegate: CommandPaletteRow {
                            required property var modelData

                            objectName: "palette.meeting." + modelData.id
                            width: list.width
                            flatIndex: modelData.index
                            symbol: "waveform"
                            title: modelData.title
                            subtitle: modelData.subtitle
                            highlighted: root.model.highlighted === modelData.index
                            onActivated: root.model.activate(modelData.index)
                            onPointerEntered: root.model.highlighted = modelData.index
                            onHighlightedChanged: {
                                if (highlighted)
                                    results.reveal(this);
                            }
                        }
                    }
                    DSText {
                        objectName: "palette.empty"
                        visible: root.model.isEmpty
                        width: list.width
                        topPadding: Spacing.sm
                        bottomPadding: Spacing.sm
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTrId("mac.palette.empty")
                        font: DS.fonts.callout
                        color: ViewAppearance.palette.color(AppPalette.secondary)
                    }
                }
            }
        }
    }
}
