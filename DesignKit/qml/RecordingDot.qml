import QtQuick
import DesignKit

// The red dot that marks a recording in progress.
RoundedShape {
    implicitWidth: DS.recordingDotDiameter
    implicitHeight: DS.recordingDotDiameter
    capsule: true
    color: ViewAppearance.palette.color(AppPalette.danger)
}
