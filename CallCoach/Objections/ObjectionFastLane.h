/*
 * Declares a state machine driven entirely by its caller, who passes the current time into each
 * step that needs it. A detection's id ties the steps together: observe() or takeDeferred() yields
 * it, markCallStarted() opens the call, complete() closes it, and report() reads the result. There
 * is no locking, so calls that change the same object must not overlap with others.
 */
#pragma once

// Between a local objection guess and the server's verdict: which prefilter
// hits are new, when a confirmation call may be made and what it carries,
// how its answer or failure is recorded, and a timing report of each
// detection for the log. A plain value owned by the coordinator for one
// recording; it shows nothing and calls nothing itself. Its memory is
// bounded: 32 recent hits and the five newest detections.

#include "CallCoach/Protocol/CoachErrors.h"
#include "CallCoach/Protocol/ObjectionDetection.h"
#include "CallCoach/Text/ObjectionPrefilter.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

namespace talvo::coach {

class ObjectionFastLane {
public:
    static constexpr int maxSeenHits = 32;
    static constexpr int keptRecords = 5;
    // Seconds by which the start of a turn may differ between two hits while still counting as the
    // same turn.
    static constexpr double sameTurnTolerance = 0.5;

    // Times are in seconds. The fields have no defaults, so whoever builds one must set them all.
    struct Configuration {
        double windowSeconds;
        double minimumCallInterval;
        double provisionalLifetime; // carried for the coordinator
        double rateLimitBackoff;
        double duplicateTolerance;
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    // A copy handed to the caller; it stays valid after the lane has forgotten its record.
    struct Detection {
        qint64 id = 0;
        ObjectionPrefilter::Hit hit;
        Date detectedAt;
        // The answer at detection time only. When false, the detection waits as the deferred one
        // unless the lane is stopped.
        bool shouldCall = false;
        friend bool operator==(const Detection&, const Detection&) = default;
    };

    struct Outcome {
        enum class Kind { confirmed, discarded, unconfirmed };
        Kind kind = Kind::unconfirmed;
        CopilotObjectionType type = CopilotObjectionType::other; // confirmed only

        static Outcome confirmed(CopilotObjectionType type) { return {Kind::confirmed, type}; }
        static Outcome of(Kind kind) { return {kind, CopilotObjectionType::other}; }
        // The type counts only between confirmed outcomes, since the other kinds carry a
        // placeholder.
        friend bool operator==(const Outcome& a, const Outcome& b)
        {
            return a.kind == b.kind && (a.kind != Kind::confirmed || a.type == b.type);
        }
    };

    // Intervals are in milliseconds, and those named after the marker start at the detection. An
    // absent one means that its end has not been recorded.
    struct Report {
        CopilotObjectionType guessed = CopilotObjectionType::other;
        std::optional<CopilotObjectionType> finalType;
        QString decision; // "pending" until the call completes
        std::optional<qint64> speechToMarkerMs;
        std::optional<qint64> markerToProvisionalMs;
        std::optional<qint64> markerToResponseMs;
        std::optional<qint64> markerToConfirmedMs;
        std::optional<qint64> serverLatencyMs; // absent too when outside the 64-bit range
        friend bool operator==(const Report&, const Report&) = default;
    };

    using Result = std::variant<ObjectionDetectResponse, CopilotServiceError>;

    ObjectionFastLane(Date recordingStartedAt, QString sellerSpeaker, Configuration configuration);

    // Yields at most one detection per call, and nothing for a repeated or suppressed hit. It
    // records the hit as seen, so a detection the caller drops is not offered again here.
    std::optional<Detection> observe(const QList<CopilotUtterance>& utterances, Date now,
                                     const std::set<CopilotObjectionType>& suppressedTypes);
    std::optional<Detection> takeDeferred(Date now) const;
    // Changes no state, so building a request neither starts a call nor uses up the deferred
    // detection; only markCallStarted() does.
    ObjectionDetectRequest makeRequest(const Detection& detection, const QList<CopilotUtterance>& utterances, Date now,
                                       const std::optional<QString>& dealId, CopilotLanguage language,
                                       std::optional<CopilotObjectionType> openObjectionType) const;
    // The open objection sent with the request is kept so that sentOpenObjection() can return it
    // when the answer arrives.
    void markCallStarted(qint64 id, Date at, std::optional<CopilotObjectionType> sentOpenObjection);
    // The flag beside the outcome is the response's own, and false after a failure. A second call
    // with the same id returns nothing.
    std::optional<std::pair<Outcome, bool>> complete(qint64 id, const Result& result, Date now);
    // Both stamps can be overwritten by a later call with the same id, and they do nothing once
    // the record is gone.
    void markProvisionalShown(qint64 id, Date at);
    void markConfirmedShown(qint64 id, Date at);

    std::optional<ObjectionPrefilter::Hit> hit(qint64 id) const;
    std::optional<ObjectionStyle> finalStyle(qint64 id) const;
    std::optional<CopilotObjectionType> sentOpenObjection(qint64 id) const;
    std::optional<Report> report(qint64 id) const;
    // The report as one Italian log line; an absent value prints "-".
    static QString logLine(const Report& report);

    // The only way out of the stopped state; it also ends a running backoff early.
    void resume();
    void clearPending();

    const Configuration& configuration() const { return m_configuration; }
    Date recordingStartedAt() const { return m_recordingStartedAt; }
    const ObjectionPrefilter& prefilter() const { return m_prefilter; }
    std::optional<qint64> inFlightID() const { return m_inFlightID; }
    std::optional<qint64> deferredID() const { return m_deferredID; }
    std::optional<Date> backoffUntil() const { return m_backoffUntil; }
    bool isStopped() const { return m_isStopped; }
    qsizetype seenCount() const { return m_seen.size(); }
    qsizetype recordCount() const { return qsizetype(m_records.size()); }

private:
    // What is known of one detection. The optional fields start empty and are filled as the call
    // proceeds, so an empty one means that the step has not happened or brought no value.
    struct Record {
        qint64 id = 0;
        ObjectionPrefilter::Hit hit;
        Date detectedAt;
        Date speechAt;
        std::optional<Date> provisionalShownAt;
        std::optional<Date> responseAt;
        std::optional<Date> confirmedShownAt;
        std::optional<Outcome> outcome;
        std::optional<CopilotObjectionType> finalType;
        std::optional<ObjectionStyle> finalStyle;
        std::optional<QString> decision;
        std::optional<double> serverLatencyMs;
        std::optional<CopilotObjectionType> sentOpenObjection;
    };
    // The turn and start time of the latest call, kept apart from the records so that spacing
    // still works once that record has been dropped.
    struct LastCall {
        double turnStart = 0;
        Date at;
    };

    bool canCall(Date now, double turnStart) const;
    bool isDuplicate(const ObjectionPrefilter::Hit& hit) const;

    Configuration m_configuration;
    Date m_recordingStartedAt;
    ObjectionPrefilter m_prefilter;
    std::optional<qint64> m_inFlightID;
    std::optional<qint64> m_deferredID;
    std::optional<Date> m_backoffUntil;
    bool m_isStopped = false;
    // Incremented before use, so the first id is 1 and the default 0 in Detection names no record.
    qint64 m_nextID = 0;
    std::optional<LastCall> m_lastCall;
    // Oldest first; the front is dropped beyond the limit, after which that hit could be detected
    // again.
    QList<ObjectionPrefilter::Hit> m_seen;
    // The order by id is what lets old records be erased as one range from the front.
    std::map<qint64, Record> m_records;
};

} // namespace talvo::coach
