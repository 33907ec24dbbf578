pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// The home of a signed-in account with nothing stored: the calendar agenda,
// when there is one, over the empty stage, in one scrolling column.
Flickable {
    id: root

    required property LibraryStagesModel stages
    property Component agenda: null
    // The app's own agenda, shown when no other view is given.
    property CalendarAgendaModel agendaModel: null
    readonly property bool hasAgenda: root.agenda !== null || root.agendaModel !== null

    clip: true
    contentWidth: root.width
    contentHeight: Math.max(root.height, column.height)
    boundsBehavior: Flickable.StopAtBounds

    // Scrolls so that the item stands a third of the way down, within the content.
    function bringIntoView(item: Item) {
        const y = item.mapToItem(root.contentItem, 0, 0).y;
        root.contentY = Math.max(0, Math.min(y - root.height / 3, root.contentHeight - root.height));
    }

    Column {
        id: column

        width: root.width
        topPadding: Spacing.lg
        bottomPadding: Spacing.lg
        spacing: Spacing.lg

        Loader {
            objectName: "stage.empty.agenda"
            x: Spacing.lg
            width: parent.width - 2 * Spacing.lg
            active: root.agenda !== null
            visible: active
            sourceComponent: root.agenda
        }
        DSOptional {
            value: root.agenda === null ? root.agendaModel : null

            CalendarAgendaView {
                required property CalendarAgendaModel modelData

                objectName: "stage.empty.agenda.view"
                // The agenda asks for the now marker to be brought into view.
                onFocusNowRequested: marker => root.bringIntoView(marker)
                x: Spacing.lg
                width: root.width - 2 * Spacing.lg
                model: modelData
            }
        }
        LibraryEmptyStage {
            width: parent.width
            // Alone it takes the column's middle; under the agenda, its own height.
            height: root.hasAgenda ? implicitHeight
                                         : Math.max(implicitHeight, root.height - column.topPadding * 2)
            model: root.stages
        }
    }
}
