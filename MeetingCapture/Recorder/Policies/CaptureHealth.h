#pragma once

// The health of the recorder's two tracks, on both sides of the boundary:
// the recorder's own detailed record (`CaptureHealth`, published with the
// event that changed it as a `CaptureHealthUpdate`), and the smaller status
// that the meeting session folds those updates into for the in-call
// interface (`CaptureHealthStatus`, with its list of `CaptureHealthIssue`).
// Plain values: copied between threads, compared field by field.

#include "Models/Meeting/SpeakerTrack.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::capture {

// The recorder's record of one track.
struct TrackHealth {
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    bool isActive = false; // the track's capture is running
    bool isLive = false;   // buffers are currently arriving
    // When the last buffer was handled, on the continuous clock
    // (Clock::continuousNow): a wall-clock step must neither fake nor hide a
    // stall, and a system sleep must count as silence.
    std::optional<Duration> lastBufferAt;
    qint64 restarts = 0;         // successful restarts of the track's capture
    qint64 restartFailures = 0;  // restart attempts that failed
    qint64 writeErrors = 0;      // failed writes to the track file
    qint64 conversionErrors = 0; // failed conversions to the file's format
    double insertedSilence = 0;  // seconds of silence written to fill gaps
    std::optional<QString> lastError;

    TrackHealth() = default;
    // A new record: both flags false, counters zero, nothing known.
    explicit TrackHealth(meeting::SpeakerTrack which) : track(which) {}

    // Capturing, yet no buffers arrive.
    bool isStalled() const { return isActive && !isLive; }

    friend bool operator==(const TrackHealth&, const TrackHealth&) = default;
};

// Both tracks' records; each one's `track` names its own track.
struct CaptureHealth {
    TrackHealth microphone{meeting::SpeakerTrack::microphone};
    TrackHealth system{meeting::SpeakerTrack::system};

    TrackHealth& operator[](meeting::SpeakerTrack track)
    {
        return track == meeting::SpeakerTrack::microphone ? microphone : system;
    }
    const TrackHealth& operator[](meeting::SpeakerTrack track) const
    {
        return track == meeting::SpeakerTrack::microphone ? microphone : system;
    }

    // No track stalled, and no write or conversion error on either.
    // Restart failures play no part.
    bool isHealthy() const;

    friend bool operator==(const CaptureHealth&, const CaptureHealth&) = default;
};

// What changed. Build one with the named constructors; fields that a kind
// does not carry keep their defaults, so equality compares kind and payload.
struct CaptureHealthEvent {
    enum class Kind {
        trackStalled,       // track, seconds (silent for)
        trackInterrupted,   // track, text (reason)
        trackRestarted,     // track
        trackRestartFailed, // track, text (error)
        trackRecovered,     // track
        writeFailing,       // track, text (error)
        silenceInserted,    // track, seconds
        started,
        systemWillSleep,
        systemDidWake,
        stopped,
    };

    Kind kind = Kind::started;
    std::optional<meeting::SpeakerTrack> track; // set exactly for the track events
    double seconds = 0;                         // trackStalled: silent for; silenceInserted: seconds written
    QString text;                               // trackInterrupted: reason; trackRestartFailed, writeFailing: error

    static CaptureHealthEvent trackStalled(meeting::SpeakerTrack t, double silentFor)
    {
        return {Kind::trackStalled, t, silentFor, {}};
    }
    static CaptureHealthEvent trackInterrupted(meeting::SpeakerTrack t, const QString& reason)
    {
        return {Kind::trackInterrupted, t, 0, reason};
    }
    static CaptureHealthEvent trackRestarted(meeting::SpeakerTrack t) { return {Kind::trackRestarted, t, 0, {}}; }
    static CaptureHealthEvent trackRestartFailed(meeting::SpeakerTrack t, const QString& error)
    {
        return {Kind::trackRestartFailed, t, 0, error};
    }
    static CaptureHealthEvent trackRecovered(meeting::SpeakerTrack t) { return {Kind::trackRecovered, t, 0, {}}; }
    static CaptureHealthEvent writeFailing(meeting::SpeakerTrack t, const QString& error)
    {
        return {Kind::writeFailing, t, 0, error};
    }
    static CaptureHealthEvent silenceInserted(meeting::SpeakerTrack t, double seconds)
    {
        return {Kind::silenceInserted, t, seconds, {}};
    }
    static CaptureHealthEvent started() { return {Kind::started, std::nullopt, 0, {}}; }
    static CaptureHealthEvent systemWillSleep() { return {Kind::systemWillSleep, std::nullopt, 0, {}}; }
    static CaptureHealthEvent systemDidWake() { return {Kind::systemDidWake, std::nullopt, 0, {}}; }
    static CaptureHealthEvent stopped() { return {Kind::stopped, std::nullopt, 0, {}}; }

    friend bool operator==(const CaptureHealthEvent&, const CaptureHealthEvent&) = default;
};

// One element of the recorder's health stream: the event and the full record after it.
struct CaptureHealthUpdate {
    CaptureHealthEvent event;
    CaptureHealth health;

    friend bool operator==(const CaptureHealthUpdate&, const CaptureHealthUpdate&) = default;
};

// One item of the in-call health banner. The texts belong to the interface.
struct CaptureHealthIssue {
    enum class Kind { stalled, restarting, restartFailed, lostWrites, gapFilled };

    Kind kind = Kind::stalled;
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    Date since;         // stalled: when the stall began
    qint64 count = 0;   // lostWrites
    double seconds = 0; // gapFilled

    static CaptureHealthIssue stalled(meeting::SpeakerTrack t, Date since) { return {Kind::stalled, t, since, 0, 0}; }
    static CaptureHealthIssue restarting(meeting::SpeakerTrack t) { return {Kind::restarting, t, {}, 0, 0}; }
    static CaptureHealthIssue restartFailed(meeting::SpeakerTrack t) { return {Kind::restartFailed, t, {}, 0, 0}; }
    static CaptureHealthIssue lostWrites(meeting::SpeakerTrack t, qint64 count)
    {
        return {Kind::lostWrites, t, {}, count, 0};
    }
    static CaptureHealthIssue gapFilled(meeting::SpeakerTrack t, double seconds)
    {
        return {Kind::gapFilled, t, {}, 0, seconds};
    }

    // Stalled, restarting and restart failed need the user's attention now.
    bool isCritical() const { return kind == Kind::stalled || kind == Kind::restarting || kind == Kind::restartFailed; }

    friend bool operator==(const CaptureHealthIssue&, const CaptureHealthIssue&) = default;
};

// The interface-facing status that the meeting session keeps on the main
// thread and updates with apply() for every update of the health stream.
struct CaptureHealthStatus {
    struct Track {
        bool isActive = false;
        std::optional<Date> stalledSince; // when the current stall began (wall clock, for display)
        bool restarting = false;
        bool restartFailed = false;
        qint64 lostWrites = 0;      // write errors plus conversion errors
        double insertedSilence = 0; // seconds

        // Active and stalled, restarting or after a failed restart. Lost
        // writes and inserted silence never degrade a track.
        bool isDegraded() const { return isActive && (stalledSince.has_value() || restarting || restartFailed); }

        friend bool operator==(const Track&, const Track&) = default;
    };

    Track microphone;
    Track system;

    Track& operator[](meeting::SpeakerTrack track)
    {
        return track == meeting::SpeakerTrack::microphone ? microphone : system;
    }
    const Track& operator[](meeting::SpeakerTrack track) const
    {
        return track == meeting::SpeakerTrack::microphone ? microphone : system;
    }

    // Folds one update in. `now` is the current date; a stall reported as
    // silent for s seconds began at now − s. `started` and `stopped` reset
    // the status; after `stopped` it stays at its defaults.
    void apply(const CaptureHealthUpdate& update, Date now);

    // State issues (one per active track: restart failed, else stalled, else
    // restarting), then lost writes, then gaps of at least one second; by
    // track (microphone first) within each kind. Built on every call.
    QList<CaptureHealthIssue> issues() const;
    bool isHealthy() const { return issues().isEmpty(); }
    // The degraded tracks, microphone first, each at most once.
    QList<meeting::SpeakerTrack> degradedTracks() const;

    friend bool operator==(const CaptureHealthStatus&, const CaptureHealthStatus&) = default;
};

} // namespace talvo::capture
