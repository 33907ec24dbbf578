pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The trash: the meetings of this account in the trash, most recently
// trashed first, each with its date, length and the days left before the
// automatic purge, the marks of what deleting it would lose, and its restore
// and delete buttons.
LibrarySheet {
    id: root

    required property LibraryViewModel viewModel
    readonly property TrashSheetModel trash: root.viewModel.trash

    width: 640
    height: 520
    title: qsTrId("mac.trash.title")
    subtitle: root.trash.subtitle

    function follow() {
        if (root.viewModel.trashShown)
            root.open();
        else
            root.close();
    }

    Component.onCompleted: root.follow()
    onClosed: root.viewModel.trashShown = false

    Connections {
        target: root.viewModel

        function onSheetsChanged() {
            root.follow();
        }
    }

    EmptyHint {
        objectName: "trash.empty"
        visible: root.trash.isEmpty
        anchors.centerIn: parent
        width: parent.width - 32
        icon: "trash"
        text: qsTrId("mac.trash.empty")
    }

    Flickable {
        anchors.fill: parent
        visible: !root.trash.isEmpty
        contentHeight: rows.implicitHeight + 2 * Spacing.md
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rows

            x: Spacing.md
            y: Spacing.md
            width: parent.width - 2 * Spacing.md
            spacing: Spacing.xs

            Repeater {
                model: root.trash.rows

                Rectangle {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "trash.row." + row.index
                    width: rows.width
                    height: Math.max(texts.implicitHeight, 28) + 24
                    radius: CornerRadius.md
                    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.primary, 0.04))

                    Column {
                        id: texts

                        x: Spacing.sm
                        y: Spacing.sm
                        width: row.width - 24 - buttons.width - 8
                        spacing: 3

                        DSText {
                            objectName: row.objectName + ".title"
                            width: parent.width
                            text: row.modelData.title
                            elide: Text.ElideRight
                            font: DS.fonts.semibold14
                        }
                        DSText {
                            objectName: row.objectName + ".meta"
                            width: parent.width
                            elide: Text.ElideRight
                            text: [row.modelData.dateText, row.modelData.durationText, row.modelData.daysLeftText]
                                  .filter(part => part.length > 0).join(" \u00B7 ")
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                        Row {
                            visible: row.modelData.notDelivered || row.modelData.onlyLocal
                            spacing: Spacing.xs

                            Row {
                                objectName: row.objectName + ".notDelivered"
                                visible: row.modelData.notDelivered
                                spacing: Spacing.xxs

                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "icloud.slash"
                                    size: SymbolSize.xs
                                    color: ViewAppearance.palette.color(AppPalette.amberInk)
                                    Accessible.ignored: true
                                }
                                DSText {
                                    text: qsTrId("mac.trash.tag.notDelivered")
                                    font: DS.fonts.semibold13
                                    color: ViewAppearance.palette.color(AppPalette.amberInk)
                                }
                            }
                            Row {
                                objectName: row.objectName + ".onlyLocal"
                                visible: row.modelData.onlyLocal
                                spacing: Spacing.xxs

                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    symbol: "laptopcomputer"
                                    size: SymbolSize.xs
                                    color: ViewAppearance.palette.color(AppPalette.amberInk)
                                    Accessible.ignored: true
                                }
                                DSText {
                                    text: qsTrId("mac.trash.tag.onlyLocal")
                                    font: DS.fonts.semibold13
                                    color: ViewAppearance.palette.color(AppPalette.amberInk)
                                }
                            }
                        }
                    }

                    Row {
                        id: buttons

                        anchors.right: parent.right
                        anchors.rightMargin: Spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Spacing.xs

                        DSButton {
                            objectName: row.objectName + ".restore"
                            kind: DS.Primary
                            text: qsTrId("mac.trash.restore")
                            onClicked: root.trash.restore(row.modelData.id)
                        }
                        DSButton {
                            objectName: row.objectName + ".purge"
                            kind: DS.Secondary
                            text: qsTrId("mac.trash.purge")
                            onClicked: root.trash.purge(row.modelData.id)
                        }
                    }
                }
            }
        }
    }

    DeletionPromptAlert {
        objectName: "trash.prompt"
        dialogs: root.trash.dialogs
    }
    TrashNoticeAlert {
        objectName: "trash.notice"
        dialogs: root.trash.dialogs
    }
}
