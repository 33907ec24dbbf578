#pragma once

// Reads an ADTS (".aac") file header by header and counts its whole frames,
// which gives a track's exact length: FFmpeg's own duration for ADTS is an
// estimate from the bit rate. A file cut short by a crash ends in a torn
// frame; the whole frames before it are counted and the torn tail is reported.

#include <QString>

#include <optional>

namespace talvo::capture {

struct AdtsSummary {
    qint64 frames = 0;     // whole ADTS frames
    qint64 samples = 0;    // samples per channel they hold (1024 per raw data block)
    int sampleRate = 0;    // of the first frame
    int channels = 0;      // of the first frame
    double seconds = 0;    // samples / sampleRate
    qint64 wholeBytes = 0; // bytes from the start of the file to the end of the last whole frame
    bool tornTail = false; // bytes follow the last whole frame (a partial frame or garbage)

    friend bool operator==(const AdtsSummary&, const AdtsSummary&) = default;
};

// Nothing when the file cannot be read or does not start with an ADTS frame.
// An empty file is a valid stream of no frames. Frames must follow one
// another without gaps; the first byte that does not start a valid header
// ends the count (tornTail).
std::optional<AdtsSummary> readAdtsSummary(const QString& path);

} // namespace talvo::capture
