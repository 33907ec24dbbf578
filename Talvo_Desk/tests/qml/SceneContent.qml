import QtQuick
import DesignKit
import TalvoDesk

// A view to put in a scene window: it fills the window, names itself and
// shows one of the app's own views, as the windows' real content does.
Item {
    id: root

    required property string label

    objectName: "scene.testContent"

    DSText {
        id: caption

        anchors.centerIn: parent
        text: root.label
        color: ViewAppearance.palette.color(AppPalette.secondary)
    }

    LiveWaveformView {
        objectName: "scene.testWaveform"
        anchors.top: caption.bottom
        anchors.topMargin: Spacing.sm
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160
        height: 24
        microphone: [0.2, 0.5, 0.8, 0.4, 0.6, 0.3, 0.7, 0.5]
        system: [0.3, 0.4, 0.2, 0.6, 0.5, 0.7, 0.3, 0.4]
    }
}
