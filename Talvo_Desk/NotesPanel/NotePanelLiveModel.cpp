/*
 * Derives what the live part of the panel shows from the session's state, the transcript's layout
 * and the chrome's open flag for the card. Layout changes reach it through the panel's refresh,
 * and the view passes in its current size to get the drawer's height or the notes' width.
 */
#include "Talvo_Desk/NotesPanel/NotePanelLiveModel.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/NotesPanel/NotePanelChrome.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include <algorithm>

namespace talvo::desk {

double NotePanelLiveModel::drawerHeight(double panelHeight)
{
    // The result stays between 220 and 460. A panel of 720 gives min(230, 360) = 230, one of 600
    // gives 110 and so 220, and one of 1000 gives 500 and so 460.
    const double room = std::min(panelHeight - notesReserve, panelHeight * 0.5);
    if (room > 460)
        return 460;
    return room > 220 ? room : 220;
}

double NotePanelLiveModel::sideNotesWidth(double panelWidth, double notesColumnWidth)
{
    // The floor of 260 wins over the transcript's 380: with notes of 400, a panel of 700 leaves
    // them 320, but one of 600 gives 260 rather than 220.
    return std::max(260.0, std::min(panelWidth - NotePanelGeometry::transcriptColumnLeast, notesColumnWidth));
}

NotePanelLiveModel::NotePanelLiveModel(NotePanelViewModel& panel, QObject* parent)
    : ViewPartModel(parent), panel_(panel), copied_(panel.clock(), this, [this](const QString&) { refresh(); })
{
    takeFirstLook();
}

bool NotePanelLiveModel::showsSideTranscript() const
{
    return panel_.isLive() && panel_.layout() == LiveTranscriptLayout::side;
}

bool NotePanelLiveModel::showsDrawer() const
{
    return panel_.isLive() && panel_.layout() == LiveTranscriptLayout::bottom;
}

bool NotePanelLiveModel::showsNoLiveCard() const
{
    const LiveSessionView& session = panel_.session();
    // The open flag alone is not enough: the card goes as soon as live transcription runs or the
    // reason disappears.
    return session.isRecording() && !session.isLiveTranscribing() && session.liveUnavailableReason()
        && panel_.chrome().isNoLiveCardOpen();
}

bool NotePanelLiveModel::showsBar() const
{
    // A closed transcript has no layout, which compares unequal to bottom, so the bar shows then
    // too.
    return panel_.session().isRecording() && panel_.layout() != LiveTranscriptLayout::bottom;
}

double NotePanelLiveModel::notesColumnWidth() const { return panel_.chrome().notesColumnWidth(); }

bool NotePanelLiveModel::hasTranscript() const { return !panel_.session().segments().isEmpty(); }

void NotePanelLiveModel::toggleLiveTranscript() { panel_.controller().toggleLiveTranscript(); }

void NotePanelLiveModel::copyTranscript()
{
    LiveSessionView& session = panel_.session();
    QClipboard* clipboard = panel_.clipboard();
    const auto segments = session.segments();
    if (segments.isEmpty() || !clipboard)
        return;
    const auto turns = capture::TranscriptAssembler::segments(segments, session.roster(),
                                                              capture::TranscriptAssembler::meetingJoinGap);
    if (!MeetingExporter::copyTranscriptToClipboard(turns, *clipboard))
        return;
    copied_.raise();
}

} // namespace talvo::desk

#include "moc_NotePanelLiveModel.cpp"
