import QtQuick
import DesignKit

// One of the tray window's sections as its column places it. Positioners
// drop a hidden item at once, so a section that goes away stays a moment:
// it fades and shrinks out, and the column closes up behind it, while the
// one that turns up grows in (the column's own transition). With reduced
// motion it just goes.
Item {
    id: root

    property bool shows: false
    default property alias content: body.data
    // 1 while it stands, down to 0 while it leaves.
    property real presence: root.shows ? 1 : 0
    readonly property bool leaving: leave.running

    visible: root.shows || root.leaving
    implicitHeight: body.implicitHeight * root.presence
    height: implicitHeight
    clip: root.leaving

    onShowsChanged: {
        leave.stop();
        if (root.shows || root.ViewAppearance.reduceMotion)
            root.presence = root.shows ? 1 : 0;
        else
            leave.start();
    }

    NumberAnimation {
        id: leave

        target: root
        property: "presence"
        from: 1
        to: 0
        duration: DS.motion.standard.duration
        easing: DS.motion.standard.easing
    }

    Column {
        id: body

        width: root.width
        opacity: root.presence
        scale: 0.98 + 0.02 * root.presence
        transformOrigin: Item.Top
    }
}
