#pragma once

// What the dual-track recorder hands back when it stops, and how it names its
// two track files. The stop procedure and the meeting session carry the
// result without looking inside; the stored meeting keeps the track paths.

#include "MeetingCapture/Recorder/Policies/DroppedAudio.h"
#include "MeetingCapture/Sources/CaptureInterfaces.h"

#include <QDir>
#include <QString>

#include <optional>

namespace talvo::capture {

struct DualTrackRecorderResult {
    std::optional<QString> microphoneURL; // path of the microphone track file, when one was written
    std::optional<QString> systemURL;     // path of the system-audio track file, when one was written
    double duration = 0;                  // seconds
    bool systemAudioUnavailable = false;
    std::optional<QString> systemAudioError;
    std::optional<SystemAudioSource> systemAudioSource;
    qint64 droppedBuffers = 0;
    double droppedAudio = 0;  // seconds lost by the track writers
    DroppedAudio droppedLive; // what the live transcription feed lost

    friend bool operator==(const DualTrackRecorderResult&, const DualTrackRecorderResult&) = default;
};

struct TrackURLs {
    QString microphone;
    QString system;

    friend bool operator==(const TrackURLs&, const TrackURLs&) = default;
};

// The two track files of a recording in `directory`: the base name followed
// by "-mic.aac" for the microphone and by "-system.aac" for the system audio.
inline TrackURLs trackURLs(const QString& directory, const QString& baseName)
{
    const QDir folder(directory);
    return {folder.filePath(baseName + QStringLiteral("-mic.aac")),
            folder.filePath(baseName + QStringLiteral("-system.aac"))};
}

} // namespace talvo::capture
