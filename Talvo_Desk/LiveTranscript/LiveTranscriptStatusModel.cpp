/*
 * Reduces the session's capture health and live state to one status kind and one line of text.
 * read() fills both fields, and update() calls it before refresh() so that the comparison sees new
 * values. The two histories are not kept here but taken from the session's meter at each call, so
 * a level change needs refresh() alone.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptStatusModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

namespace talvo::desk {

LiveTranscriptStatusModel::LiveTranscriptStatusModel(LiveTranscriptViewModel& view, QObject* parent)
    : ViewPartModel(parent), view_(view), statusKind_(LiveTranscriptViewModel::NoStatus)
{
    read();
    takeFirstLook();
}

QList<float> LiveTranscriptStatusModel::microphoneHistory() const { return view_.session().meter().microphone(); }

QList<float> LiveTranscriptStatusModel::systemHistory() const { return view_.session().meter().system(); }

void LiveTranscriptStatusModel::update()
{
    read();
    refresh();
}

void LiveTranscriptStatusModel::read()
{
    LiveSessionView& session = view_.session();
    // Starting from nothing clears an earlier status once the problem is gone and live
    // transcription has stopped.
    int kind = LiveTranscriptViewModel::NoStatus;
    QString line;
    // A problem wins over listening, even while the session is still transcribing.
    if (const auto problem =
            live::captureProblemText(session.captureHealth(), session.systemAudioMissing(), session.liveRoster())) {
        kind = LiveTranscriptViewModel::ProblemStatus;
        line = *problem;
    } else if (session.isLiveTranscribing()) {
        kind = LiveTranscriptViewModel::ListeningStatus;
        line = text("mac.live.listening %@",
                    speakerName(session.liveRoster().speakerLabel(meeting::SpeakerTrack::system)));
    }
    statusKind_ = kind;
    statusText_ = line;
}

} // namespace talvo::desk

#include "moc_LiveTranscriptStatusModel.cpp"
