pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The detail column: the shown meeting in its detail view, or the stage the
// library's reading back or the sign-in state calls for: reading back,
// restoring, signed out, the welcome panel, or the calendar agenda over the
// empty stage. Without a home (views that bring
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

    // A layer of the column that comes in and goes out as the stages do: it
    // fades, and with motion also grows from a little smaller or shrinks to
    // it; gone once faded out.
    component StageLayer: Item {
        id: layer

        property bool shown: false
        // Off while the column is first laid out: what it opens on is just there.
        property bool animates: true
        readonly property appearTransition look: DS.appearTransition(layer.ViewAppearance.reduceMotion)

        // Gone from sight: what it held may be let go.
        signal fadedOut

        opacity: layer.shown ? 1 : 0
        scale: layer.shown || !layer.look.scales ? 1 : layer.look.fromScale
        // There from the moment it is shown, fading in; gone once faded out.
        visible: layer.shown || layer.opacity > 0
        onOpacityChanged: {
            if (layer.opacity === 0 && !layer.shown)
                layer.fadedOut();
        }

        Behavior on opacity {
            enabled: layer.animates

            NumberAnimation {
                duration: DS.motion.standard.duration
                easing: DS.motion.standard.easing
            }
        }
        Behavior on scale {
            enabled: layer.animates

            NumberAnimation {
                duration: DS.motion.standard.duration
                easing: DS.motion.standard.easing
            }
        }
    }

    StageLayer {
        id: meetingLayer

        objectName: "library.detail.meeting"
        anchors.fill: parent
        animates: root.settled
        shown: root.showsDetail

        // Made as the meeting comes in; gone with the selection, as the
        // detail's parts (its share menu, its review) go with its meeting.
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

    StageLayer {
        objectName: "library.detail.titleLayer"
        anchors.fill: parent
        animates: root.settled
        shown: !root.showsDetail && !root.showsStage

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Spacing.xl, 480)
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
    }

    // Two places for the stages, made anew for each stage with what it
    // shows: the new stage comes in in one while the one it replaces goes
    // out of the other, and is let go once faded out.
    StageLayer {
        id: firstSlot

        anchors.fill: parent
        animates: root.settled
        onFadedOut: firstStage.source = ""

        Loader {
            id: firstStage

            objectName: "library.stage"
            anchors.fill: parent
        }
    }
    StageLayer {
        id: secondSlot

        anchors.fill: parent
        animates: root.settled
        onFadedOut: secondStage.source = ""

        Loader {
            id: secondStage

            objectName: "library.stage"
            anchors.fill: parent
        }
    }

    readonly property string shownStage: root.showsStage && !root.loading ? root.column.stage : ""
    // The stage each place holds, and which holds the one shown.
    property string firstStageName
    property string secondStageName
    property bool firstIsCurrent: true
    property bool settled: false
    // The window's first listing is being read: nothing of the column shows.
    readonly property bool loading: root.column.stage === "loading"
    onShownStageChanged: root.loadStage()
    // What the column shows once the listing is read is there at once too:
    // its layers move from the turn after.
    onLoadingChanged: {
        if (!root.loading)
            settling.start();
    }
    Component.onCompleted: {
        root.loadStage();
        root.settled = !root.loading;
    }

    Timer {
        id: settling

        interval: 0
        onTriggered: root.settled = true
    }

    function loadStage() {
        const current = root.firstIsCurrent ? root.firstStageName : root.secondStageName;
        if (current === root.shownStage)
            return;
        const leaving = root.firstIsCurrent ? firstSlot : secondSlot;
        const coming = root.firstIsCurrent ? secondSlot : firstSlot;
        const loader = root.firstIsCurrent ? secondStage : firstStage;
        leaving.shown = false;
        root.fill(loader, root.shownStage);
        if (root.firstIsCurrent)
            root.secondStageName = root.shownStage;
        else
            root.firstStageName = root.shownStage;
        coming.shown = root.shownStage.length > 0;
        root.firstIsCurrent = !root.firstIsCurrent;
    }

    function fill(stage: Loader, name: string) {
        switch (name) {
        case "":
            stage.source = "";
            break;
        case "readingBack":
            stage.setSource("LibraryReadingBackStage.qml", {"objectName": "stage.readingBack", "model": root.column});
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
