import QtQuick
import DesignKit

// The sidebar's five placeholder rows, shimmering, while the sign-in is
// restored.
Item {
    id: root

    Column {
        id: skeleton

        objectName: "sidebar.skeleton"
        x: 18
        y: Spacing.md
        spacing: Spacing.md
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId("mac.library.loading")

        Repeater {
            model: 5

            Column {
                id: skeletonRow

                required property int index

                spacing: 7

                RoundedShape {
                    width: (skeletonRow.index * 37) % 70 + 150
                    height: 11
                    capsule: true
                    color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
                }
                RoundedShape {
                    width: (skeletonRow.index * 29) % 50 + 90
                    height: 9
                    capsule: true
                    color: ViewAppearance.palette.color(AppPalette.nightFillSubtle)
                }
            }
        }
    }
    Shimmer {
        x: skeleton.x
        y: skeleton.y
        width: skeleton.width
        height: skeleton.height
        active: skeleton.visible
    }
}
