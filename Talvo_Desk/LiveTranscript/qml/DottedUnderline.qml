pragma ComponentBehavior: Bound
import QtQuick

// A dotted line under the last characters of a text, line by line: Qt
// Quick's text draws an underline only solid (any other style it leaves
// out). It lies in the text's own coordinates, so it goes inside the text
// item it underlines.
Item {
    id: root

    required property TextEdit target
    // How many positions at the end of the text it goes under.
    property int length: 0
    property color color

    // One stretch a line: where it starts, its baseline and its width.
    property var stretches: []

    readonly property int thickness: Math.max(1, Math.round(metrics.lineWidth))
    readonly property int period: 3 * root.thickness

    function measure() {
        const end = root.target.length;
        const found = [];
        let current = null;
        for (let position = Math.max(0, end - root.length); root.length > 0 && position <= end; ++position) {
            const box = root.target.positionToRectangle(position);
            if (current === null || Math.abs(box.y - current.top) > 0.5) {
                current = {x: Math.round(box.x), top: box.y, width: 0,
                           y: Math.round(box.y + metrics.ascent + Math.max(1, metrics.underlinePosition))};
                found.push(current);
            } else {
                // To the start of the line's last position: a line's trailing blank is not underlined.
                current.width = Math.round(box.x) - current.x;
            }
        }
        root.stretches = found.filter(stretch => stretch.width > 0);
    }

    // Once a change of the text and of its geometry are both in.
    function measureLater() {
        later.restart();
    }

    onLengthChanged: root.measureLater()
    Component.onCompleted: root.measureLater()

    Timer {
        id: later

        interval: 0
        onTriggered: root.measure()
    }
    FontMetrics {
        id: metrics

        font: root.target.font
    }
    Connections {
        target: root.target

        function onTextChanged() {
            root.measureLater();
        }
        function onContentSizeChanged() {
            root.measureLater();
        }
        function onWidthChanged() {
            root.measureLater();
        }
    }
    Repeater {
        model: root.stretches

        Item {
            id: stretch

            required property var modelData
            required property int index

            objectName: root.objectName + "." + stretch.index
            x: stretch.modelData.x
            y: stretch.modelData.y
            width: stretch.modelData.width
            height: root.thickness

            Repeater {
                model: Math.floor(stretch.width / root.period) + 1

                Rectangle {
                    required property int index

                    x: index * root.period
                    width: root.thickness
                    height: root.thickness
                    color: root.color
                }
            }
        }
    }
}
