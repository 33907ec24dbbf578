import QtQuick
import QtQuick.Templates as T
import DesignKit

// One stored meeting in the sidebar: its title (an inline field while it is
// renamed) over a line with the start time, the length, the delivery state
// and the marks of a recovered meeting and of a recording without system
// audio. The row only reports: a click (with the modifiers held), a double
// click, a right click, and the end of a rename (Return or leaving the field
// commits, Escape cancels). While renaming, clicks belong to the field.
// The first row of a date section carries the section's title above it.
Item {
    id: root

    required property string meetingID
    required property string title
    required property string timeText
    required property string minutesText
    required property string deliverySymbol
    required property string deliveryText
    required property bool deliveryFailed
    required property bool recovered
    required property bool microphoneOnly
    required property bool isSelected
    required property bool isRenaming

    signal clicked(int modifiers)
    signal renameRequested
    signal renameCommitted(string draft)
    signal renameCancelled
    signal contextMenuRequested(real x, real y)

    // Shown above the row when not empty.
    property string sectionTitle

    readonly property color ink: ViewAppearance.palette.color(AppPalette.nightInk)
    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.nightInkSecondary)

    implicitHeight: header.height + body.height
    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.selected: root.isSelected
    Accessible.onPressAction: {
        if (!root.isRenaming)
            root.clicked(0);
    }

    // Entering a rename copies the title into the field and gives it the keys.
    onIsRenamingChanged: {
        if (root.isRenaming) {
            field.text = root.title;
            field.forceActiveFocus();
            field.selectAll();
        }
    }

    Item {
        id: header

        width: root.width
        height: root.sectionTitle.length > 0 ? sectionLabel.implicitHeight + 12 : 0
        visible: root.sectionTitle.length > 0

        Eyebrow {
            id: sectionLabel

            objectName: root.objectName + ".section"
            x: 8
            y: 8
            text: root.sectionTitle
            tint: AppPalette.nightInkTertiary
        }
    }

    Item {
        id: body

        objectName: root.objectName + ".body"
        y: header.height
        width: root.width
        height: Math.max(46, texts.implicitHeight + 14)

        RoundedShape {
            objectName: root.objectName + ".selection"
            anchors.fill: parent
            radius: CornerRadius.sm
            visible: root.isSelected
            color: ViewAppearance.palette.color(AppPalette.nightSelection)
        }

        Hoverable {
            anchors.fill: parent
            cornerRadius: CornerRadius.sm
            tint: AppPalette.nightInk
        }

        MouseArea {
            objectName: root.objectName + ".area"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            enabled: !root.isRenaming
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    root.contextMenuRequested(mouse.x, body.y + mouse.y);
                else
                    root.clicked(mouse.modifiers);
            }
            onDoubleClicked: mouse => {
                if (mouse.button === Qt.LeftButton)
                    root.renameRequested();
            }
        }

        Column {
            id: texts

            x: 10
            y: 7
            width: root.width - 20
            spacing: 1

            DSText {
                objectName: root.objectName + ".title"
                width: parent.width
                visible: !root.isRenaming
                text: root.title
                elide: Text.ElideRight
                color: root.ink
                font: Qt.font({
                    family: DS.fonts.regular14.family,
                    pixelSize: DS.fonts.regular14.pixelSize,
                    weight: root.isSelected ? Font.DemiBold : Font.Medium
                })
            }

            T.TextField {
                id: field

                objectName: root.objectName + ".field"
                width: parent.width
                // The template has no size of its own: the text's height.
                implicitHeight: field.contentHeight
                visible: root.isRenaming
                padding: 0
                color: root.ink
                selectionColor: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.5))
                selectedTextColor: root.ink
                font: Qt.font({
                    family: DS.fonts.regular14.family,
                    pixelSize: DS.fonts.regular14.pixelSize,
                    weight: Font.DemiBold
                })
                onAccepted: root.renameCommitted(field.text)
                Keys.onEscapePressed: root.renameCancelled()
                // Leaving the field keeps what was typed.
                onActiveFocusChanged: {
                    if (!field.activeFocus && root.isRenaming)
                        root.renameCommitted(field.text);
                }

                background: Rectangle {
                    color: "transparent"
                    border.width: 1
                    border.color: ViewAppearance.palette.color(AppPalette.accent)
                    radius: 3
                    anchors.fill: parent
                    anchors.margins: -2
                }
            }

            Row {
                objectName: root.objectName + ".meta"
                spacing: 6

                DSText {
                    objectName: root.objectName + ".time"
                    text: root.timeText
                    color: root.secondaryInk
                }
                DSText {
                    text: "\u00B7"
                    opacity: 0.6
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                DSText {
                    objectName: root.objectName + ".minutes"
                    text: root.minutesText
                    color: root.secondaryInk
                }
                DSText {
                    text: "\u00B7"
                    opacity: 0.6
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                MeetingDeliveryStatusLabel {
                    objectName: root.objectName + ".delivery"
                    symbol: root.deliverySymbol
                    text: root.deliveryText
                    failed: root.deliveryFailed
                    ink: root.secondaryInk
                }
                DSText {
                    objectName: root.objectName + ".recoveredMark"
                    visible: root.recovered
                    text: "\u00B7"
                    opacity: 0.6
                    color: root.secondaryInk
                    Accessible.ignored: true
                }
                Symbol {
                    objectName: root.objectName + ".micOnly"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.microphoneOnly
                    symbol: "mic.slash"
                    size: 11
                    color: root.secondaryInk
                    Accessible.name: qsTrId("mac.common.onlyMic")

                    HoverHandler {
                        id: micHover
                    }
                    DSToolTip {
                        text: qsTrId("mac.notes.onlyMicShort")
                        hovering: micHover.hovered
                    }
                }
            }
        }
    }
}
