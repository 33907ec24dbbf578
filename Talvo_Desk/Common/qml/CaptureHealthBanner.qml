pragma ComponentBehavior: Bound

import QtQuick
import DesignKit
import TalvoDesk

// What is wrong with the capture of either track, one line per problem: a
// callout box per line on the notes panel, a symbol and a line of light ink
// on the red recording card. Nothing at all while the capture is healthy.
Column {
    id: root

    required property CaptureHealthBannerModel model

    objectName: "health.banner"
    spacing: Spacing.xxs
    visible: root.model.isShown
    Accessible.role: Accessible.StaticText
    Accessible.name: root.model.accessibleText

    Repeater {
        model: root.model.lines
        delegate: Item {
            id: line

            required property var modelData
            required property int index

            width: root.width
            height: root.model.style === CaptureHealthBannerModel.Callout ? callout.implicitHeight
                                                                            : recordingLine.height
            Accessible.ignored: true

            Callout {
                id: callout

                objectName: "health.line." + line.index
                width: line.width
                visible: root.model.style === CaptureHealthBannerModel.Callout
                text: line.modelData.text
                tone: line.modelData.high ? DS.Error : DS.Warning
            }
            Row {
                id: recordingLine

                objectName: "health.recordingLine." + line.index
                spacing: Spacing.inlineGap
                visible: root.model.style === CaptureHealthBannerModel.OnRecording

                Symbol {
                    y: 2
                    symbol: line.modelData.symbol
                    size: DS.fonts.body.pixelSize
                    color: ViewAppearance.palette.color(line.modelData.high ? DS.onRecordingInk
                                                                             : DS.onRecordingInkSecondary)
                }
                DSText {
                    objectName: "health.recordingText." + line.index
                    width: line.width - DS.fonts.body.pixelSize - Spacing.inlineGap
                    text: line.modelData.text
                    font: DS.fonts.body
                    wrapMode: Text.Wrap
                    color: ViewAppearance.palette.color(line.modelData.high ? DS.onRecordingInk
                                                                             : DS.onRecordingInkSecondary)
                }
            }
        }
    }
}
