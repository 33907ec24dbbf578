import QtQuick
import QtQuick.Templates as T
import DesignKit

// The blue gradient surface of prominent headers (the recording card). Its
// content draws in white unless it chooses its own colour.
T.Control {
    id: root

    property real cornerRadius: CornerRadius.lg
    default property alias content: slot.data

    implicitWidth: slot.implicitWidth + leftPadding + rightPadding
    implicitHeight: slot.implicitHeight + topPadding + bottomPadding
    clip: true
    ViewAppearance.foreground: DS.heroForeground

    background: RoundedShape {
        objectName: root.objectName + ".fill"
        radius: root.cornerRadius
        gradientStart: ViewAppearance.palette.color(DS.heroBlue)
        gradientEnd: ViewAppearance.palette.color(DS.heroBlueDeep)
    }

    ContentSlot {
        id: slot
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
    }

    RoundedShape {
        anchors.fill: parent
        z: 1
        radius: root.cornerRadius
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(DS.heroBorder)
    }
}
