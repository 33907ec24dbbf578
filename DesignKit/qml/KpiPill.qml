import QtQuick
import QtQuick.Templates as T
import DesignKit

// A key figure with its label: the label as an eyebrow, the figure large in
// the tint's ink, rolling its digits when it changes, on a card surface.
T.Control {
    id: root

    property string label
    property string value
    property paletteColor tint: AppPalette.accent

    implicitWidth: Math.max(DS.kpiPillMetrics.minimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: DS.kpiPillMetrics.horizontalPadding
    verticalPadding: DS.kpiPillMetrics.verticalPadding

    background: CardSurfaceBackground {
        objectName: root.objectName + ".surface"
        radius: DS.kpiPillMetrics.cornerRadius
    }

    contentItem: Column {
        spacing: DS.kpiPillMetrics.spacing

        Eyebrow {
            objectName: root.objectName + ".label"
            text: root.label
            tint: AppPalette.secondary
        }
        RollingFigure {
            objectName: root.objectName + ".value"
            text: root.value
            font: DS.kpiPillMetrics.valueFont
            ViewAppearance.foreground: AppPalette.ink(root.tint)
        }
    }
}
