import QtQuick
import DesignKit
import TalvoDesk

// The warning strip under the library while the store is not in its normal
// state; the failed-saves banner can be dismissed.
Rectangle {
    id: root

    required property LibraryStorageBannerModel banner

    visible: root.banner.isShown
    height: visible ? content.implicitHeight + 2 * Spacing.blockGap : 0
    color: ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.windowBackground, DS.regularMaterialOpacity))
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.banner.text

    Rectangle {
        width: parent.width
        height: 1
        color: ViewAppearance.palette.color(AppPalette.divider)
    }

    Row {
        id: content

        x: Spacing.md
        y: Spacing.blockGap
        width: root.width - 2 * Spacing.md
        spacing: Spacing.blockGap

        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "exclamationmark.triangle.fill"
            size: SymbolSize.md
            color: ViewAppearance.palette.color(AppPalette.systemRed)
            Accessible.ignored: true
        }
        DSText {
            objectName: "banner.text"
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - SymbolSize.md - Spacing.blockGap - (dismiss.visible ? dismiss.width + 18 : 0)
            text: root.banner.text
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.danger)
        }
        DSButton {
            id: dismiss

            objectName: "banner.dismiss"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.banner.canDismiss
            kind: DS.Secondary
            text: qsTrId("mac.library.persistFailed.dismiss")
            onClicked: root.banner.dismiss()
        }
    }
}
