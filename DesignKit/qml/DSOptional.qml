import QtQuick

// An item that is there only while there is a value for it: the delegate,
// made for `value` (its `modelData`) while the value is neither null nor
// undefined, and destroyed when it is gone; a new value makes the item
// afresh. The condition goes into the one binding (`value: shown ? x : null`),
// so that the item never sees a value and a condition out of step. The item
// is a child of the column, row or layout around it, like any other of its
// children, so their spacing and its own `Layout.*` apply to it as written;
// a Loader would put an item of its own between them.
Repeater {
    property var value: null

    model: value === null || value === undefined ? [] : [value]
}
