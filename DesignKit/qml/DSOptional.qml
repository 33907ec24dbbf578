import QtQuick

// An item that is there only while it is wanted: the delegate, made for
// `value` (its `modelData`) while `active` holds, by default while there
// is a value, and destroyed when it no longer holds. A new value makes the
// item afresh. The item is a child of the column, row or layout around it,
// like any other of its children, so their spacing and its own `Layout.*`
// apply to it as written; a Loader would put an item of its own between them.
Repeater {
    property var value
    property bool active: !!value

    model: active ? [value] : []
}
