/*
 * Finds the query among the shown turns and keeps track of the hit the reader is on. Opening,
 * closing, editing and stepping each set their fields and then call findAgain, which rebuilds the
 * hits, decorates the list, refreshes and has the follow model show a new current hit. hitIndex_
 * may lie past the end of rebuilt hits, so the position is read through hitPosition.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSearchModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTurnListModel.h"

#include <algorithm>

namespace talvo::desk {

LiveTranscriptSearchModel::LiveTranscriptSearchModel(LiveTranscriptViewModel& view, QObject* parent)
    : ViewPartModel(parent), view_(view)
{
    takeFirstLook();
}

bool LiveTranscriptSearchModel::holdsTheList() const { return isSearching_ && !live::searchNeedle(query_).isEmpty(); }

void LiveTranscriptSearchModel::findAgain()
{
    LiveTurnListModel& turns = *view_.listing()->turns();
    hits_.clear();
    const QString needle = isSearching_ ? live::searchNeedle(query_) : QString();
    if (!needle.isEmpty()) {
        for (const auto& turn : turns.turns())
            if (live::containsNeedle(turn.displayText(), needle))
                hits_.append(turn.id);
    }
    const QString hit = currentHitId();
    // Runs without a needle too: that takes the old query off the list, and the marked turns
    // travel in the same call.
    turns.setDecorations(needle, hit, view_.session().markedTurnIDs());
    refresh();
    // An unchanged hit does not scroll again, so the reader can move away while the search is
    // rerun. An empty hit is remembered as well, so finding the same turn after a cleared search
    // does scroll.
    if (hit == lastHit_)
        return;
    lastHit_ = hit;
    if (!hit.isEmpty())
        view_.follow()->bringIntoView(hit);
}

int LiveTranscriptSearchModel::hitPosition() const
{
    if (hits_.isEmpty())
        return 0;
    // With 3 hits and hitIndex_ at 5 this gives min(2, 5) + 1 = 3.
    return std::min(int(hits_.size()) - 1, hitIndex_) + 1;
}

QString LiveTranscriptSearchModel::currentHitId() const
{
    const int position = hitPosition();
    return position > 0 ? hits_[position - 1] : QString();
}

QString LiveTranscriptSearchModel::searchCountText() const
{
    if (!holdsTheList())
        return {};
    if (hits_.isEmpty())
        return text("mac.live.search.none");
    return text("mac.live.search.count %lld %lld", hitPosition(), hitCount());
}

void LiveTranscriptSearchModel::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    hitIndex_ = 0;
    findAgain();
}

void LiveTranscriptSearchModel::toggleSearch()
{
    if (isSearching_) {
        closeSearch();
        return;
    }
    isSearching_ = true;
    findAgain();
    Q_EMIT searchFocusRequested();
}

void LiveTranscriptSearchModel::closeSearch()
{
    isSearching_ = false;
    // Cleared directly and not through setQuery, so the search is rerun once, after all three
    // fields are reset.
    query_.clear();
    hitIndex_ = 0;
    findAgain();
}

void LiveTranscriptSearchModel::stepHit(int step)
{
    const int count = hitCount();
    if (count == 0)
        return;
    // Starts from the clamped position, since hitIndex_ may be past the last hit.
    const int current = hitPosition() - 1;
    // A remainder in C++ can be negative, hence the added count: with 4 hits, -1 from the first
    // gives (-1 + 4) % 4 = 3, the last, and +1 from there gives 0.
    hitIndex_ = ((current + step) % count + count) % count;
    findAgain();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptSearchModel.cpp"
