import QtQuick
import QtQuick.Templates as T

// What a popup over a window does with the keys: closed, it gives them back
// to the control that had them when it opened, or, where that one went
// meanwhile (a row of a list that changed), to the nearest focus scope
// around it that gives them to one of its controls; where neither can take
// them, the popup's owner is told (lost). Qt would give them to the window
// itself, and Tab would start again from its first control.
QtObject {
    id: root

    required property T.Popup popup

    // What had the keys when the popup opened: the item and the nearest
    // scope around it. Each reads null once destroyed.
    property Item item: null
    property Item scope: null
    property bool shownBefore: false

    signal lost(int reason)

    readonly property Connections watcher: Connections {
        target: root.popup

        function onAboutToShow() {
            const parent = root.popup.parent;
            const window = parent ? parent.Window.window : null;
            const active = parent ? parent.Window.activeFocusItem : null;
            // The window itself holding them (after another popup closed) is no one holding them.
            const focused = window !== null && active !== window.contentItem ? active : null;
            root.item = focused;
            root.scope = null;
            for (let step = focused ? focused.parent : null; step !== null; step = step.parent) {
                if (step.activeFocus && step !== window.contentItem) {
                    root.scope = step;
                    break;
                }
            }
            root.shownBefore = focused instanceof T.Control && (focused as T.Control).visualFocus;
        }

        function onClosed() {
            const item = root.item;
            const scope = root.scope;
            const reason = root.shownBefore ? Qt.TabFocusReason : Qt.OtherFocusReason;
            root.item = null;
            root.scope = null;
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
            root.lost(reason);
        }
    }
}
