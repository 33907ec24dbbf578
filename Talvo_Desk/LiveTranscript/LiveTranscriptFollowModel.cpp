/*
 * Decides when the live transcript's list scrolls and keeps the follow state that decision rests
 * on. New turns enter through turnsShown and the reader's own scrolling through reportScroll; both
 * change a copy of the follow state and hand it to setFollow, which stores and refreshes only if
 * it differs. The list itself is asked to move by signal. The ids come from the view's model at
 * each change, so that model must already show the new turns when turnsShown runs.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

namespace talvo::desk {

LiveTranscriptFollowModel::LiveTranscriptFollowModel(LiveTranscriptViewModel& view, QObject* parent)
    : ViewPartModel(parent), view_(view)
{
    takeFirstLook();
}

void LiveTranscriptFollowModel::turnsShown(const QList<capture::LiveTurn>& visible, bool holdStill)
{
    const live::TurnsSignature signature = live::TurnsSignature::of(visible);
    if (signature == signature_)
        return;
    // Compared before signature_ is replaced; a new signature with the same count asks for a
    // scroll without animation.
    const bool grew = signature.count != signature_.count;
    signature_ = signature;
    capture::LiveFollowState follow = follow_;
    follow.update(view_.visibleTurnIDs());
    setFollow(follow);
    if (follow_.isFollowing && !holdStill)
        Q_EMIT scrollToEndRequested(grew);
}

void LiveTranscriptFollowModel::setFollow(const capture::LiveFollowState& follow)
{
    if (follow == follow_)
        return;
    follow_ = follow;
    refresh();
}

void LiveTranscriptFollowModel::pause()
{
    capture::LiveFollowState follow = follow_;
    follow.pause(view_.visibleTurnIDs());
    setFollow(follow);
}

QString LiveTranscriptFollowModel::jumpText() const
{
    if (follow_.unseenCount >= 1)
        return text("mac.live.jumpToLive.count %lld", follow_.unseenCount);
    return text("mac.live.jumpToLive");
}

void LiveTranscriptFollowModel::jumpToLive()
{
    capture::LiveFollowState follow = follow_;
    follow.follow(view_.visibleTurnIDs());
    setFollow(follow);
    Q_EMIT scrollToEndRequested(true);
}

void LiveTranscriptFollowModel::reportScroll(double offset, double visibleHeight, double contentHeight)
{
    const auto now = live::ScrollSnapshot::of(offset, visibleHeight, contentHeight);
    const auto change = live::scrollChange(lastScroll_, now);
    // Stored even when no change comes out, so each report is compared with the one just before
    // it.
    lastScroll_ = now;
    if (!change)
        return;
    if (change->atBottom) {
        capture::LiveFollowState follow = follow_;
        follow.follow(view_.visibleTurnIDs());
        setFollow(follow);
    } else if (change->movedUp) {
        pause();
    }
}

void LiveTranscriptFollowModel::bringIntoView(const QString& turnID)
{
    pause();
    // Pausing comes first, so turns arriving later do not pull the list back to its end. An id
    // without a row still pauses but asks for no scroll.
    if (const int row = view_.listing()->turns()->rowOf(turnID); row >= 0)
        Q_EMIT scrollToRowRequested(row, true);
}

void LiveTranscriptFollowModel::setScrollRequest(const QString& turnID)
{
    if (turnID.isEmpty())
        return;
    bringIntoView(turnID);
    // Used: the property reads empty, so the same id can be asked for again.
    Q_EMIT scrollRequestChanged();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptFollowModel.cpp"
