import QtQuick

// A view that is made the first time it is wanted and kept from then on:
// a window whose alerts and sheets are seldom shown opens without making
// them, and one that was shown can still run its closing transition. The
// file is loaded only then (`url`, resolved by the user, as
// `Qt.resolvedUrl("TrashSheet.qml")`), with `initialProperties` set as it
// is made.
Loader {
    property bool wanted: false
    property url url
    property var initialProperties: ({})

    function follow() {
        if (wanted && status === Loader.Null)
            setSource(url, initialProperties);
    }

    onWantedChanged: follow()
    Component.onCompleted: follow()
}
