import QtQuick
import QtQuick.Templates as T
import DesignKit

// A section under a veil of its tint: the title as an eyebrow in the tint,
// then the content, on a gradient of the tint that fades towards the bottom
// trailing corner.
T.Control {
    id: root

    property string title
    property paletteColor tint: AppPalette.accent
    default property alias content: slot.data
    readonly property veiledSectionLook look: DS.veiledSection(root.tint)

    implicitWidth: body.implicitWidth + leftPadding + rightPadding
    implicitHeight: body.implicitHeight + topPadding + bottomPadding
    padding: DS.veiledSectionMetrics.padding

    background: RoundedShape {
        objectName: root.objectName + ".veil"
        radius: DS.veiledSectionMetrics.cornerRadius
        gradientStart: ViewAppearance.palette.color(root.look.washStart)
        gradientEnd: ViewAppearance.palette.color(root.look.washEnd)
    }

    Column {
        id: body
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        spacing: DS.veiledSectionMetrics.spacing

        Eyebrow {
            objectName: root.objectName + ".title"
            text: root.title
            tint: root.tint
        }
        ContentSlot {
            id: slot
            width: parent.width
            height: implicitHeight
        }
    }

    RoundedShape {
        anchors.fill: parent
        z: 1
        radius: DS.veiledSectionMetrics.cornerRadius
        borderWidth: 1
        borderColor: ViewAppearance.palette.color(root.look.border)
    }
}
