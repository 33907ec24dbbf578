#pragma once

// How much each side of a call talks: the split of talk time (SpeakingShare),
// the live talk time per track where overlaps never count twice
// (SpeechTimeTally), and the characters and arrival times per track that the
// coaching rules read (SpeechActivityTally).

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace talvo::capture {

// Talk time of the user and of everybody else. Every share made here has at
// least `minimumTotalSeconds` in all.
struct SpeakingShare {
    static constexpr double minimumTotalSeconds = 5.0;

    double ownSeconds = 0;
    double otherSeconds = 0;

    // From stored transcript segments: time covered by the segments labelled
    // `ownSpeaker` against all others. Nothing when the system audio is
    // missing, when a usable segment has no speaker, when no usable segment is
    // the user's, or when less than 5 s were spoken in all.
    static std::optional<SpeakingShare> from(const QList<meeting::TranscriptSegment>& segments,
                                             const QString& ownSpeaker, bool systemAudioMissing);

    // Length of the union of the segments' stretches: overlaps count once.
    static double coveredSeconds(const QList<meeting::TranscriptSegment>& segments);

    // Whole percentages (halves away from zero) that always add up to 100.
    qint64 ownPercent() const;
    qint64 otherPercent() const { return 100 - ownPercent(); }

    friend bool operator==(const SpeakingShare&, const SpeakingShare&) = default;
};

// The live talk time of each track, one final segment at a time. Per track it
// keeps the covered stretches sorted, disjoint and not touching, so a segment
// that overlaps earlier ones only adds the time not counted before.
class SpeechTimeTally {
public:
    struct Interval {
        double start = 0;
        double end = 0;
        friend bool operator==(const Interval&, const Interval&) = default;
    };

    // Blank text, equal start and end: nothing. Non-finite times, a negative
    // start or an end before the start: the tally turns irregular, nothing else.
    void add(const meeting::CapturedSegment& segment);

    // The live share. Nothing when a track spoke without a label, when neither
    // spoke, when the microphone did not speak (unless both labels name the
    // same person, whose time is then the union of both tracks), or below 5 s.
    std::optional<SpeakingShare> share(const QString& ownSpeaker, const QString& otherSpeaker) const;

    const QList<Interval>& intervals(meeting::SpeakerTrack track) const { return state(track).intervals; }
    double seconds(meeting::SpeakerTrack track) const { return state(track).seconds; }
    bool hasSpoken(meeting::SpeakerTrack track) const { return state(track).spoken; }
    // Set once a segment with unusable times was offered; never cleared.
    bool isIrregular() const { return irregular_; }

    // Length of the union of two interval lists taken together.
    static double coveredSeconds(const QList<Interval>& a, const QList<Interval>& b);

    friend bool operator==(const SpeechTimeTally&, const SpeechTimeTally&) = default;

private:
    struct TrackState {
        QList<Interval> intervals;
        double seconds = 0;
        bool spoken = false;
        friend bool operator==(const TrackState&, const TrackState&) = default;
    };
    const TrackState& state(meeting::SpeakerTrack track) const
    {
        return tracks_[track == meeting::SpeakerTrack::microphone ? 0 : 1];
    }
    TrackState& state(meeting::SpeakerTrack track)
    {
        return tracks_[track == meeting::SpeakerTrack::microphone ? 0 : 1];
    }

    std::array<TrackState, 2> tracks_{};
    bool irregular_ = false;
};

// Characters of recognised text per track and the latest arrival of speech
// from the user (seller) and the other side (counterpart). Updated from the
// meeting's whole segment list on every coaching tick, it reads only what was
// added since the last call, and starts over when the list was replaced.
class SpeechActivityTally {
public:
    struct Arrival {
        meeting::CapturedSegment segment;
        Date at;
        friend bool operator==(const Arrival&, const Arrival&) = default;
    };

    // `arrivals[i]` is when `segments[i]` arrived.
    void update(const QList<meeting::CapturedSegment>& segments, const QList<Date>& arrivals);

    // Characters are UTF-16 units of the trimmed text.
    qint64 characters(meeting::SpeakerTrack track) const
    {
        return characters_[track == meeting::SpeakerTrack::microphone ? 0 : 1];
    }
    qint64 microphoneCharacters() const { return characters(meeting::SpeakerTrack::microphone); }
    qint64 systemCharacters() const { return characters(meeting::SpeakerTrack::system); }

    std::optional<Date> lastCounterpartArrival() const { return lastCounterpartArrival_; }
    std::optional<Date> lastSellerArrival() const { return lastSellerArrival_; }

    qsizetype countedSegments() const { return countedSegments_; }
    qsizetype countedArrivals() const { return countedArrivals_; }

private:
    std::array<qint64, 2> characters_{};
    std::optional<Date> lastCounterpartArrival_;
    std::optional<Date> lastSellerArrival_;
    qsizetype countedSegments_ = 0;
    std::optional<meeting::CapturedSegment> lastCountedSegment_;
    qsizetype countedArrivals_ = 0;
    std::optional<Arrival> lastCountedArrival_;
};

} // namespace talvo::capture
