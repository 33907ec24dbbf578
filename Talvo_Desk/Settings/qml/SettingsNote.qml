import QtQuick
import DesignKit

// A note of the settings: 13-point text in the secondary style, wrapped onto
// as many lines as it needs.
DSText {
    wrapMode: Text.Wrap
    font: DS.fonts.regular13
    color: ViewAppearance.palette.color(AppPalette.secondary)
}
