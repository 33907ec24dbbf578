import QtQuick
import QtQuick.Templates as T
import DesignKit

// A sheet over a window: a card of a fixed size with a header (a
// title, an explanation under it and the Done button, which Escape presses
// too), a divider and the sheet's own content filling the rest. Closed, it
// gives the keys back as KeysReturn says.
T.Popup {
    id: root

    // Closed, neither what had the keys nor the scope around it is still
    // there: the owner puts the keys where they belong, with `reason`.
    signal keysLost(int reason)

    readonly property KeysReturn keys: KeysReturn {
        popup: root
        onLost: reason => root.keysLost(reason)
    }

    property string title
    property string subtitle
    default property alias content: body.data
    // The top of the content, for pages that bring their own header.
    property bool showsHeader: true

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    padding: 0

    // Puts the keys on the Done button.
    function focusDone(reason: int) {
        done.forceActiveFocus(reason);
    }

    T.Overlay.modal: Rectangle {
        color: ViewAppearance.palette.color(AppPalette.scrim)
    }

    background: RoundedShape {
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.windowBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.popupBorder)
    }

    Item {
        id: header

        visible: root.showsHeader
        width: root.width
        height: visible ? Math.max(texts.implicitHeight, done.height) + 2 * Spacing.md : 0

        Column {
            id: texts

            x: Spacing.md
            y: Spacing.md
            width: root.width - 2 * Spacing.md - done.width - Spacing.sm
            spacing: Spacing.xxs

            DSText {
                objectName: root.objectName + ".title"
                width: parent.width
                text: root.title
                font: DS.fonts.title
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            DSText {
                objectName: root.objectName + ".subtitle"
                width: parent.width
                visible: text.length > 0
                text: root.subtitle
                wrapMode: Text.Wrap
                font: DS.fonts.callout
                color: ViewAppearance.palette.color(AppPalette.secondary)
            }
        }
        DSButton {
            id: done

            objectName: root.objectName + ".done"
            x: root.width - width - Spacing.md
            y: Spacing.md
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.done")
            onClicked: root.close()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: ViewAppearance.palette.color(AppPalette.divider)
        }
    }

    Item {
        id: body

        y: header.height
        width: root.width
        height: root.height - header.height
        clip: true
    }
}
