import QtQuick
import DesignKit

// The meeting looks over: the seconds to the automatic stop (or that none
// is scheduled), and the button that keeps recording.
RoundedShape {
    id: root

    // The countdown's text, moved on once a second by the panel.
    property string text
    signal keepRecording

    implicitHeight: column.implicitHeight + 2 * Spacing.xs
    radius: CornerRadius.sm
    color: ViewAppearance.palette.color(AppPalette.warningFill)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.text

    Column {
        id: column

        x: Spacing.xs
        y: Spacing.xs
        width: root.width - 2 * Spacing.xs
        spacing: Spacing.xs

        Row {
            width: column.width
            spacing: Spacing.inlineGap

            Symbol {
                symbol: "stop.circle"
                size: SymbolSize.sm
                color: ViewAppearance.palette.color(AppPalette.amberInk)
                Accessible.ignored: true
            }
            DSText {
                objectName: "endNotice.text"
                width: column.width - SymbolSize.sm - Spacing.inlineGap
                text: root.text
                wrapMode: Text.Wrap
                color: ViewAppearance.palette.color(AppPalette.amberInk)
            }
        }
        DSButton {
            objectName: "endNotice.keepRecording"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.compact
            text: qsTrId("mac.watcher.end.keepRecording")
            onClicked: root.keepRecording()
        }
    }
}
