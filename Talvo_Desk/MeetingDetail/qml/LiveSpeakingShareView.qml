import QtQuick
import DesignKit
import TalvoDesk

// The compact share of the meeting being recorded, with its padding; it
// takes no room while there is no share yet.
Item {
    id: root

    required property LiveSpeakingShareModel live

    visible: root.live.shown
    implicitWidth: content.implicitWidth + 2 * Spacing.sm
    implicitHeight: root.live.shown ? content.implicitHeight + 2 * Spacing.xs : 0

    SpeakingShareView {
        id: content

        objectName: "liveSpeakingShare.content"
        x: Spacing.sm
        y: Spacing.xs
        width: root.width - 2 * Spacing.sm
        share: root.live.share
    }
}
