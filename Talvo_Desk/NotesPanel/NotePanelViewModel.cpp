#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include "Talvo_Desk/InCall/CaptureHealthBannerModel.h"
#include "Talvo_Desk/LiveTranscript/LiveSessionView.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"

#include <algorithm>

namespace talvo::desk {

namespace {

// Room the notes keep above the drawer and the copilot below them.
constexpr double notesReserve = 150 + 340;

} // namespace

double NotePanelViewModel::drawerHeight(double panelHeight)
{
    const double room = std::min(panelHeight - notesReserve, panelHeight * 0.5);
    if (room > 460)
        return 460;
    return room > 220 ? room : 220;
}

double NotePanelViewModel::sideNotesWidth(double panelWidth, double notesColumnWidth)
{
    return std::max(260.0, std::min(panelWidth - NotePanelGeometry::transcriptColumnLeast, notesColumnWidth));
}

NotePanelViewModel::NotePanelViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , session_(*deps.session)
    , controller_(*deps.controller)
    , chrome_(deps.controller->chrome())
    , preferences_(*deps.preferences)
    , clipboard_(deps.clipboard)
    , clock_(deps.clock)
    , transcribesOnDevice_(std::move(deps.transcribesOnDevice))
    , openFocus_(std::move(deps.openFocus))
    , lastLayout_(chrome_.transcriptLayout())
{
    LiveSessionView* session = &session_;
    strip_ =
        std::make_unique<PanelGrabStripModel>(controller_, preferences_, [session] { return session->isRecording(); });

    makeTranscript(capture::LiveTranscriptLayout::side);
    bar_ = std::make_unique<LiveTranscriptBarModel>(session_, preferences_);
    card_ = std::make_unique<NoLiveTranscriptCardModel>(std::move(deps.openSettings),
                                                        [chrome = &chrome_] { chrome->setNoLiveCardOpen(false); });
    health_ = std::make_unique<CaptureHealthBannerModel>(session_, CaptureHealthBannerModel::Callout, *clock_);

    connect(&session_, &LiveSessionView::recordingChanged, this, [this] {
        strip_->recordingChanged();
        refresh();
    });
    connect(&session_, &LiveSessionView::liveStatusChanged, this, &NotePanelViewModel::refresh);
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this, &NotePanelViewModel::changed);
    connect(&chrome_, &NotePanelChrome::transcriptLayoutChanged, this, &NotePanelViewModel::layoutChanged);
    for (auto signal : {&NotePanelChrome::isNoLiveCardOpenChanged, &NotePanelChrome::notesColumnWidthChanged})
        connect(&chrome_, signal, this, &NotePanelViewModel::refresh);
    refresh();
}

NotePanelViewModel::~NotePanelViewModel() = default;

std::optional<capture::LiveTranscriptLayout> NotePanelViewModel::layout() const { return chrome_.transcriptLayout(); }

int NotePanelViewModel::glassLevel() const { return preferences_.glassLevel(); }

bool NotePanelViewModel::isRecording() const { return session_.isRecording(); }

bool NotePanelViewModel::showsSideTranscript() const
{
    return isRecording() && layout() == capture::LiveTranscriptLayout::side;
}

bool NotePanelViewModel::showsDrawer() const
{
    return isRecording() && layout() == capture::LiveTranscriptLayout::bottom;
}

bool NotePanelViewModel::showsNoLiveCard() const
{
    return isRecording() && !session_.isLiveTranscribing() && session_.liveUnavailableReason()
        && chrome_.isNoLiveCardOpen();
}

bool NotePanelViewModel::showsBar() const { return isRecording() && layout() != capture::LiveTranscriptLayout::bottom; }

double NotePanelViewModel::notesColumnWidth() const { return chrome_.notesColumnWidth(); }

void NotePanelViewModel::toggleLiveTranscript() { controller_.toggleLiveTranscript(); }

void NotePanelViewModel::makeTranscript(capture::LiveTranscriptLayout layout)
{
    LiveTranscriptViewModel::Dependencies view;
    view.session = &session_;
    view.preferences = &preferences_;
    view.clipboard = clipboard_;
    view.clock = clock_;
    view.variant = layout == capture::LiveTranscriptLayout::side ? LiveTranscriptViewModel::Panel
                                                                 : LiveTranscriptViewModel::Drawer;
    view.onClose = [controller = &controller_] { controller->closeLiveTranscript(true); };
    view.onExpand = openFocus_;
    // The view of the last opening may still be bound to the old one until it goes.
    if (transcript_)
        transcript_.release()->deleteLater();
    transcript_ = std::make_unique<LiveTranscriptViewModel>(std::move(view));
    Q_EMIT transcriptChanged();
}

void NotePanelViewModel::layoutChanged()
{
    const auto now = layout();
    if (now && !lastLayout_)
        makeTranscript(*now);
    lastLayout_ = now;
    refresh();
}

void NotePanelViewModel::refresh()
{
    card_->setReason(session_.liveUnavailableReason(), transcribesOnDevice_ && transcribesOnDevice_());
    // Open while the transcript is, or while the card stands in for it.
    bar_->setOpen(layout() ? true : session_.liveUnavailableReason() && chrome_.isNoLiveCardOpen());
    bar_->setShowsLine(!layout() && !showsNoLiveCard());
    Q_EMIT changed();
}

} // namespace talvo::desk
