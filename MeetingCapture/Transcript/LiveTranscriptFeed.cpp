/*
 * Turns a stream of final and partial speech segments into a list of speaker turns with stable
 * ids. A final segment passes through appendFinal into IncrementalTurnGroups, which reports the
 * first group it changed; rebuildTurns then regenerates the shown turns from there and lays the
 * volatile text on top. Partials skip the grouping and only refresh the tail of the list. Both
 * paths share the pending volatile ids, the alias table and the set of shown ids, and these must
 * change in the order used here for a turn to keep its identity. A separate follow state counts
 * unseen turns by comparing those ids.
 */
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"

#include "Models/Meeting/SegmentOrder.h"
#include "Support/Coding/Checked.h"
#include "Support/TextRules.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

using meeting::CapturedSegment;
using meeting::SpeakerRoster;
using meeting::SpeakerTrack;
using meeting::TranscriptSegment;

namespace {

// Milliseconds, halves away from zero, as a decimal integer.
QString millisecondsText(double seconds)
{
    // 12.5 s gives "12500". Infinite values and finite ones too large for the integer fall through
    // to the texts below.
    if (const auto ms = roundedInteger<qint64>(seconds * 1000.0))
        return QString::number(*ms);
    // Must come before the sign test: NaN > 0 is false, so NaN would otherwise read "-inf".
    if (std::isnan(seconds))
        return QStringLiteral("nan");
    return seconds > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

} // namespace

// ---------------------------------------------------------------- LiveTurn

LiveTurn::LiveTurn(QString id, SpeakerTrack track, QString speaker, double start, double end, QString finalText,
                   QString volatileText)
    : id(std::move(id))
    , track(track)
    , speaker(std::move(speaker))
    , start(start)
    , end(end)
    , finalText(std::move(finalText))
    , volatileText(std::move(volatileText))
{
}

QString LiveTurn::displayText() const
{
    if (finalText.isEmpty())
        return volatileText;
    if (volatileText.isEmpty())
        return finalText;
    return finalText + u' ' + volatileText;
}

// ---------------------------------------------------------------- IncrementalTurnGroups

IncrementalTurnGroups::IncrementalTurnGroups(double joinGap) : joinGap_(joinGap) {}

qsizetype IncrementalTurnGroups::insert(const CapturedSegment& segment)
{
    QString trimmed = segment.text.trimmed();
    // The group count is one past the last index, so the caller sees that no existing group
    // changed.
    if (trimmed.isEmpty())
        return groups_.size();
    const CapturedSegment normalised(segment.track, segment.start, segment.end, std::move(trimmed));

    // After the last segment that does not start later: equal starts keep their arrival order.
    const auto place = std::upper_bound(
        ordered_.begin(), ordered_.end(), normalised.start,
        [](double start, const CapturedSegment& s) { return meeting::detail::startsBefore(start, s.start); });
    // Taken as an index before inserting, because the insertion invalidates the iterator.
    const qsizetype position = place - ordered_.begin();
    ordered_.insert(position, normalised);

    // In-order arrival: append touches the last group or adds one after it, so the last index is
    // the first change either way.
    if (position == ordered_.size() - 1) {
        append(normalised, position);
        return groups_.size() - 1;
    }

    // Landed among earlier segments: the groups before the one holding its
    // predecessor cannot change, so regroup from there on.
    const qsizetype g = position == 0 ? 0 : groupIndex(position - 1);
    // Example: three groups start at positions 0, 1 and 2, and a segment lands at position 2. Its
    // predecessor is at 1, so g and first are both 1; group 0 stays and positions 1 to 3 are
    // appended again. Group starts behind the landing point are out of date by one after the
    // insertion, but they are all cut off here.
    const qsizetype first = g < groupStarts_.size() ? groupStarts_[g] : 0;
    groups_.resize(std::min(g, groups_.size()));
    groupStarts_.resize(std::min(g, groupStarts_.size()));
    for (qsizetype i = first; i < ordered_.size(); ++i)
        append(ordered_[i], i);
    return g;
}

// Needs segments in start order. Only the last group is considered, so a segment of the other
// track in between ends a turn even when the gap is small. Overlapping segments have a negative
// gap and join.
void IncrementalTurnGroups::append(const CapturedSegment& segment, qsizetype position)
{
    if (!groups_.isEmpty()) {
        TranscriptAssembler::TurnGroup& last = groups_.last();
        // A NaN gap compares false and so starts a new group.
        if (last.track == segment.track && joinGap_ >= segment.start - last.end) {
            // A segment lying inside the turn must not pull its end back.
            last.end = std::max(last.end, segment.end);
            last.text += u' ';
            last.text += segment.text;
            return;
        }
    }
    groups_.append(TranscriptAssembler::TurnGroup{segment.track, segment.start, segment.end, segment.text});
    groupStarts_.append(position);
}

qsizetype IncrementalTurnGroups::groupIndex(qsizetype position) const
{
    if (groupStarts_.isEmpty())
        return 0;
    // With group starts 0, 3, 5 and position 4, the first start beyond 4 has index 2, so the group
    // is 1.
    const auto after = std::upper_bound(groupStarts_.begin(), groupStarts_.end(), position);
    return std::max<qsizetype>(0, (after - groupStarts_.begin()) - 1);
}

// ---------------------------------------------------------------- LiveTranscriptFeed

LiveTranscriptFeed::LiveTranscriptFeed(SpeakerRoster roster) : roster_(std::move(roster)), finalGroups_(joinGap) {}

QString LiveTranscriptFeed::naturalTurnID(SpeakerTrack track, double start)
{
    return speakerTrackName(track) + u'-' + millisecondsText(start);
}

void LiveTranscriptFeed::appendFinal(const CapturedSegment& segment)
{
    finals_.append(segment);
    lastFinalEnd_[index(segment.track)] = segment.end;
    speechTime_.add(segment);
    // Cleared before the rebuild, or the partial would be drawn beside the final text that
    // replaces it. The pending id is left in place so that rebuildTurns can hand it to the new
    // final turn.
    volatile_[index(segment.track)].reset();
    const qsizetype changed = finalGroups_.insert(segment);
    rebuildTurns(changed, segment.track);
}

bool LiveTranscriptFeed::isCoveredByFinal(const CapturedSegment& partial, double finalEnd)
{
    // With a final end of 5.0, a partial from 2.0 to 5.4 is covered because it starts earlier; one
    // from 5.0 to 6.0 is not.
    return finalEnd >= partial.end || partial.start < finalEnd;
}

bool LiveTranscriptFeed::applyVolatile(const CapturedSegment& segment)
{
    const std::size_t track = index(segment.track);
    if (lastFinalEnd_[track] && isCoveredByFinal(segment, *lastFinalEnd_[track]))
        return false;
    // A blank partial removes the text but not the pending id, so the track's next partial
    // continues the same turn identity.
    if (isBlank(segment.text))
        volatile_[track].reset();
    else
        volatile_[track] = segment;
    // Passing the group count means no group changed: only the last final turn and the volatile
    // turns are rebuilt.
    rebuildTurns(finalGroups_.groups().size(), std::nullopt);
    return true;
}

void LiveTranscriptFeed::clearVolatile()
{
    if (!volatile_[0] && !volatile_[1])
        return;
    volatile_ = {};
    // Dropped before the rebuild, so a later partial derives its id from its own start.
    pendingVolatileTurn_ = {};
    rebuildTurns(finalGroups_.groups().size(), std::nullopt);
}

void LiveTranscriptFeed::updateRoster(const SpeakerRoster& roster)
{
    roster_ = roster;
    // Labels are stored in each turn, hence the rebuild from 0. The ids come out the same because
    // aliases_ still maps adopted ones and known natural ids cannot adopt again.
    rebuildTurns(0, std::nullopt);
}

QString LiveTranscriptFeed::unusedTurnID(const QString& id) const
{
    // Two turns of one track can start within the same millisecond when the
    // other track speaks in between; the later one gets a suffix so that every
    // shown turn keeps a distinct identity.
    if (!shownTurnIDs_.contains(id))
        return id;
    for (int n = 2;; ++n) {
        QString candidate = id + u'#' + QString::number(n);
        if (!shownTurnIDs_.contains(candidate))
            return candidate;
    }
}

void LiveTranscriptFeed::rebuildTurns(qsizetype fromGroup, std::optional<SpeakerTrack> finalTrack)
{
    const QList<TranscriptAssembler::TurnGroup>& groups = finalGroups_.groups();
    // The last final turn is always rebuilt: volatile text may hang on it.
    const qsizetype s = std::max<qsizetype>(0, std::min({fromGroup, finalTurnCount_ - 1, groups.size()}));
    // Ids of the removed turns must be released first; otherwise each rebuilt turn would find its
    // own id taken and gain a suffix.
    for (qsizetype i = s; i < turns_.size(); ++i)
        shownTurnIDs_.remove(turns_[i].id);
    turns_.resize(std::min(s, turns_.size()));

    // The order must match index(): microphone 0, system 1.
    const QString labels[] = {roster_.speakerLabel(SpeakerTrack::microphone),
                              roster_.speakerLabel(SpeakerTrack::system)};

    QList<QString> naturalIDs;
    naturalIDs.reserve(groups.size() - s);
    for (qsizetype g = s; g < groups.size(); ++g) {
        const TranscriptAssembler::TurnGroup& group = groups[g];
        const QString natural = naturalTurnID(group.track, group.start);
        naturalIDs.append(natural);
        std::optional<PendingVolatileTurn>& pending = pendingVolatileTurn_[index(group.track)];
        // Only a natural id not met in an earlier rebuild may adopt, so an older turn being
        // rebuilt cannot take the id of a newer utterance. Example: a volatile turn pending from
        // 12.0 s and a new final group at 12.8 s differ by 0.8, within the window of 3.0, so the
        // final turn keeps the volatile id. The alias makes later rebuilds repeat that choice.
        if (!knownNaturalIDs_.contains(natural) && !aliases_.contains(natural) && pending
            && std::abs(pending->start - group.start) <= adoptionWindow) {
            // The final text of a volatile turn takes over its identity.
            aliases_.insert(natural, pending->id);
            pending.reset();
        }
        const QString id = unusedTurnID(aliases_.value(natural, natural));
        shownTurnIDs_.insert(id);
        turns_.append(LiveTurn(id, group.track, labels[index(group.track)], group.start, group.end, group.text, {}));
    }
    for (const QString& natural : naturalIDs)
        knownNaturalIDs_.insert(natural);
    finalTurnCount_ = groups.size();
    // If the final text joined an existing turn or began outside the window, nobody adopted the
    // id. It is dropped so that the next utterance does not inherit it.
    if (finalTrack)
        pendingVolatileTurn_[index(*finalTrack)].reset();

    // Volatile text, earlier start first; at equal starts the microphone comes first.
    std::array<const CapturedSegment*, 2> volatiles{};
    int count = 0;
    for (const auto& segment : volatile_) {
        if (segment)
            volatiles[count++] = &*segment;
    }
    if (count == 2 && meeting::detail::startsBefore(volatiles[1]->start, volatiles[0]->start))
        std::swap(volatiles[0], volatiles[1]);

    for (int i = 0; i < count; ++i) {
        const CapturedSegment& segment = *volatiles[i];
        const QString trimmed = segment.text.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!turns_.isEmpty()) {
            LiveTurn& last = turns_.last();
            // Extends the final turn's end and text in turns_ only, never in the group, which is
            // why that turn is rebuilt on every pass. If the other track's volatile turn was just
            // added, it is now the last one, and this track's text gets a turn of its own.
            if (last.track == segment.track && segment.start - last.end <= joinGap) {
                last.end = std::max(last.end, segment.end);
                last.volatileText = last.volatileText.isEmpty() ? trimmed : last.volatileText + u' ' + trimmed;
                continue;
            }
        }
        std::optional<PendingVolatileTurn>& pending = pendingVolatileTurn_[index(segment.track)];
        QString id;
        // The id and start of the first partial are kept even if later partials shift their start;
        // adoption is measured from that first start.
        if (pending) {
            id = pending->id;
        } else {
            id = unusedTurnID(speakerTrackName(segment.track) + QStringLiteral("-live-")
                              + millisecondsText(segment.start));
            pending = PendingVolatileTurn{id, segment.start};
        }
        shownTurnIDs_.insert(id);
        turns_.append(
            LiveTurn(id, segment.track, labels[index(segment.track)], segment.start, segment.end, {}, trimmed));
    }
}

QList<LiveTurn> LiveTranscriptFeed::visibleTurns(bool showPartials) const
{
    if (showPartials)
        return turns_;
    QList<LiveTurn> result;
    result.reserve(turns_.size());
    for (const LiveTurn& turn : turns_) {
        if (turn.finalText.isEmpty())
            continue;
        LiveTurn shown = turn;
        shown.volatileText.clear();
        result.append(std::move(shown));
    }
    return result;
}

// Reads the groups rather than turns_, so volatile text and the ends it stretched stay out of the
// result.
QList<TranscriptSegment> LiveTranscriptFeed::transcriptSegments() const
{
    QList<TranscriptSegment> result;
    result.reserve(finalGroups_.groups().size());
    for (const TranscriptAssembler::TurnGroup& group : finalGroups_.groups())
        result.append(TranscriptSegment{group.start, group.end, roster_.speakerLabel(group.track), group.text});
    return result;
}

std::optional<SpeakingShare> LiveTranscriptFeed::speakingShare(bool systemAudioMissing) const
{
    if (systemAudioMissing)
        return std::nullopt;
    // The tally is kept up to date by appendFinal; this fallback goes through all the final
    // segments again on each call.
    if (speechTime_.isIrregular()) {
        return SpeakingShare::from(TranscriptAssembler::segments(finals_, roster_, 0),
                                   roster_.speakerLabel(SpeakerTrack::microphone), false);
    }
    return speechTime_.share(roster_.speakerLabel(SpeakerTrack::microphone),
                             roster_.speakerLabel(SpeakerTrack::system));
}

// ---------------------------------------------------------------- LiveFollowState

void LiveFollowState::pause(const QList<QString>& seen)
{
    // A second pause must keep the first baseline, or turns that arrived since would count as
    // seen.
    if (!isFollowing)
        return;
    isFollowing = false;
    baseline = QSet<QString>(seen.begin(), seen.end());
    unseenCount = 0;
}

void LiveFollowState::follow(const QList<QString>& seen)
{
    isFollowing = true;
    baseline = QSet<QString>(seen.begin(), seen.end());
    unseenCount = 0;
}

void LiveFollowState::update(const QList<QString>& seen)
{
    if (isFollowing) {
        baseline = QSet<QString>(seen.begin(), seen.end());
        unseenCount = 0;
        return;
    }
    // Recounted from the whole list each time, so an id that disappears stops counting. With
    // baseline a, b and the list a, b, c the count is 1; growing text adds nothing while the id
    // stays.
    unseenCount = std::count_if(seen.begin(), seen.end(), [&](const QString& id) { return !baseline.contains(id); });
}

} // namespace talvo::capture
