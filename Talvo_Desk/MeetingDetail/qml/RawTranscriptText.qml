import QtQuick
import DesignKit
import TalvoDesk

// A transcript kept only as text, without its notes section, at the
// reading size; it wraps and can be selected.
SelectableText {
    id: root

    required property RawTranscriptModel transcript

    text: root.transcript.text
    font: Qt.font({
        family: DS.fonts.callout.family,
        pixelSize: DS.scaledPixelSize(DS.nearestReadingSize(15))
    })
}
