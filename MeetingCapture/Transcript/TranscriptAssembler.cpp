/*
 * Builds a meeting transcript from captured segments in three steps: turns() cleans, sorts and
 * joins them, segments() puts speaker labels on the turns, and the MeetingTranscript constructor
 * adds the text and the meeting's details. The text is made from the finished segments, so both
 * show the same turns.
 */
#include "MeetingCapture/Transcript/TranscriptAssembler.h"

#include "MeetingCapture/Transcript/MeetingTranscript.h"
#include "Models/Meeting/SegmentOrder.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Support/Coding/Checked.h"

#include <algorithm>
#include <limits>

namespace talvo::capture {

using meeting::CapturedSegment;
using meeting::MeetingAttendee;
using meeting::MeetingNote;
using meeting::SpeakerRoster;
using meeting::SpeakerTrack;
using meeting::TranscriptSegment;

namespace TranscriptAssembler {

QList<TurnGroup> turns(const QList<CapturedSegment>& segments, double joinGap)
{
    // Points into the caller's list, which outlives it, and keeps the trimmed text so that it is
    // worked out once.
    struct Kept {
        const CapturedSegment* segment;
        QString trimmed;
    };
    std::vector<Kept> kept;
    kept.reserve(static_cast<std::size_t>(segments.size()));
    for (const CapturedSegment& segment : segments) {
        QString trimmed = segment.text.trimmed();
        if (!trimmed.isEmpty())
            kept.push_back({&segment, std::move(trimmed)});
    }
    // Stable, so segments the comparison ranks as equal keep the order in which they were
    // captured.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return meeting::detail::startsBefore(a.segment->start, b.segment->start);
    });

    QList<TurnGroup> groups;
    for (Kept& k : kept) {
        const CapturedSegment& segment = *k.segment;
        if (!groups.isEmpty()) {
            // Only the latest turn can grow, so a segment from the other track in between ends it.
            // With a join gap of 2 and a turn ending at 10, a start at 12 joins and one at 12.5
            // does not.
            TurnGroup& last = groups.last();
            // A NaN gap compares false and so starts a new turn.
            if (last.track == segment.track && segment.start - last.end <= joinGap) {
                // A segment may end inside the turn: one from 4 to 6 must not pull an end of 10
                // back.
                last.end = std::max(last.end, segment.end);
                last.text += u' ';
                last.text += k.trimmed;
                continue;
            }
        }
        groups.append(TurnGroup{segment.track, segment.start, segment.end, std::move(k.trimmed)});
    }
    return groups;
}

QList<TranscriptSegment> segments(const QList<CapturedSegment>& captured, const SpeakerRoster& roster, double joinGap)
{
    const QList<TurnGroup> groups = turns(captured, joinGap);
    QList<TranscriptSegment> result;
    result.reserve(groups.size());
    // Looked up once per track rather than per turn. The order, microphone then system, has to
    // match the index used in the loop.
    const QString labels[] = {roster.speakerLabel(SpeakerTrack::microphone), roster.speakerLabel(SpeakerTrack::system)};
    for (const TurnGroup& group : groups) {
        const QString& label = labels[group.track == SpeakerTrack::microphone ? 0 : 1];
        result.append(TranscriptSegment{group.start, group.end, label, group.text});
    }
    return result;
}

} // namespace TranscriptAssembler

// ---------------------------------------------------------------- MeetingTranscript

MeetingTranscript::MeetingTranscript(QString title, QString rawText, QList<TranscriptSegment> segments,
                                     qint64 durationSeconds, QString language, Date occurredAt, QString externalId,
                                     QList<MeetingAttendee> declaredAttendees)
    : title(std::move(title))
    , rawText(std::move(rawText))
    , segments(std::move(segments))
    , durationSeconds(durationSeconds)
    , language(std::move(language))
    , occurredAt(occurredAt)
    , externalId(std::move(externalId))
    , declaredAttendees(std::move(declaredAttendees))
{
}

namespace {

// Rounding gives no value both for NaN and for numbers out of range, so the two are told apart
// afterwards. Infinities end at the limit of their sign.
qint64 wholeSeconds(double duration)
{
    if (const auto rounded = roundedInteger<qint64>(duration))
        return *rounded;
    if (std::isnan(duration))
        return 0;
    return duration > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

// The list parameter is called captured so that segments in the body means the member, already
// joined and labelled.
MeetingTranscript::MeetingTranscript(const QString& title, const QList<CapturedSegment>& captured,
                                     const QList<MeetingNote>& notes, const QString& language, double duration,
                                     Date occurredAt, const QString& externalId, const SpeakerRoster& roster)
    : title(title)
    , segments(TranscriptAssembler::segments(captured, roster, TranscriptAssembler::meetingJoinGap))
    , durationSeconds(wholeSeconds(duration))
    , language(language)
    , occurredAt(occurredAt)
    , externalId(externalId)
    , declaredAttendees(roster.transcriptAttendees())
{
    // Set in the body because rawText is declared before segments and so is initialised first. In
    // the initialiser list it would read segments before they exist.
    rawText = TranscriptAssembler::text(segments, notes);
}

} // namespace talvo::capture
