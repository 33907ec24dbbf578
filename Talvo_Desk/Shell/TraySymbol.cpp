/*
 * Chooses the tray icon's name from two flags; capture trouble counts only during a recording,
 * otherwise the microphone shows.
 */
#include "Talvo_Desk/Shell/TraySymbol.h"

namespace talvo::desk {

QString traySymbol(bool isRecording, bool captureTrouble)
{
    if (isRecording && captureTrouble)
        return QStringLiteral("dialog-warning");
    if (isRecording)
        return QStringLiteral("media-record");
    return QStringLiteral("audio-input-microphone");
}

} // namespace talvo::desk
