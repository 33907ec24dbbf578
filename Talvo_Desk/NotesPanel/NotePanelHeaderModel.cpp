/*
 * Computes the header's values on demand from the panel's model, its session and its clock,
 * keeping no copy here. The panel's model refreshes it after session changes and on each tick,
 * while the level meter's signals refresh it directly.
 */
#include "Talvo_Desk/NotesPanel/NotePanelHeaderModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

namespace talvo::desk {

NotePanelHeaderModel::NotePanelHeaderModel(NotePanelViewModel& panel, QObject* parent)
    : ViewPartModel(parent), panel_(panel)
{
    takeFirstLook();
}

bool NotePanelHeaderModel::isLive() const { return panel_.isLive(); }

QString NotePanelHeaderModel::title() const
{
    const NotePanelSession* meeting = panel_.meeting();
    // Both tests are needed: without a meeting, isLive() follows the session's recording flag and
    // can be true while this pointer is null.
    return meeting && isLive() ? meeting->title() : text("mac.common.yourNotes");
}

QString NotePanelHeaderModel::badgeText() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return meeting && meeting->phase() == RecordingPhase::finishing ? text("mac.library.recording.closing")
                                                                    : text("mac.recording.badge");
}

QString NotePanelHeaderModel::clockText() const
{
    const NotePanelSession* meeting = panel_.meeting();
    // Without a meeting or a start time the clock reads as zero seconds.
    const std::optional<Date> start = meeting ? meeting->startedAt() : std::nullopt;
    return formatClock(start ? panel_.clock().now().secondsSince(*start) : 0);
}

bool NotePanelHeaderModel::showsMicOnly() const { return isLive() && panel_.session().systemAudioMissing(); }

bool NotePanelHeaderModel::showsWaveform() const
{
    const NotePanelSession* meeting = panel_.meeting();
    // Finishing hides the waveform, while showsMicOnly() still holds then. The two are never true
    // together, as they test systemAudioMissing() in opposite ways.
    return meeting && meeting->phase() == RecordingPhase::recording && !panel_.session().systemAudioMissing();
}

QList<float> NotePanelHeaderModel::microphoneLevels() const { return panel_.session().meter().microphone(); }

QList<float> NotePanelHeaderModel::systemLevels() const { return panel_.session().meter().system(); }

} // namespace talvo::desk

#include "moc_NotePanelHeaderModel.cpp"
