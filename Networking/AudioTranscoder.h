#pragma once

// Makes a smaller copy of a long recording before it is uploaded: the first
// audio stream of the source, mixed down to one channel and re-encoded as
// AAC at 22,050 Hz and 64 kbit/s, in an ".m4a" named "transcode-<UUID>.m4a"
// in the temporary folder. Only worth it for large files of high bit rate, so
// the outer operation first decides whether to convert at all and hands the
// copy back only when it really is smaller than the source. The source is
// never touched; a copy that is handed back belongs to the caller, and every
// other file the conversion made is removed.
//
// FFmpeg does the work on a thread of its own. A stall watch on the caller's
// clock fails a conversion that has encoded nothing for more than 30 s
// (checked every 5 s), so a source that stops delivering (a pipe, a network
// mount) cannot hold the caller forever. The conversion ends exactly once,
// by whichever of the two comes first. Nothing is logged, nothing throws.

#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace talvo::net {

struct AudioTranscoder {
    static constexpr int sampleRate = 22'050;
    static constexpr int bitRate = 64'000;
    // A source at or below this many bits a second is left as it is.
    static constexpr double skipAtOrBelowBitRate = 96'000;
    // What the recording upload passes as the minimum size: 10 MiB.
    static constexpr qint64 uploadMinimumBytes = 10'485'760;
    static constexpr Duration stallLimit = std::chrono::seconds(30);
    static constexpr Duration stallCheckInterval = std::chrono::seconds(5);

    // A new file in `temporaryFolder` (the system's when empty) holding the
    // smaller copy, or nothing: the source is below `minimumBytes`, already at
    // or below 96 kbit/s, or the conversion failed or did not shrink it.
    static QCoro::Task<std::optional<QString>> transcodedForUpload(QString source, qint64 minimumBytes,
                                                                   const Clock& clock = Clock::system(),
                                                                   QString temporaryFolder = {});
    // Converts `source` into `destination`; true once the destination was
    // written completely. On false no file is left at `destination`.
    static QCoro::Task<bool> transcode(QString source, QString destination, const Clock& clock = Clock::system());

    // Whether a source of that size and duration is above 96 kbit/s; a
    // duration that is unknown, zero, negative or not finite counts as above.
    static bool isAboveSkipRate(qint64 bytes, std::optional<double> seconds);
    // The size of a regular file, 0 when it cannot be read.
    static qint64 fileSize(const QString& path);
    // The duration of the file's contents in seconds, when FFmpeg can tell it.
    static std::optional<double> duration(const QString& path);
};

} // namespace talvo::net
