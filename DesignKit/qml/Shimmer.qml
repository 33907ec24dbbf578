import QtQuick
import DesignKit

// A band of light that sweeps over a loading placeholder, again and again.
// Lay it over the placeholder (anchors.fill). With reduce motion, or while
// not active, it draws nothing and runs no animation.
Item {
    id: root

    property bool active: true
    readonly property bool shows: DS.shimmerShows(root.active, ViewAppearance.reduceMotion)
    property real phase: DS.shimmer.startPhase

    visible: root.shows
    clip: true

    Rectangle {
        objectName: root.objectName + ".band"
        x: DS.shimmerBandX(root.width, root.phase)
        width: DS.shimmerBandWidth(root.width)
        height: root.height
        // Over any colour, white at an opacity screens exactly as it blends,
        // so plain blending gives the screen-blended band.
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: root.ViewAppearance.palette.color(DS.shimmer.bandEdge)
            }
            GradientStop {
                position: 0.5
                color: root.ViewAppearance.palette.color(DS.shimmer.bandPeak)
            }
            GradientStop {
                position: 1
                color: root.ViewAppearance.palette.color(DS.shimmer.bandEdge)
            }
        }
    }

    NumberAnimation on phase {
        running: root.shows
        from: DS.shimmer.startPhase
        to: DS.shimmer.endPhase
        duration: DS.shimmer.sweepMs
        loops: Animation.Infinite
    }
}
