import QtQuick
import TalvoDesk

// The command palette of the library window, on the window's library.
CommandPaletteView {
    id: root

    required property LibraryViewModel library

    model: CommandPaletteModel {
        library: root.library
    }
}
