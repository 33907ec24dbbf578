#pragma once

// The live transcript of a running meeting: final and volatile (still being
// recognised) segments of both tracks merged into speaker turns whose
// identities stay stable while the list changes many times a second. A turn
// keeps its id while its text grows, a volatile turn keeps its id when its
// final text replaces it, and a late segment only regroups from where it lands.

#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace talvo::capture {

// One speaker turn as shown live.
struct LiveTurn {
    QString id;
    meeting::SpeakerTrack track = meeting::SpeakerTrack::microphone;
    QString speaker;
    double start = 0;
    double end = 0;
    QString finalText;    // empty for a turn that only has volatile text
    QString volatileText; // empty when nothing is being recognised

    LiveTurn() = default;
    LiveTurn(QString id, meeting::SpeakerTrack track, QString speaker, double start, double end, QString finalText,
             QString volatileText);

    // Final and volatile text joined by one space (either alone when the other is empty).
    QString displayText() const;
    bool hasVolatileText() const { return !volatileText.isEmpty(); }
    bool isVolatileOnly() const { return finalText.isEmpty(); }

    friend bool operator==(const LiveTurn&, const LiveTurn&) = default;
};

// The final segments in start order, grouped into turns one segment at a time.
// A segment that arrives in order extends or follows the last turn; one that
// lands earlier regroups from the turn just before it, never from the start.
class IncrementalTurnGroups {
public:
    explicit IncrementalTurnGroups(double joinGap = TranscriptAssembler::meetingJoinGap);

    // Adds a final segment; returns the index of the first group that changed
    // (the number of groups when a blank segment changed nothing).
    qsizetype insert(const meeting::CapturedSegment& segment);
    // The index of the group holding position `position` of `ordered()`.
    qsizetype groupIndex(qsizetype position) const;

    double joinGap() const { return joinGap_; }
    // The non-blank segments, trimmed, with their end raised to their start
    // when smaller; sorted by start, equal starts in arrival order.
    const QList<meeting::CapturedSegment>& ordered() const { return ordered_; }
    const QList<TranscriptAssembler::TurnGroup>& groups() const { return groups_; }
    // For each group, the position in `ordered()` of its first segment.
    const QList<qsizetype>& groupStarts() const { return groupStarts_; }

    friend bool operator==(const IncrementalTurnGroups&, const IncrementalTurnGroups&) = default;

private:
    void append(const meeting::CapturedSegment& normalised, qsizetype position);

    double joinGap_;
    QList<meeting::CapturedSegment> ordered_;
    QList<TranscriptAssembler::TurnGroup> groups_;
    QList<qsizetype> groupStarts_;
};

class LiveTranscriptFeed {
public:
    // The largest gap between a turn's end and the next segment of its track
    // for the two to form one turn.
    static constexpr double joinGap = TranscriptAssembler::meetingJoinGap;
    // How far a final turn's start may lie from a pending volatile turn's start
    // for the final turn to take over its identity.
    static constexpr double adoptionWindow = 3.0;

    explicit LiveTranscriptFeed(meeting::SpeakerRoster roster = meeting::SpeakerRoster::empty());

    // A final segment: counted into the talk time, supersedes its track's
    // volatile text, regroups from where it lands.
    void appendFinal(const meeting::CapturedSegment& segment);
    // The recogniser's current guess for a track. False, with nothing changed,
    // when the track's final text already covers it (isCoveredByFinal).
    bool applyVolatile(const meeting::CapturedSegment& segment);
    // Drops all volatile text, e.g. when live transcription stops.
    void clearVolatile();
    // New labels for every turn; identities stay.
    void updateRoster(const meeting::SpeakerRoster& roster);

    // With partials hidden: only turns with final text, without their volatile text.
    QList<LiveTurn> visibleTurns(bool showPartials) const;
    // One labelled segment per final turn.
    QList<meeting::TranscriptSegment> transcriptSegments() const;
    // From the live talk time; from the final segments when the tally saw
    // unusable times.
    std::optional<SpeakingShare> speakingShare(bool systemAudioMissing) const;

    // Final turns in group order, then at most one volatile-only turn per track.
    const QList<LiveTurn>& turns() const { return turns_; }
    const meeting::SpeakerRoster& roster() const { return roster_; }
    // Every final segment, as received, in arrival order.
    const QList<meeting::CapturedSegment>& finals() const { return finals_; }
    const IncrementalTurnGroups& finalGroups() const { return finalGroups_; }
    qsizetype finalTurnCount() const { return finalTurnCount_; }
    const SpeechTimeTally& speechTime() const { return speechTime_; }
    std::optional<meeting::CapturedSegment> volatileSegment(meeting::SpeakerTrack track) const
    {
        return volatile_[index(track)];
    }

    // The track's wire text, "-", and the start in whole milliseconds.
    static QString naturalTurnID(meeting::SpeakerTrack track, double start);

    // Whether a partial result is stale beside the final text of its track
    // that ends at `finalEnd`: the final text reaches its end, or it starts
    // before the final text ended. A recogniser dates a partial from the
    // start of the utterance to all the audio it has heard so far, and the
    // final text of the same utterance from its first word to its last: the
    // partial can end after the final text it became, but a partial of the
    // next utterance never starts before it.
    static bool isCoveredByFinal(const meeting::CapturedSegment& partial, double finalEnd);

private:
    struct PendingVolatileTurn {
        QString id;
        double start = 0;
    };
    static constexpr std::size_t index(meeting::SpeakerTrack track)
    {
        return track == meeting::SpeakerTrack::microphone ? 0 : 1;
    }

    void rebuildTurns(qsizetype fromGroup, std::optional<meeting::SpeakerTrack> finalTrack);
    // The id itself, or with a suffix when a shown turn already uses it.
    QString unusedTurnID(const QString& id) const;

    QList<meeting::CapturedSegment> finals_;
    std::array<std::optional<meeting::CapturedSegment>, 2> volatile_{};
    QList<LiveTurn> turns_;
    meeting::SpeakerRoster roster_;
    QSet<QString> knownNaturalIDs_;
    QHash<QString, QString> aliases_;
    std::array<std::optional<PendingVolatileTurn>, 2> pendingVolatileTurn_{};
    IncrementalTurnGroups finalGroups_;
    qsizetype finalTurnCount_ = 0;
    std::array<std::optional<double>, 2> lastFinalEnd_{};
    SpeechTimeTally speechTime_;
    QSet<QString> shownTurnIDs_; // ids of `turns_`
};

// Whether the live transcript view follows the newest turn, and how many
// turns arrived while it did not.
struct LiveFollowState {
    bool isFollowing = true;
    qsizetype unseenCount = 0;
    QSet<QString> baseline; // ids the user had seen when following stopped

    // Stops following (only when following) and remembers what was seen.
    void pause(const QList<QString>& seen);
    void follow(const QList<QString>& seen);
    // Following: the seen ids become the baseline. Not following: counts the
    // ids outside the baseline.
    void update(const QList<QString>& seen);

    friend bool operator==(const LiveFollowState&, const LiveFollowState&) = default;
};

} // namespace talvo::capture
