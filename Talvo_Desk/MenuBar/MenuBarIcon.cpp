/*
 * Picks the tray symbol from three flags; the order of the checks decides, so a recording with
 * both trouble and live transcription shows the triangle.
 */
#include "Talvo_Desk/MenuBar/MenuBarIcon.h"

#include "Support/Texts.h"

namespace talvo::desk {

QString MenuBarIcon::symbol() const
{
    if (isRecording && captureTrouble)
        return QStringLiteral("exclamationmark.triangle.fill");
    if (isRecording && liveTranscription)
        return QStringLiteral("waveform.badge.mic");
    if (isRecording)
        return QStringLiteral("record.circle.fill");
    return QStringLiteral("waveform");
}

QString MenuBarIcon::title() { return qtTrId("mac.menubar.title"); }

} // namespace talvo::desk
