pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// A stored meeting's review in the detail view, in order: the call section,
// the AI notes card of a delivered meeting, the chat about the meeting (when
// given), the user's notes and the transcript. Each block comes
// and goes with a fade, and a slight scale unless motion is reduced. Hosts
// give it its width; its height follows its content.
Column {
    id: root

    required property ReviewSectionsModel model
    // The chat about the meeting; none: no chat section.
    property MeetingChatViewState chat: null

    spacing: Spacing.md
    add: AppearTransition {
        reduceMotion: root.ViewAppearance.reduceMotion
    }

    ReviewCallSection {
        objectName: "review.call"
        width: root.width
        visible: root.model.showsCallSection
        model: root.model
    }
    CardSurface {
        objectName: "review.ai"
        width: root.width
        visible: root.model.showsAiNotes
        padding: Spacing.md
        cornerRadius: CornerRadius.lg
        tint: AppPalette.withOpacity(AppPalette.accent, 0.7)

        ReviewAiNotes {
            width: parent.width
            model: root.model
        }
    }
    DSOptional {
        value: root.chat

        MeetingChatView {
            required property MeetingChatViewState modelData

            objectName: "review.chat"
            width: root.width
            chat: modelData
        }
    }
    SectionCard {
        objectName: "review.notes"
        width: root.width
        visible: root.model.showsNotes

        Column {
            width: parent.width
            spacing: Spacing.sm

            SectionHeading {
                icon: "square.and.pencil"
                title: qsTrId("mac.common.yourNotes")
            }
            MeetingNoteLines {
                width: parent.width
                notes: root.model.noteLines
            }
        }
    }
    SectionCard {
        objectName: "review.transcript"
        width: root.width
        visible: root.model.showsTranscript

        Column {
            width: parent.width
            spacing: Spacing.sm

            SectionHeading {
                icon: "text.alignleft"
                title: qsTrId("mac.common.transcript")
            }
            TranscriptTurns {
                width: parent.width
                turns: root.model.turns
            }
        }
    }
}
