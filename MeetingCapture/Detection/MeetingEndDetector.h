#pragma once

// Whether a recorded meeting seems over: the decision logic the meeting
// watcher asks at every poll while recording. The end is evidenced by the
// calendar end having passed (with no conferencing app left running), or by
// the meeting's app having been gone for several polls, each together with
// enough silence on both tracks. It then warns with a stop time and stops
// only when nobody spoke since the warning began; a capture that stopped
// responding is reported instead, never taken for silence.
//
// A plain value: no input or output, no clock; time enters only through the
// observation. Each keep-recording doubles the silence the next warning needs.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Models/Meeting/SpeakerTrack.h"

#include <QSet>

#include <set>

namespace talvo::capture {

class MeetingEndDetector {
public:
    struct Policy {
        // After a calendar meeting's end, before its end counts.
        double endGrace = 120;
        // Silence needed after a calendar meeting's end, before the multiplier.
        double silenceAfterEnd = 300;
        // Silence needed once the meeting's app has been closed, before the multiplier.
        double silenceAfterAppClosed = 60;
        // Between the warning and the automatic stop.
        double warningLead = 60;
        // Consecutive polls without the meeting's app before its closing counts.
        int appClosedConfirmations = 3;

        Policy() = default;
        // Negative or NaN durations become 0; confirmations below 1 become 1.
        Policy(double endGrace, double silenceAfterEnd, double silenceAfterAppClosed, double warningLead,
               int appClosedConfirmations);
        static Policy defaults() { return {}; }

        friend bool operator==(const Policy&, const Policy&) = default;
    };

    struct AudioActivity {
        Date recordingStartedAt;
        std::optional<Date> lastMicrophoneSound;
        std::optional<Date> lastSystemSound;
        // Tracks whose capture has stopped delivering audio.
        std::set<meeting::SpeakerTrack> unresponsiveTracks;

        // The latest of the start and the two last sounds.
        Date lastActivity() const;
        // Seconds from the last activity to `at`, never below 0.
        double silence(Date at) const;

        friend bool operator==(const AudioActivity&, const AudioActivity&) = default;
    };

    struct Observation {
        Date now;
        // Identifiers of the conferencing apps running now.
        QSet<QString> runningConferencingApps;
        AudioActivity audio;
        // The user allows the automatic stop.
        bool autoStopEnabled = true;
    };

    struct Decision {
        enum class Kind { warn, wait, notifyOnly, cancelWarning, stop, trackUnresponsive };
        Kind kind = Kind::wait;
        // Set for warn only.
        std::optional<Date> stopAt;

        static Decision warn(Date stopAt) { return {Kind::warn, stopAt}; }
        static Decision wait() { return {Kind::wait, std::nullopt}; }
        static Decision notifyOnly() { return {Kind::notifyOnly, std::nullopt}; }
        static Decision cancelWarning() { return {Kind::cancelWarning, std::nullopt}; }
        static Decision stop() { return {Kind::stop, std::nullopt}; }
        static Decision trackUnresponsive() { return {Kind::trackUnresponsive, std::nullopt}; }

        friend bool operator==(const Decision&, const Decision&) = default;
    };

    struct Phase {
        enum class Kind { warning, listening, notified, unresponsive };
        Kind kind = Kind::listening;
        // Set for warning only.
        std::optional<Date> since;
        std::optional<Date> stopAt;

        static Phase warning(Date since, Date stopAt) { return {Kind::warning, since, stopAt}; }
        static Phase listening() { return {}; }
        static Phase notified() { return {Kind::notified, std::nullopt, std::nullopt}; }
        static Phase unresponsive() { return {Kind::unresponsive, std::nullopt, std::nullopt}; }

        friend bool operator==(const Phase&, const Phase&) = default;
    };

    Policy policy;
    Phase phase;
    double silenceMultiplier = 1.0;
    int appClosedStreak = 0;

    explicit MeetingEndDetector(Policy policy = Policy::defaults()) : policy(policy) {}

    // Once per poll while recording.
    Decision decide(const DetectedMeeting& meeting, const Observation& observation);
    // Back to listening, multiplier 1, streak 0.
    void reset();
    // Back to listening with twice the silence needed; the streak stays.
    // Returns the new multiplier.
    double keepRecording();

private:
    bool meetingSeemsOver(const DetectedMeeting& meeting, const Observation& observation);
};

} // namespace talvo::capture
