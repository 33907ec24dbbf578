import QtQuick
import QtQuick.Templates as T
import DesignKit

// A modal alert over the whole window: an optional warning symbol (in red for
// a critical alert), the title, the message and a row of buttons (its
// content). Escape closes it, as its cancel button does; closed, it gives the
// keys back as KeysReturn says.
T.Popup {
    id: root

    property string title
    property string message
    property bool critical: false
    default property alias buttons: buttonRow.data

    readonly property KeysReturn keys: KeysReturn {
        popup: root
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: 420
    padding: 20
    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    T.Overlay.modal: Rectangle {
        color: ViewAppearance.palette.color(AppPalette.scrim)
    }

    background: RoundedShape {
        radius: CornerRadius.md
        color: ViewAppearance.palette.color(AppPalette.controlBackground)
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.popupBorder)
    }

    Column {
        id: column

        width: root.availableWidth
        spacing: Spacing.blockGap

        Symbol {
            objectName: root.objectName + ".symbol"
            visible: root.critical
            symbol: "exclamationmark.triangle.fill"
            size: SymbolSize.display
            color: ViewAppearance.palette.color(AppPalette.danger)
            Accessible.ignored: true
        }
        DSText {
            objectName: root.objectName + ".title"
            width: parent.width
            text: root.title
            wrapMode: Text.Wrap
            font: DS.fonts.headline
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: root.objectName + ".message"
            width: parent.width
            visible: text.length > 0
            text: root.message
            wrapMode: Text.Wrap
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        Item {
            width: parent.width
            height: Spacing.inlineGap
        }
        Row {
            id: buttonRow

            anchors.right: parent.right
            spacing: Spacing.xs
            layoutDirection: Qt.RightToLeft
        }
    }
}
