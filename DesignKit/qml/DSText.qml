import QtQuick
import DesignKit

// Text as the design system sets it: always plain (a server's text that
// looks like markup is shown as the characters it is), in the view's
// foreground colour unless told otherwise.
Text {
    textFormat: Text.PlainText
    color: ViewAppearance.palette.color(ViewAppearance.foreground)
    font: DS.fonts.body
}
