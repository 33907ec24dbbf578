/*
 * Works out each callout value from the panel's meeting whenever it is read and keeps no copy of
 * the recording's state. Without a meeting the microphone warning and the end notice stay off and
 * the notice text is empty, while the capture health slot stays on.
 */
#include "Talvo_Desk/NotesPanel/NotePanelCalloutsModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include <cmath>

namespace talvo::desk {

QString NotePanelCalloutsModel::endNoticeTextAt(const std::optional<Date>& stopAt, Date now)
{
    if (!stopAt)
        return text("mac.watcher.end.panelNoStop");
    // Rounds up, so 2.1 s left reads as 3 and 0 appears only once the stop is due. The finite
    // check comes before the cast, because converting an infinite or NaN double to qint64 is
    // undefined.
    const double left = std::ceil(stopAt->secondsSince(now));
    const qint64 seconds = left < 1 || !std::isfinite(left) ? 0 : qint64(left);
    return text("mac.watcher.end.panel %lld", seconds);
}

NotePanelCalloutsModel::NotePanelCalloutsModel(NotePanelViewModel& panel, QObject* parent)
    : ViewPartModel(parent), panel_(panel)
{
    takeFirstLook();
}

bool NotePanelCalloutsModel::showsMicOnlyCallout() const
{
    return panel_.meeting() && panel_.session().systemAudioMissing();
}

// Capture problems concern whatever the panel watches, with or without the
// meeting's notes around it.
bool NotePanelCalloutsModel::showsCaptureHealthSlot() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return !meeting || meeting->phase() == RecordingPhase::recording;
}

bool NotePanelCalloutsModel::showsEndNotice() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return meeting && meeting->phase() == RecordingPhase::recording && meeting->endNotice();
}

QString NotePanelCalloutsModel::endNoticeText() const
{
    const NotePanelSession* meeting = panel_.meeting();
    const auto notice = meeting ? meeting->endNotice() : std::nullopt;
    // A notice without a stop time still gets the no-stop text; only a missing notice gives an
    // empty string.
    return notice ? endNoticeTextAt(notice->stopAt, panel_.clock().now()) : QString();
}

void NotePanelCalloutsModel::keepRecording()
{
    if (NotePanelSession* meeting = panel_.meeting())
        meeting->keepRecording();
}

} // namespace talvo::desk

#include "moc_NotePanelCalloutsModel.cpp"
