pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The recordings launch recovery held back: each with its date, size and
// whether it had been archived, and its import button; all at once from the
// header when there are two or more. The last failed import stays above the
// list until one succeeds. It stands while the notices say so; Done and
// Escape close it.
DSSheet {
    id: root

    required property RecoveryNoticesModel notices
    required property HeldRecordingsSheetModel model
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    width: 600
    height: 480
    showsHeader: false

    function follow() {
        if (root.notices.showsHeldSheet)
            root.open();
        else
            root.close();
    }

    Component.onCompleted: root.follow()
    onOpened: root.model.appeared()
    onClosed: root.model.dismiss()

    Connections {
        target: root.notices

        function onChanged() {
            root.follow();
        }
    }

    Item {
        id: header

        width: root.width
        height: Math.max(texts.implicitHeight, done.height) + 2 * Spacing.md

        Column {
            id: texts

            x: Spacing.md
            y: Spacing.md
            width: root.width - 2 * Spacing.md - done.width - Spacing.sm
                   - (importAll.visible ? importAll.width + Spacing.sm : 0)
            spacing: Spacing.xxs

            DSText {
                objectName: "held.title"
                width: parent.width
                text: qsTrId("mac.recovery.held.title")
                font: DS.fonts.largeTitle
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            DSText {
                width: parent.width
                text: qsTrId("mac.recovery.held.subtitle")
                font: DS.fonts.callout
                color: root.secondaryInk
                wrapMode: Text.Wrap
            }
        }
        DSButton {
            id: importAll

            objectName: "held.importAll"
            x: done.x - width - Spacing.sm
            y: Spacing.md
            visible: root.model.showsImportAll
            kind: DS.Primary
            minimumHeight: ButtonHeight.regular
            text: root.model.importAllText
            onClicked: root.model.recoverAll()
        }
        DSButton {
            id: done

            objectName: "held.done"
            x: root.width - width - Spacing.md
            y: Spacing.md
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.done")
            onClicked: root.close()
        }
    }

    Callout {
        id: failure

        objectName: "held.failure"
        x: Spacing.md
        y: header.height
        width: root.width - 2 * Spacing.md
        visible: root.model.failure.length > 0
        tone: DS.Error
        text: root.model.failure
    }

    Rectangle {
        id: divider

        y: header.height + (failure.visible ? failure.height + Spacing.sm : 0)
        width: root.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.divider)
    }

    EmptyHint {
        objectName: "held.empty"
        visible: root.model.isEmpty
        y: divider.y + 1
        width: root.width
        height: root.height - y
        icon: "tray"
        text: qsTrId("mac.recovery.held.empty")
    }

    Flickable {
        id: scroller

        objectName: "held.list"
        visible: !root.model.isEmpty
        y: divider.y + 1
        width: root.width
        height: root.height - y
        contentHeight: rows.implicitHeight + 2 * Spacing.md
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rows

            x: Spacing.md
            y: Spacing.md
            width: scroller.width - 2 * Spacing.md
            spacing: Spacing.xs

            Repeater {
                model: root.model.rows

                Rectangle {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "held.row." + row.index
                    width: rows.width
                    height: Math.max(rowTexts.implicitHeight, importButton.height) + 2 * Spacing.sm
                    radius: CornerRadius.md
                    color: ViewAppearance.palette.color(AppPalette.cardFill)
                    Accessible.role: Accessible.Grouping
                    Accessible.name: row.modelData.dateText

                    Column {
                        id: rowTexts

                        x: Spacing.sm
                        y: Spacing.sm
                        width: row.width - 2 * Spacing.sm - importButton.width - Spacing.sm
                        spacing: 3

                        DSText {
                            objectName: "held.row." + row.index + ".date"
                            width: parent.width
                            text: row.modelData.dateText
                            font: DS.fonts.calloutStrong
                        }
                        DSText {
                            width: parent.width
                            text: row.modelData.sizeText
                            font: DS.fonts.body
                            color: root.secondaryInk
                        }
                        Row {
                            visible: row.modelData.wasArchived
                            width: parent.width
                            spacing: Spacing.xxs

                            Symbol {
                                symbol: "icloud.and.arrow.up"
                                size: SymbolSize.sm
                                color: ViewAppearance.palette.color(AppPalette.warningInk)
                                Accessible.ignored: true
                            }
                            DSText {
                                objectName: "held.row." + row.index + ".archived"
                                width: parent.width - SymbolSize.sm - parent.spacing
                                text: qsTrId("mac.recovery.held.wasArchived")
                                font: DS.fonts.body
                                color: ViewAppearance.palette.color(AppPalette.warningInk)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    DSButton {
                        id: importButton

                        objectName: "held.row." + row.index + ".import"
                        x: row.width - width - Spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        kind: DS.Secondary
                        minimumHeight: ButtonHeight.compact
                        text: qsTrId("mac.recovery.held.import")
                        onClicked: root.model.recover(row.modelData.id)
                    }
                }
            }
        }
    }
}
