import QtQuick
import DesignKit
import TalvoDesk

// The detail column: the shown meeting, or the stage the sign-in state calls
// for: restoring, signed out, the welcome panel, or the calendar agenda over
// the empty stage. Without a home (views that bring none) the stage shows
// by its title.
Rectangle {
    id: root

    required property LibraryViewModel viewModel
    property LibraryHome home: null
    // The calendar agenda, for the welcome panel and the empty stage.
    property Component agenda: null
    // The notices of recovered meetings and held recordings on the welcome panel.
    property Component recoveredNotice: null
    property Component heldNotice: null
    readonly property bool showsStage: root.home !== null && root.viewModel.stage !== "meeting"

    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        visible: !root.showsStage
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

    Loader {
        objectName: "library.stage"
        anchors.fill: parent
        active: root.showsStage
        sourceComponent: {
            switch (root.viewModel.stage) {
            case "restoring":
                return restoring;
            case "signedOut":
                return signedOut;
            case "welcome":
                return welcome;
            default:
                return empty;
            }
        }
    }

    Component {
        id: restoring

        LibraryRestoringStage {
            objectName: "stage.restoring"
        }
    }
    Component {
        id: signedOut

        LibrarySignedOutStage {
            objectName: "stage.signedOut"
            model: root.home.stages
        }
    }
    Component {
        id: welcome

        WelcomePanel {
            objectName: "stage.welcome"
            model: root.home.welcome
            agenda: root.agenda
            recoveredNotice: root.recoveredNotice
            heldNotice: root.heldNotice
        }
    }
    Component {
        id: empty

        Flickable {
            id: emptyScroll

            objectName: "stage.empty"
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, emptyColumn.height)
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: emptyColumn

                width: emptyScroll.width
                topPadding: 24
                bottomPadding: 24
                spacing: 24

                Loader {
                    objectName: "stage.empty.agenda"
                    x: 24
                    width: parent.width - 48
                    active: root.agenda !== null
                    visible: active
                    sourceComponent: root.agenda
                }
                LibraryEmptyStage {
                    width: parent.width
                    // Alone it takes the column's middle; under the agenda, its own height.
                    height: root.agenda !== null ? implicitHeight
                                                 : Math.max(implicitHeight, emptyScroll.height - emptyColumn.topPadding * 2)
                    model: root.home.stages
                }
            }
        }
    }
}
