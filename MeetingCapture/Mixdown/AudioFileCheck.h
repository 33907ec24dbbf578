#pragma once

// Whether one audio track file can be used: it opens, holds frames, and both
// its beginning and its end decode, which is what fails when a recording was
// cut off before its file was finished. At most two blocks of 4096 frames
// are decoded, whatever the length of the recording.
//
// The length of an ADTS track (".aac", the recorder's format) is counted
// from its frame headers: FFmpeg only estimates it. A torn last frame left
// by a crash is not part of that length, so the whole frames before it still
// make a readable track.

#include <QString>

namespace talvo::capture {

struct AudioFileCheck {
    static constexpr qint64 blockFrames = 4096;

    struct Probe {
        enum class Kind { readable, empty, unreadable };

        Kind kind = Kind::unreadable;
        double duration = 0; // seconds, for `readable`

        static Probe readable(double seconds) { return {Kind::readable, seconds}; }
        static Probe empty() { return {Kind::empty, 0}; }
        static Probe unreadable() { return {Kind::unreadable, 0}; }

        friend bool operator==(const Probe&, const Probe&) = default;
    };

    // Synchronous; touches only the given file; any thread.
    static bool isReadable(const QString& path);
    static Probe probe(const QString& path);
};

} // namespace talvo::capture
