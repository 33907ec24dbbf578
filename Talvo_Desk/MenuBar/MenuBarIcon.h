#pragma once

// What the tray item shows at a glance: whether a meeting is being recorded
// and whether its capture is in trouble. The shell turns the symbol into the
// tray icon (a freedesktop theme icon, through DesignKit's symbol table) and
// uses the title as the item's tool tip. Pure values; any thread.

#include <QString>

namespace talvo::desk {

struct MenuBarIcon {
    bool isRecording = false;
    // The running meeting's capture health reports at least one issue.
    bool captureTrouble = false;
    // Live transcription can run on this machine (the environment's
    // liveTranscriptionAvailable): a recording then shows the live symbol.
    bool liveTranscription = false;

    // First match: recording in trouble, the warning triangle; recording
    // with live transcription, the waveform with a microphone; recording,
    // the record symbol; otherwise the plain waveform. Trouble without a
    // recording changes nothing.
    QString symbol() const;
    // The app's name in the interface's language.
    static QString title();

    friend bool operator==(const MenuBarIcon&, const MenuBarIcon&) = default;
};

} // namespace talvo::desk
