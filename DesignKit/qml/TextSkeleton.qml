import QtQuick
import DesignKit

// Grey bars where text is still loading, one per line; the last one is
// short. Hidden from accessibility.
Item {
    id: root

    property int lines: 3
    property bool shimmering: false

    implicitWidth: DS.skeletonMetrics.lastBarMaxWidth
    implicitHeight: column.implicitHeight
    Accessible.ignored: true

    Column {
        id: column
        width: root.width
        spacing: DS.skeletonMetrics.spacing

        Repeater {
            model: DS.skeletonBarWidths(root.lines, root.width)

            RoundedShape {
                required property real modelData
                width: modelData
                height: DS.skeletonMetrics.barHeight
                capsule: true
                color: ViewAppearance.palette.color(AppPalette.quaternary)
            }
        }
    }

    Shimmer {
        objectName: root.objectName + ".shimmer"
        anchors.fill: parent
        active: root.shimmering
    }
}
