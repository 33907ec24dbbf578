/*
 * Reads the session on each call to give a title, a detail, a track label and two levels, keeping
 * no copy of them; title and detail switch together on whether live transcription runs.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptEmptyStateModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/MeetingLabels.h"

#include <algorithm>

namespace talvo::desk {

namespace {

// Holds a level within 0 to 1: 1.3 becomes 1.0 and -0.2 becomes 0.0.
double unitLevel(float level) { return std::clamp(static_cast<double>(level), 0.0, 1.0); }

} // namespace

LiveTranscriptEmptyStateModel::LiveTranscriptEmptyStateModel(LiveSessionView& session, QObject* parent)
    : ViewPartModel(parent), session_(session)
{
    takeFirstLook();
}

QString LiveTranscriptEmptyStateModel::emptyTitle() const
{
    return session_.isLiveTranscribing() ? text("mac.live.empty.title") : text("mac.live.bar.preparing");
}

QString LiveTranscriptEmptyStateModel::emptyDetail() const
{
    return session_.isLiveTranscribing() ? text("mac.live.empty.detail") : text("mac.live.bar.preparingLine");
}

QString LiveTranscriptEmptyStateModel::systemTrackLabel() const
{
    return text("mac.live.empty.system %@",
                speakerName(session_.liveRoster().speakerLabel(meeting::SpeakerTrack::system)));
}

bool LiveTranscriptEmptyStateModel::systemMissing() const { return session_.systemAudioMissing(); }

double LiveTranscriptEmptyStateModel::microphoneLevel() const
{
    return unitLevel(session_.meter().microphoneCurrent());
}

double LiveTranscriptEmptyStateModel::systemLevel() const
{
    // The system level is the last entry of the meter's history, and the empty check has to come
    // first because last() needs at least one entry.
    const auto history = session_.meter().system();
    return history.isEmpty() ? 0.0 : unitLevel(history.last());
}

} // namespace talvo::desk

#include "moc_LiveTranscriptEmptyStateModel.cpp"
