pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The detail column: the shown meeting in its detail view, or the stage the
// sign-in state calls for: restoring, signed out, the welcome panel, or the
// calendar agenda over the empty stage. Without a home (views that bring
// none) the stage shows by its title.
Rectangle {
    id: root

    required property LibraryViewModel viewModel
    readonly property LibraryDetailColumnModel column: root.viewModel.detailColumn
    // The shown meeting's detail; none: the meeting's stage shows its title.
    property MeetingDetailViewModel detail: null
    // Its review sections and chat.
    property ReviewSectionsModel review: null
    property MeetingChatViewState chat: null

    readonly property bool showsDetail: root.detail !== null && root.column.stage === "meeting"
                                        && root.detail.hasMeeting

    property LibraryHome home: null
    // The calendar agenda, for the welcome panel and the empty stage.
    property Component agenda: null
    property CalendarAgendaModel agendaModel: null
    // The notices of recovered meetings and held recordings on the welcome panel.
    property Component recoveredNotice: null
    property Component heldNotice: null
    readonly property bool showsStage: root.home !== null && root.column.stage !== "meeting"

    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Item {
        objectName: "library.detail.meeting"
        anchors.fill: parent
        visible: root.showsDetail

        DSOptional {
            value: root.showsDetail ? root.detail : null
            // Loaded from its file when a meeting first shows: a window opened on its list alone does not load
            // the forty-odd views of a meeting's detail.
            delegate: Loader {
                id: detailView

                required property MeetingDetailViewModel modelData

                width: root.width
                height: root.height
                Component.onCompleted: detailView.setSource("MeetingDetailView.qml", {
                    "model": detailView.modelData,
                    "navigation": root.viewModel.navigation
                })
                onLoaded: {
                    detailView.item.review = Qt.binding(() => root.review);
                    detailView.item.chat = Qt.binding(() => root.chat);
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Spacing.xl, 480)
        visible: !root.showsDetail && !root.showsStage
        spacing: Spacing.xs

        DSText {
            objectName: "library.stage.title"
            width: parent.width
            text: root.column.stageTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.title
            Accessible.role: Accessible.Heading
        }
        DSText {
            objectName: "library.stage.detail"
            width: parent.width
            visible: text.length > 0
            text: root.column.stageDetail
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: DS.fonts.callout
            color: ViewAppearance.palette.color(AppPalette.secondary)
        }
    }

    // Made anew for each stage, each with what it shows.
    Loader {
        id: stage

        objectName: "library.stage"
        anchors.fill: parent
    }

    readonly property string shownStage: root.showsStage ? root.column.stage : ""
    onShownStageChanged: root.loadStage()
    Component.onCompleted: root.loadStage()

    function loadStage() {
        switch (root.shownStage) {
        case "":
            stage.source = "";
            break;
        case "restoring":
            stage.setSource("LibraryRestoringStage.qml", {"objectName": "stage.restoring"});
            break;
        case "signedOut":
            stage.setSource("LibrarySignedOutStage.qml", {"objectName": "stage.signedOut", "model": root.home.stages});
            break;
        case "welcome":
            stage.setSource("WelcomePanel.qml", {
                "objectName": "stage.welcome",
                "model": root.home.welcome,
                "agenda": root.agenda,
                "agendaModel": root.agendaModel,
                "recoveredNotice": root.recoveredNotice,
                "heldNotice": root.heldNotice,
                "recoveryNotices": root.viewModel.recoveryNotices
            });
            break;
        default:
            stage.setSource("HomeEmptyPane.qml", {"objectName": "stage.empty", "stages": root.home.stages, "agenda": root.agenda, "agendaModel": root.agendaModel});
            break;
        }
    }
}
