#pragma once

// The symbol of the tray icon: the one place that chooses it from what the
// recording is doing. Icon names are freedesktop theme names.

#include <QString>

namespace talvo::desk {

QString traySymbol(bool isRecording, bool captureTrouble);

} // namespace talvo::desk
