import QtQuick
import QtQuick.Templates as T
import DesignKit

// An inline message in one of three tones (DS.Info, DS.Warning, DS.Error):
// the tone's symbol and the text in the tone's ink on a faint wash of its
// colour. It takes the width it is given; the text wraps.
T.Control {
    id: root

    property string text
    property int tone: DS.Info
    readonly property calloutLook look: DS.callout(root.tone)

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: DS.calloutMetrics.padding

    background: RoundedShape {
        radius: DS.calloutMetrics.cornerRadius
        color: ViewAppearance.palette.color(root.look.fill)
    }

    // The text is placed by hand: a row layout takes the text's height for
    // one unwrapped line, before the width it is given wraps it.
    component Content: Item {
        id: content

        property string name
        property string text
        property string symbol
        property paletteColor ink

        implicitWidth: icon.width + DS.calloutMetrics.labelSpacing + label.implicitWidth
        implicitHeight: Math.max(icon.height, label.height)

        Symbol {
            id: icon

            objectName: content.name + ".icon"
            symbol: content.symbol
            size: DS.fonts.body.pixelSize
            color: ViewAppearance.palette.color(content.ink)
        }
        DSText {
            id: label

            objectName: content.name + ".text"
            x: icon.width + DS.calloutMetrics.labelSpacing
            width: Math.max(0, parent.width - x)
            text: content.text
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(content.ink)
        }
    }

    contentItem: Content {
        name: root.objectName
        text: root.text
        symbol: root.look.symbol
        ink: root.look.ink
    }
}
