/*
 * Answers what the transcript's header shows and carries out its buttons. Apart from the copy
 * confirmation it keeps no values of its own: each answer is read afresh from the view's model,
 * its session or its preferences. The buttons act through the same model, on the preferences, the
 * clipboard or the expand handler.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptHeaderModel.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

namespace talvo::desk {

// The callback ignores its key because there is a single confirmation here; it refreshes so that
// didCopy is read again.
LiveTranscriptHeaderModel::LiveTranscriptHeaderModel(LiveTranscriptViewModel& view, QObject* parent)
    : ViewPartModel(parent), view_(view), copied_(view.clock(), this, [this](const QString&) { refresh(); })
{
    takeFirstLook();
}

bool LiveTranscriptHeaderModel::compactTitle() const { return view_.variant() == LiveTranscriptViewModel::Drawer; }

bool LiveTranscriptHeaderModel::showsTextSizeButtons() const
{
    return view_.variant() == LiveTranscriptViewModel::Focus;
}

bool LiveTranscriptHeaderModel::showsExpand() const
{
    // The handler is part of the condition because expand relies on this answer before calling it.
    return view_.variant() != LiveTranscriptViewModel::Focus && bool(view_.onExpand());
}

bool LiveTranscriptHeaderModel::isLiveTranscribing() const { return view_.session().isLiveTranscribing(); }

bool LiveTranscriptHeaderModel::canShrinkText() const
{
    // This and canGrowText rely on textSizes running from smallest to largest, so its ends are the
    // limits.
    return view_.preferences().textSize() > LiveTranscriptLook::textSizes.front();
}

bool LiveTranscriptHeaderModel::canGrowText() const
{
    return view_.preferences().textSize() < LiveTranscriptLook::textSizes.back();
}

bool LiveTranscriptHeaderModel::canCopy() const { return !view_.session().segments().isEmpty(); }

void LiveTranscriptHeaderModel::stepTextSize(int step)
{
    LiveTranscriptPreferences& preferences = view_.preferences();
    preferences.setTextSize(LiveTranscriptLook::steppedTextSize(preferences.textSize(), step));
}

void LiveTranscriptHeaderModel::copyTranscript()
{
    LiveSessionView& session = view_.session();
    const auto segments = session.segments();
    if (segments.isEmpty())
        return;
    // The copy is built from the session's segments and not from the turns in the list, so the
    // list's search and display settings have no part in it.
    const auto turns = capture::TranscriptAssembler::segments(segments, session.roster(),
                                                              capture::TranscriptAssembler::meetingJoinGap);
    // A failed copy ends here, so the confirmation is raised only once the copy has succeeded.
    if (!MeetingExporter::copyTranscriptToClipboard(turns, view_.clipboard()))
        return;
    copied_.raise();
}

void LiveTranscriptHeaderModel::expand()
{
    if (showsExpand())
        view_.onExpand()();
}

} // namespace talvo::desk

#include "moc_LiveTranscriptHeaderModel.cpp"
