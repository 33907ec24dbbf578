import QtQuick
import QtQuick.Templates as T
import DesignKit

// A card with a coloured rail along its leading edge, a small header (the
// symbol in the tint and the title as an eyebrow) and the caller's content.
T.Control {
    id: root

    property string title
    property string icon
    property paletteColor tint: AppPalette.accent
    default property alias content: slot.data
    readonly property borderedFill chrome: DS.cardChrome()

    implicitWidth: body.implicitWidth + leftPadding + rightPadding
    implicitHeight: body.implicitHeight + topPadding + bottomPadding
    padding: DS.railCardMetrics.padding
    leftPadding: DS.railCardMetrics.railWidth + DS.railCardMetrics.padding
    clip: true

    background: RoundedShape {
        objectName: root.objectName + ".chrome"
        radius: DS.railCardMetrics.cornerRadius
        color: ViewAppearance.palette.color(root.chrome.fill)
        leadingBandWidth: DS.railCardMetrics.railWidth
        leadingBandColor: ViewAppearance.palette.color(root.tint)
        borderWidth: root.chrome.borderWidth
        borderColor: ViewAppearance.palette.color(root.chrome.border)
    }

    Column {
        id: body
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        spacing: DS.railCardMetrics.spacing

        Row {
            spacing: DS.railCardMetrics.headerSpacing

            Symbol {
                objectName: root.objectName + ".icon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.icon.length > 0
                symbol: root.icon
                size: DS.railCardMetrics.iconSize
                color: ViewAppearance.palette.color(root.tint)
                Accessible.ignored: true
            }
            Eyebrow {
                objectName: root.objectName + ".title"
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                tint: AppPalette.secondary
            }
        }
        ContentSlot {
            id: slot
            width: parent.width
            height: implicitHeight
        }
    }
}
