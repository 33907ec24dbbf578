/*
 * Routes the session's, preferences' and level meter's signals to the models that make up the
 * transcript view. A change of turns goes through refreshTurns(), which updates the list, then
 * following, then the search; refreshParts() afterwards lets the other parts compare their values.
 * The parts reach shared state through this object's accessors, or through the session directly.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptDigestModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptEmptyStateModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptHeaderModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptListingModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptSearchModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptStatusModel.h"

namespace talvo::desk {

// The session, preferences, clipboard and clock pointers must not be null, as they are
// dereferenced here. Parts are built from *this while it is still under construction, and the
// status model already calls session(), so the references must be declared before the parts in the
// class: declaration order decides initialisation.
LiveTranscriptViewModel::LiveTranscriptViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , session_(*deps.session)
    , preferences_(*deps.preferences)
    , clipboard_(*deps.clipboard)
    , clock_(*deps.clock)
    , variant_(deps.variant)
    , onClose_(std::move(deps.onClose))
    , onExpand_(std::move(deps.onExpand))
    , listing_(std::make_unique<LiveTranscriptListingModel>(*this))
    , follow_(std::make_unique<LiveTranscriptFollowModel>(*this))
    , search_(std::make_unique<LiveTranscriptSearchModel>(*this))
    , header_(std::make_unique<LiveTranscriptHeaderModel>(*this))
    , status_(std::make_unique<LiveTranscriptStatusModel>(*this))
    , digest_(std::make_unique<LiveTranscriptDigestModel>(session_))
    , emptyState_(std::make_unique<LiveTranscriptEmptyStateModel>(session_))
{
    connect(&session_, &LiveSessionView::transcriptChanged, this, [this] {
        refreshTurns();
        refreshParts();
    });
    connect(&session_, &LiveSessionView::marksChanged, search_.get(), &LiveTranscriptSearchModel::findAgain);
    for (auto signal : {&LiveSessionView::liveStatusChanged, &LiveSessionView::captureHealthChanged})
        connect(&session_, signal, this, [this] {
            // refreshParts() only makes the status line compare its stored values; update() is
            // what reads them from the session again.
            status_->update();
            refreshParts();
        });
    connect(&session_, &LiveSessionView::digestChanged, digest_.get(), &LiveTranscriptDigestModel::update);
    // The turns shown (the words not settled yet among them) and the text's size.
    for (auto signal : {&LiveTranscriptPreferences::showPartialsChanged, &LiveTranscriptPreferences::textSizeChanged})
        connect(&preferences_, signal, this, [this] {
            refreshTurns();
            refreshParts();
        });
    // The levels move many times a second: only the parts that show them look again.
    auto& meter = session_.meter();
    for (auto signal : {&capture::AudioLevelMeter::microphoneChanged, &capture::AudioLevelMeter::systemChanged,
                        &capture::AudioLevelMeter::microphoneCurrentChanged}) {
        connect(&meter, signal, status_.get(), &LiveTranscriptStatusModel::refresh);
        connect(&meter, signal, emptyState_.get(), &LiveTranscriptEmptyStateModel::refresh);
    }
    refreshTurns();
    refreshParts();
}

// Defined here because the unique_ptr members need the complete part types, which the header only
// declares.
LiveTranscriptViewModel::~LiveTranscriptViewModel() = default;

bool LiveTranscriptViewModel::hasTurns() const { return listing_->turns()->count() > 0; }

QList<QString> LiveTranscriptViewModel::visibleTurnIDs() const
{
    const LiveTurnListModel& turns = *listing_->turns();
    QList<QString> ids;
    ids.reserve(turns.count());
    for (const auto& turn : turns.turns())
        ids.append(turn.id);
    return ids;
}

void LiveTranscriptViewModel::refreshTurns()
{
    // Taken before the list changes, since hasTurns() reads the list itself. Going from 0 to 3
    // turns emits the signal, going from 3 to 4 does not.
    const bool hadTurns = hasTurns();
    const QList<capture::LiveTurn> visible = session_.visibleTurns(preferences_.showPartials());
    // The gap is set before the turns, so rows inserted next are laid out with it from the start.
    listing_->turns()->setLineGap(listing_->rowLineGap());
    listing_->turns()->setTurns(visible);
    if (hadTurns != hasTurns())
        Q_EMIT hasTurnsChanged();
    // The reader's search hit stays where it is while they search.
    follow_->turnsShown(visible, search_->holdsTheList());
    // Runs after setTurns(), so the search looks again once the list holds the new words.
    search_->findAgain();
}

void LiveTranscriptViewModel::refreshParts()
{
    header_->refresh();
    status_->refresh();
    listing_->refresh();
    emptyState_->refresh();
}

void LiveTranscriptViewModel::close()
{
    // Calling an empty std::function throws, so a host that gives no onClose makes this a no-op.
    if (onClose_)
        onClose_();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptViewModel.cpp"
