import QtQuick

// Keeps what has the keyboard focus in view in a scrolling area: a control
// that Tab reaches above or below what shows scrolls in, by as little as
// brings it whole, with a margin for its focus ring.
QtObject {
    id: root

    required property Flickable flickable
    property real margin: 8
    readonly property Item focused: root.flickable.Window.activeFocusItem

    onFocusedChanged: {
        const item = root.focused;
        const area = root.flickable;
        const content = area.contentItem;
        let up = item;
        while (up && up !== content)
            up = up.parent;
        if (!up)
            return;
        const top = item.mapToItem(content, 0, 0).y - root.margin;
        const bottom = top + item.height + 2 * root.margin;
        const end = Math.max(0, area.contentHeight - area.height);
        if (top < area.contentY)
            area.contentY = Math.max(0, top);
        else if (bottom > area.contentY + area.height)
            area.contentY = Math.min(end, bottom - area.height);
    }
}
