import QtQuick
import DesignKit

// A figure whose digits roll upwards when it changes, each digit in a cell
// of fixed width so that the figure keeps its width. Drawn in the view's
// foreground (set ViewAppearance.foreground for another colour). With
// reduce motion the digits change in place.
Item {
    id: root

    property string text
    property font font: DS.fonts.body

    implicitWidth: cells.width
    implicitHeight: metrics.height

    DigitRollModel {
        id: cells
        text: root.text
        font: root.font
    }
    FontMetrics {
        id: metrics
        font: root.font
    }

    Row {
        Repeater {
            model: cells

            Item {
                id: cell

                required property string character
                required property real cellWidth
                required property bool entering
                required property font font
                property string shown: character
                property string leaving
                property real progress: 1

                width: cellWidth
                height: shownText.implicitHeight
                clip: true

                function roll(from: string) {
                    cell.leaving = from;
                    if (cell.ViewAppearance.reduceMotion) {
                        cell.progress = 1;
                        return;
                    }
                    rolling.restart();
                }

                onCharacterChanged: {
                    const previous = cell.shown;
                    cell.shown = cell.character;
                    cell.roll(previous);
                }
                Component.onCompleted: {
                    if (cell.entering)
                        cell.roll("");
                }

                DSText {
                    width: cell.width
                    y: -cell.progress * cell.height
                    opacity: 1 - cell.progress
                    visible: cell.progress < 1
                    text: cell.leaving
                    font: cell.font
                    horizontalAlignment: Text.AlignHCenter
                }
                DSText {
                    id: shownText
                    width: cell.width
                    y: (1 - cell.progress) * cell.height
                    opacity: cell.progress
                    text: cell.shown
                    font: cell.font
                    horizontalAlignment: Text.AlignHCenter
                }
                NumberAnimation {
                    id: rolling
                    target: cell
                    property: "progress"
                    from: 0
                    to: 1
                    duration: DS.motion.spring.duration
                    easing: DS.motion.spring.easing
                }
            }
        }
    }
}
