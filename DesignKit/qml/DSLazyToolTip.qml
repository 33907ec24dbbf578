import QtQuick

// A control's help text (a DSToolTip) made the first time the pointer comes
// to the control and kept from then on: a window of many controls opens
// without a popup for each of them. Put it where the tip would be, in the
// control's content slot or filling the control (the tip is placed under
// its parent, this loader); `name` is the tip's objectName.
Loader {
    id: root

    property string text
    property bool hovering: false
    property string name

    function follow() {
        if (root.hovering && root.status === Loader.Null)
            root.setSource(Qt.resolvedUrl("DSToolTip.qml"), {
                objectName: root.name,
                text: Qt.binding(() => root.text),
                hovering: Qt.binding(() => root.hovering)
            });
    }

    onHoveringChanged: root.follow()
    Component.onCompleted: root.follow()
}
