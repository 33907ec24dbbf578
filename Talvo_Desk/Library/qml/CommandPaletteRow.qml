import QtQuick
import QtQuick.Templates as T
import DesignKit

// One entry of the command palette: symbol, title (and a meeting's date),
// the shortcut at the far end; tinted while highlighted.
T.AbstractButton {
    id: root

    property int flatIndex
    property string symbol
    property string title
    property string subtitle
    property string shortcut
    property bool destructive
    property bool highlighted

    signal activated
    signal pointerEntered

    implicitHeight: Math.max(titleText.implicitHeight, 18) + 2 * Spacing.xs
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.name: root.subtitle.length > 0 ? root.title + ", " + root.subtitle : root.title
    onClicked: root.activated()
    onHoveredChanged: {
        if (root.hovered)
            root.pointerEntered();
    }

    background: RoundedShape {
        radius: CornerRadius.sm
        color: root.highlighted ? ViewAppearance.palette.color(AppPalette.withOpacity(AppPalette.accent, 0.16))
                                : "transparent"
    }

    Item {
        anchors.fill: parent

        Symbol {
            id: icon

            x: Spacing.blockGap + (18 - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.symbol
            size: SymbolSize.xs
            color: ViewAppearance.palette.color(root.destructive ? AppPalette.danger : AppPalette.secondary)
            Accessible.ignored: true
        }
        DSText {
            id: titleText

            x: Spacing.blockGap + 18 + Spacing.xs
            width: Math.min(implicitWidth, trailing.x - Spacing.xs - x)
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            elide: Text.ElideRight
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(root.destructive ? AppPalette.dangerInk : AppPalette.primary)
        }
        DSText {
            x: titleText.x + titleText.width + Spacing.xs
            width: Math.max(0, trailing.x - Spacing.xs - x)
            anchors.verticalCenter: parent.verticalCenter
            visible: root.subtitle.length > 0
            text: root.subtitle
            elide: Text.ElideRight
            font: DS.fonts.body
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
        DSText {
            id: trailing

            x: parent.width - Spacing.blockGap - width
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcut
            font: DS.fonts.monoCaption
            color: ViewAppearance.palette.color(AppPalette.tertiary)
        }
    }
}
