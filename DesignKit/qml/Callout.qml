import QtQuick
import QtQuick.Layouts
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

    Layout.fillWidth: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: DS.calloutMetrics.padding

    background: RoundedShape {
        radius: DS.calloutMetrics.cornerRadius
        color: ViewAppearance.palette.color(root.look.fill)
    }

    contentItem: RowLayout {
        spacing: DS.calloutMetrics.labelSpacing

        Symbol {
            objectName: root.objectName + ".icon"
            Layout.alignment: Qt.AlignTop
            symbol: root.look.symbol
            size: DS.fonts.regular13.pixelSize
            color: ViewAppearance.palette.color(root.look.ink)
        }
        DSText {
            objectName: root.objectName + ".text"
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.Wrap
            color: ViewAppearance.palette.color(root.look.ink)
        }
    }
}
