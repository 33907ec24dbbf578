import QtQuick
import QtQuick.Templates as T
import DesignKit

// A sheet over a window: a card of a fixed size with a header (a
// title, an explanation under it and the Done button, which Escape presses
// too), a divider and the sheet's own content filling the rest. Closed, it
// gives the keys back to the control that had them when it opened, or,
// where that one went meanwhile (a row of a list that changed), to the
// nearest focus scope around it that gives them to one of its controls;
// where neither can take them, its owner is told (keysLost). Qt would
// give them to the window itself, and Tab would start again from its first
// control.
T.Popup {
    id: root

    // What had the keys when the sheet opened: the item and the nearest
    // scope around it. Each reads null once destroyed.
    property Item keysItem: null
    property Item keysScope: null
    property bool keysShownBefore: false

    // Closed, neither what had the keys nor the scope around it is still
    // there: the owner puts the keys where they belong, with `reason`.
    signal keysLost(int reason)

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

    onAboutToShow: {
        const window = root.parent ? root.parent.Window.window : null;
        const active = root.parent ? root.parent.Window.activeFocusItem : null;
        // The window itself holding them (after another popup closed) is no one holding them.
        const focused = window !== null && active !== window.contentItem ? active : null;
        root.keysItem = focused;
        root.keysScope = null;
        for (let step = focused ? focused.parent : null; step !== null; step = step.parent) {
            if (step.activeFocus && step !== window.contentItem) {
                root.keysScope = step;
                break;
            }
        }
        root.keysShownBefore = focused instanceof T.Control && (focused as T.Control).visualFocus;
    }
    Connections {
        target: root

        function onClosed() {
            const item = root.keysItem;
            const scope = root.keysScope;
            const reason = root.keysShownBefore ? Qt.TabFocusReason : Qt.OtherFocusReason;
            root.keysItem = null;
            root.keysScope = null;
            if (item !== null && item.visible && item.enabled) {
                item.forceActiveFocus(reason);
                return;
            }
            if (scope !== null && scope.visible && scope.enabled) {
                scope.forceActiveFocus(Qt.OtherFocusReason);
                // A scope that gives them to none of its controls (a page, a
                // loader whose control went) is no place for them.
                const now = scope.Window.activeFocusItem;
                if (now !== null && now.activeFocusOnTab)
                    return;
            }
            root.keysLost(reason);
        }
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
