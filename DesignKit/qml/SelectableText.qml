import QtQuick
import DesignKit

// Read-only text the user can select and copy: always plain (a server's
// text that looks like markup is shown as the characters it is), wrapped
// over as many lines as it needs, in the view's foreground colour unless
// told otherwise.
TextEdit {
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    activeFocusOnPress: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    color: ViewAppearance.palette.color(ViewAppearance.foreground)
    selectionColor: ViewAppearance.palette.color(AppPalette.textSelection)
    selectedTextColor: ViewAppearance.palette.color(ViewAppearance.foreground)
    font: DS.fonts.body
}
