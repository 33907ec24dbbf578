import QtQuick
import QtQuick.Templates as T
import DesignKit

// A keyboard shortcut's keys in a thin rounded frame, in the current
// foreground. Hidden from accessibility: the control it belongs to says it.
T.Control {
    id: root

    property string keys

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: DS.keyboardHintMetrics.horizontalPadding
    verticalPadding: DS.keyboardHintMetrics.verticalPadding
    opacity: DS.keyboardHintMetrics.opacity
    Accessible.ignored: true

    contentItem: DSText {
        objectName: root.objectName + ".keys"
        text: root.keys
        font: DS.fonts.monoCaption
    }

    RoundedShape {
        anchors.fill: parent
        z: 1
        radius: DS.keyboardHintMetrics.cornerRadius
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(AppPalette.withOpacity(ViewAppearance.foreground,
                                                                         DS.keyboardHintMetrics.borderOpacity))
    }
}
