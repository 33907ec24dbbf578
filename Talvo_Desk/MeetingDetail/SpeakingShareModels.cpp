/*
 * Turns a speaking share into the percentages, labels and bar widths that a view binds to.
 * SpeakingShareModel keeps the last share and the other side's label, and emits changed only when
 * one of them really differs. LiveSpeakingShareModel pulls both through its two callbacks on each
 * refresh(), pushes them into the SpeakingShareModel it holds, and emits shownChanged when a share
 * appears or goes away.
 */
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Session/MeetingSession.h"

#include <algorithm>

namespace talvo::desk {

SpeakingShareBar SpeakingShareBar::widths(double width, qint64 ownPercent)
{
    // The gap comes off first: a width of 102 at 30 percent leaves 100, split into 30 and 70. A
    // width below the gap gives two empty capsules instead of negative ones.
    const double usable = std::max(0.0, width - gap);
    const double own = std::max(0.0, usable * double(ownPercent) / 100.0);
    return {own, std::max(0.0, usable - own)};
}

SpeakingShareModel::SpeakingShareModel(bool compact, QObject* parent)
    : QObject(parent), compact_(compact), counterpart_(meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system))
{
}

void SpeakingShareModel::setShare(std::optional<capture::SpeakingShare> share)
{
    if (share == share_)
        return;
    share_ = share;
    emit changed();
}

void SpeakingShareModel::setCounterpart(const QString& speakerLabel)
{
    // Blank becomes the default before the comparison, so a blank label on a fresh model emits
    // nothing.
    const QString label =
        speakerLabel.trimmed().isEmpty() ? meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system) : speakerLabel;
    if (label == counterpart_)
        return;
    counterpart_ = label;
    emit changed();
}

QString SpeakingShareModel::counterpartIn(const QList<meeting::TranscriptSegment>& segments, const QString& ownSpeaker,
                                          const meeting::SpeakerRoster& roster)
{
    std::optional<QString> other;
    for (const meeting::TranscriptSegment& segment : segments) {
        // The user's own label is matched exactly, without trimming.
        if (!segment.speaker || segment.speaker->trimmed().isEmpty() || *segment.speaker == ownSpeaker
            || segment.text.trimmed().isEmpty())
            continue;
        // A second distinct name settles the answer, so the scan stops: A, user, A gives A, but A,
        // user, B gives the label for several.
        if (other && *other != *segment.speaker)
            return meeting::counterpartsSpeakerLabel();
        other = *segment.speaker;
    }
    return other ? *other : roster.speakerLabel(meeting::SpeakerTrack::system);
}

int SpeakingShareModel::ownPercent() const { return share_ ? int(share_->ownPercent()) : 0; }

QString SpeakingShareModel::ownText() const
{
    if (!share_)
        return {};
    return qtTrId("mac.speech.you") + QLatin1Char(' ') + QString::number(share_->ownPercent()) + QLatin1Char('%');
}

QString SpeakingShareModel::otherText() const
{
    if (!share_)
        return {};
    return speakerName(counterpart_) + QLatin1Char(' ') + QString::number(share_->otherPercent()) + QLatin1Char('%');
}

QString SpeakingShareModel::title() const { return qtTrId("mac.speech.title"); }

QString SpeakingShareModel::unavailableText() const { return qtTrId("mac.speech.unavailable"); }

QString SpeakingShareModel::estimateText() const { return qtTrId("mac.speech.estimate"); }

double SpeakingShareModel::ownBarWidth(double width) const
{
    return SpeakingShareBar::widths(width, share_ ? share_->ownPercent() : 0).own;
}

double SpeakingShareModel::otherBarWidth(double width) const
{
    // Without a share the user's part is 0, so this capsule fills the whole usable width.
    return SpeakingShareBar::widths(width, share_ ? share_->ownPercent() : 0).other;
}

LiveSpeakingShareModel::LiveSpeakingShareModel(const MeetingSession& session, QObject* parent)
    : LiveSpeakingShareModel(
        [&session] { return session.liveFeed().speakingShare(session.systemAudioMissing()); },
        [&session] { return session.liveFeed().roster().speakerLabel(meeting::SpeakerTrack::system); }, parent)
{
    // The delegated constructor has already read once. Its callbacks hold the session by
    // reference, so the session must outlive this model.
    connect(&session, &MeetingSession::transcriptChanged, this, &LiveSpeakingShareModel::refresh);
    connect(&session, &MeetingSession::stateChanged, this, &LiveSpeakingShareModel::refresh);
}

LiveSpeakingShareModel::LiveSpeakingShareModel(std::function<std::optional<capture::SpeakingShare>()> read,
                                               std::function<QString()> counterpart, QObject* parent)
    : QObject(parent), read_(std::move(read)), counterpart_(std::move(counterpart))
{
    // As a member, share_ is destroyed before the QObject base deletes its children, so the parent
    // never deletes it a second time.
    share_.setParent(this);
    refresh();
}

void LiveSpeakingShareModel::refresh()
{
    // Must be read before setShare, which changes what shown() returns.
    const bool wasShown = shown();
    share_.setCounterpart(counterpart_ ? counterpart_() : QString());
    share_.setShare(read_ ? read_() : std::nullopt);
    if (shown() != wasShown)
        emit shownChanged();
}

} // namespace talvo::desk

#include "moc_SpeakingShareModels.cpp"
