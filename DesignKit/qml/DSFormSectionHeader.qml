import QtQuick
import DesignKit

// The header of a settings section: a symbol and the title, upper-cased and
// spaced out, in the secondary style. `text` is shown as it is given (the
// caller looks keys up).
Row {
    id: root

    required property string text
    property string icon
    property paletteColor tint: AppPalette.secondary

    spacing: Spacing.inlineGap
    bottomPadding: Spacing.xxs

    Symbol {
        visible: root.icon.length > 0
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.icon
        size: SymbolSize.xs
        color: ViewAppearance.palette.color(root.tint)
        Accessible.ignored: true
    }
    DSText {
        objectName: root.objectName + ".title"
        text: root.text.toLocaleUpperCase()
        font.family: DS.fonts.captionStrong.family
        font.pixelSize: DS.fonts.captionStrong.pixelSize
        font.weight: Font.Bold
        font.letterSpacing: DS.eyebrowMetrics.letterSpacing
        color: ViewAppearance.palette.color(AppPalette.secondary)
        Accessible.role: Accessible.Heading
    }
}
