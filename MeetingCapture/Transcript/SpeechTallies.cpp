/*
 * Turns timed segments into talk time and activity per side. Stored segments are split by speaker
 * label and measured in one go, while live segments are merged into per-track intervals as they
 * come, so the running seconds need no recount. Both ways of making a share end in the same test
 * for a minimum total. The activity tally instead gets the whole list each time and remembers how
 * far it has read, separately for characters and for arrivals.
 */
#include "MeetingCapture/Transcript/SpeechTallies.h"

#include "Support/Coding/Checked.h"
#include "Support/TextRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace talvo::capture {

using meeting::CapturedSegment;
using meeting::SpeakerTrack;
using meeting::TranscriptSegment;

namespace {

// Common form for stored segments and live intervals, so that one function measures both.
struct Stretch {
    double start;
    double end;
};

// Union length of stretches: sorted by start, each adds only what lies beyond
// the furthest end reached so far.
double unionLength(std::vector<Stretch>& stretches)
{
    // Starts must be numbers, since NaN has no place in the order a sort needs. Without the sort,
    // an early stretch met late would be lost behind reach.
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const Stretch& a, const Stretch& b) { return a.start < b.start; });
    double covered = 0;
    double reach = 0;
    for (const Stretch& s : stretches) {
        // For 0 to 10, 5 to 12 and 6 to 8 this adds 10, then 2, then nothing, 12 in all. The lower
        // bound of 0 keeps a stretch that is already covered from subtracting time.
        covered += std::max(0.0, s.end - std::max(s.start, reach));
        reach = std::max(reach, s.end);
    }
    return covered;
}

bool isUsable(const TranscriptSegment& segment)
{
    // The comparisons alone would let an infinite end through, hence the finite checks.
    return std::isfinite(segment.start) && std::isfinite(segment.end) && segment.start >= 0
        && segment.end > segment.start && !isBlank(segment.text);
}

std::optional<SpeakingShare> shareOfAtLeastMinimum(double own, double other)
{
    // The total counts, not each side: 0.5 and 4.5 seconds are enough, and so is exactly 5.
    if (own + other >= SpeakingShare::minimumTotalSeconds)
        return SpeakingShare{own, other};
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- SpeakingShare

double SpeakingShare::coveredSeconds(const QList<TranscriptSegment>& segments)
{
    std::vector<Stretch> stretches;
    stretches.reserve(static_cast<std::size_t>(segments.size()));
    for (const TranscriptSegment& segment : segments)
        stretches.push_back({segment.start, segment.end});
    return unionLength(stretches);
}

std::optional<SpeakingShare> SpeakingShare::from(const QList<TranscriptSegment>& segments, const QString& ownSpeaker,
                                                 bool systemAudioMissing)
{
    if (systemAudioMissing)
        return std::nullopt;
    QList<TranscriptSegment> own;
    QList<TranscriptSegment> others;
    for (const TranscriptSegment& segment : segments) {
        // Tested before the speaker, so a blank or empty segment without a label does not void the
        // whole result.
        if (!isUsable(segment))
            continue;
        // Time that belongs to neither side would skew the split, so one such segment ends the
        // calculation.
        if (!segment.speaker || segment.speaker->isEmpty())
            return std::nullopt;
        (*segment.speaker == ownSpeaker ? own : others).append(segment);
    }
    if (own.isEmpty())
        return std::nullopt;
    // Overlaps are merged within a side but not between sides: the user from 0 to 10 and others
    // from 5 to 15 give 10 seconds each.
    return shareOfAtLeastMinimum(coveredSeconds(own), coveredSeconds(others));
}

qint64 SpeakingShare::ownPercent() const
{
    const double total = ownSeconds + otherSeconds;
    // Written as a negation so that a NaN total also ends here. The user then gets 0 and the
    // others 100.
    if (!(total > 0))
        return 0;
    return roundedInteger<qint64>(100.0 * ownSeconds / total).value_or(0);
}

// ---------------------------------------------------------------- SpeechTimeTally

void SpeechTimeTally::add(const CapturedSegment& segment)
{
    // Comes before the time checks, so blank text with bad times does not make the tally
    // irregular.
    if (isBlank(segment.text))
        return;
    if (!std::isfinite(segment.start) || !std::isfinite(segment.end) || segment.start < 0
        || segment.start > segment.end) {
        // The intervals stay as they are and share() still answers; callers learn of this through
        // isIrregular().
        irregular_ = true;
        return;
    }
    if (segment.start == segment.end)
        return;

    TrackState& track = state(segment.track);
    track.spoken = true;
    QList<Interval>& list = track.intervals;

    // The first interval that ends at or after the new start; everything before
    // it ends strictly earlier and stays apart.
    const auto first = std::lower_bound(list.begin(), list.end(), segment.start,
                                        [](const Interval& interval, double start) { return interval.end < start; });
    const qsizetype from = first - list.begin();
    Interval merged{segment.start, segment.end};
    double absorbed = 0;
    qsizetype to = from;
    // With 0 to 2, 4 to 6 and 8 to 10 stored, adding 5 to 8 absorbs the last two and merges to 4
    // to 10. Touching counts as overlap here, which keeps stored intervals from ever touching.
    while (to < list.size() && list[to].start <= merged.end) {
        merged.start = std::min(merged.start, list[to].start);
        merged.end = std::max(merged.end, list[to].end);
        absorbed += list[to].end - list[to].start;
        ++to;
    }
    if (to == from) {
        list.insert(from, merged);
    } else {
        // The merged interval takes the first absorbed slot and the other absorbed ones go, so the
        // list stays sorted.
        list[from] = merged;
        list.remove(from + 1, to - from - 1);
    }
    // In the same example 6 seconds merged less 4 absorbed adds 2. A segment that was fully
    // covered adds 0.
    track.seconds += (merged.end - merged.start) - absorbed;
}

// Each list is free of overlaps, but the two may overlap each other, so their lengths cannot
// simply be added.
double SpeechTimeTally::coveredSeconds(const QList<Interval>& a, const QList<Interval>& b)
{
    std::vector<Stretch> stretches;
    stretches.reserve(static_cast<std::size_t>(a.size() + b.size()));
    for (const Interval& i : a)
        stretches.push_back({i.start, i.end});
    for (const Interval& i : b)
        stretches.push_back({i.start, i.end});
    return unionLength(stretches);
}

std::optional<SpeakingShare> SpeechTimeTally::share(const QString& ownSpeaker, const QString& otherSpeaker) const
{
    const bool microphoneSpoke = hasSpoken(SpeakerTrack::microphone);
    const bool systemSpoke = hasSpoken(SpeakerTrack::system);
    if (microphoneSpoke && ownSpeaker.isEmpty())
        return std::nullopt;
    if (systemSpoke && otherSpeaker.isEmpty())
        return std::nullopt;
    if (!microphoneSpoke && !systemSpoke)
        return std::nullopt;
    // Must precede the microphone test below, so that speech on the system track alone still
    // counts for the shared label.
    if (ownSpeaker == otherSpeaker) {
        // Both tracks stand for the same person.
        return shareOfAtLeastMinimum(
            coveredSeconds(intervals(SpeakerTrack::microphone), intervals(SpeakerTrack::system)), 0);
    }
    if (!microphoneSpoke)
        return std::nullopt;
    return shareOfAtLeastMinimum(seconds(SpeakerTrack::microphone), seconds(SpeakerTrack::system));
}

// ---------------------------------------------------------------- SpeechActivityTally

void SpeechActivityTally::update(const QList<CapturedSegment>& segments, const QList<Date>& arrivals)
{
    // Characters: continue where the last call stopped while the list only grew.
    qsizetype from = countedSegments_;
    // The size test comes first and keeps the index in range. Only the last counted segment is
    // compared, which relies on the ones before it being unchanged.
    if (countedSegments_ > segments.size()
        || (countedSegments_ > 0 && (!lastCountedSegment_ || segments[countedSegments_ - 1] != *lastCountedSegment_))) {
        characters_ = {};
        lastCountedSegment_.reset();
        from = 0;
    }
    for (qsizetype i = from; i < segments.size(); ++i) {
        const CapturedSegment& segment = segments[i];
        characters_[segment.track == SpeakerTrack::microphone ? 0 : 1] += QStringView(segment.text).trimmed().size();
    }
    countedSegments_ = segments.size();
    if (segments.isEmpty())
        lastCountedSegment_.reset();
    else
        lastCountedSegment_ = segments.last();

    // Arrival times, over the pairs both lists hold.
    const qsizetype n = std::min(segments.size(), arrivals.size());
    // Has its own position because arrivals may lag behind: with 5 segments and 3 arrivals, 3
    // pairs are read now and the rest once their times are there.
    from = countedArrivals_;
    if (countedArrivals_ > n
        || (countedArrivals_ > 0
            && (!lastCountedArrival_
                || Arrival{segments[countedArrivals_ - 1], arrivals[countedArrivals_ - 1]} != *lastCountedArrival_))) {
        // The latest times only ever move forward in the loop, so they have to be cleared before a
        // fresh start.
        lastCountedArrival_.reset();
        lastCounterpartArrival_.reset();
        lastSellerArrival_.reset();
        from = 0;
    }
    for (qsizetype i = from; i < n; ++i) {
        const CapturedSegment& segment = segments[i];
        if (isBlank(segment.text))
            continue;
        std::optional<Date>& latest =
            segment.track == SpeakerTrack::system ? lastCounterpartArrival_ : lastSellerArrival_;
        // Arrivals need not be in order, since the later time wins.
        if (!latest || *latest < arrivals[i])
            latest = arrivals[i];
    }
    // Blank segments count as read too, though they set no time.
    countedArrivals_ = n;
    if (n == 0)
        lastCountedArrival_.reset();
    else
        lastCountedArrival_ = Arrival{segments[n - 1], arrivals[n - 1]};
}

} // namespace talvo::capture
