import QtQuick
import DesignKit
import TalvoDesk

// The detail pane of a meeting still being recorded or closed: the way back
// to the list (Alt+Left too), its title and a word that its content comes
// once it is saved.
Item {
    id: root

    required property LibraryNavigation navigation
    required property string title

    Column {
        objectName: "capture.inProgress"
        x: Spacing.lg
        y: Spacing.lg
        width: Math.min(780, root.width) - 2 * Spacing.lg
        spacing: Spacing.sm

        DSButton {
            objectName: "capture.back"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.compact
            symbol: "chevron.left"
            text: qsTrId("mac.nav.backToMeetings")
            onClicked: root.navigation.clearSelection()
        }
        DSText {
            objectName: "capture.title"
            width: parent.width
            text: root.title
            font: DS.fonts.largeTitle
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }
        Row {
            spacing: Spacing.inlineGap

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "record.circle"
                size: SymbolSize.md
                color: ViewAppearance.palette.color(AppPalette.accent)
                Accessible.ignored: true
            }
            DSText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("mac.library.recording.title")
                font: DS.fonts.calloutStrong
                color: ViewAppearance.palette.color(AppPalette.accentInk)
            }
        }
        DSText {
            width: parent.width
            text: qsTrId("mac.capture.inProgress.body")
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
            wrapMode: Text.Wrap
        }
    }

    Shortcut {
        sequence: "Alt+Left"
        onActivated: root.navigation.clearSelection()
    }
}
