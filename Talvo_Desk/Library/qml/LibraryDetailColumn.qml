pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The detail column: the shown meeting in its detail view, or the stage the
// sign-in state calls for (restoring, signed out, welcome, empty), by its
// title and a line under it until the library home brings its views.
Rectangle {
    id: root

    required property LibraryViewModel viewModel
    // The shown meeting's detail; none: the meeting's stage shows its title.
    property MeetingDetailViewModel detail: null

    readonly property bool showsDetail: root.detail !== null && root.viewModel.stage === "meeting"
                                        && root.detail.hasMeeting

    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Item {
        objectName: "library.detail.meeting"
        anchors.fill: parent
        visible: root.showsDetail

        Repeater {
            model: root.showsDetail ? [root.detail] : []
            delegate: MeetingDetailView {
                required property MeetingDetailViewModel modelData

                width: root.width
                height: root.height
                model: modelData
            }
        }
    }

    Column {
        visible: !root.showsDetail
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 8

        DSText {
            objectName: "library.stage.title"
            width: parent.width
            text: root.viewModel.stageTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.boldRounded19
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "library.stage.detail"
            width: parent.width
            visible: text.length > 0
            text: root.viewModel.stageDetail
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.regular14
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }
}
