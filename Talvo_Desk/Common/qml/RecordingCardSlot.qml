pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// Where a window places the recording card: it grows in with the spring as
// the recording starts and shrinks away once the session is idle again
// (at once when the desktop asks for less motion). Empty without a card.
// The card is made the first time it shows and kept from then on, for its
// shrinking away and the next recording: most openings of a window come
// while nothing records, and making the card cost each of them a good
// share of its own.
Item {
    id: root

    property RecordingInProgressCardModel card: null
    readonly property bool shows: root.card !== null && root.card.isShown
    property bool made: false

    onShowsChanged: {
        if (root.shows)
            root.made = true;
    }
    Component.onCompleted: root.made = root.shows

    implicitHeight: root.shows ? holder.implicitHeight : 0
    height: implicitHeight
    visible: root.height > 0
    opacity: root.shows ? 1 : 0
    clip: true

    Behavior on height {
        enabled: !root.ViewAppearance.reduceMotion
        NumberAnimation {
            duration: DS.motion.spring.duration
            easing: DS.motion.spring.easing
        }
    }
    Behavior on opacity {
        enabled: !root.ViewAppearance.reduceMotion
        NumberAnimation {
            duration: DS.motion.spring.duration
            easing: DS.motion.spring.easing
        }
    }

    Column {
        id: holder

        width: root.width

        DSOptional {
            value: root.made ? root.card : null
            delegate: RecordingInProgressCard {
                required property RecordingInProgressCardModel modelData

                width: holder.width
                // Room for the shadow below the card.
                height: implicitHeight + 4
                model: modelData
            }
        }
    }
}
