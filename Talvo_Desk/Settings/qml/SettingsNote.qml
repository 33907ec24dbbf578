import QtQuick
import DesignKit

// A note of the settings: 13-point text in the secondary style, wrapped onto
// as many lines as it needs.
DSText {
    wrapMode: Text.Wrap
    font: DS.fonts.body
    color: ViewAppearance.palette.color(AppPalette.secondary)
}
