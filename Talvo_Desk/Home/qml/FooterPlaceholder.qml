import QtQuick
import DesignKit

// The sidebar footer's shimmering stand-in for the account while the
// sign-in is restored.
Item {
    id: root

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("mac.library.loading")

    Row {
        x: Spacing.xs
        anchors.verticalCenter: parent.verticalCenter
        spacing: Spacing.xs

        RoundedShape {
            width: AvatarSize.regular
            height: AvatarSize.regular
            capsule: true
            color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Spacing.inlineGap

            RoundedShape {
                width: 120
                height: 10
                capsule: true
                color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
            }
            RoundedShape {
                width: 80
                height: 8
                capsule: true
                color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
            }
        }
    }
    Shimmer {
        anchors.fill: parent
        active: root.visible
    }
}
