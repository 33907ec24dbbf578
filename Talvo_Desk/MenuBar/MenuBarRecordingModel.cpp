/*
 * Shows the running recording in the tray window: its clock, speakers, warning and the copying of
 * its transcript. State comes from the environment at each read, while the clock text depends on
 * the last tick handed in, so someone must call setTick for it to advance. A refresh runs two
 * checks, the base's for the properties and one here for the clock text, each with its own signal.
 */
#include "Talvo_Desk/MenuBar/MenuBarRecordingModel.h"

#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

#include <QPointer>

#include <chrono>

namespace talvo::desk {

MenuBarRecordingModel::MenuBarRecordingModel(MenuBarEnvironment& environment, const Clock& clock, QObject* parent)
    : MenuBarPartModel(environment, parent), clock_(clock), tick_(clock.now())
{
    shownClock_ = clockText();
    takeFirstLook();
}

MenuBarRecordingModel::~MenuBarRecordingModel() = default;

void MenuBarRecordingModel::refresh()
{
    MenuBarPartModel::refresh();
    // A recording that starts or ends moves the clock without a tick.
    if (QString clock = clockText(); clock != shownClock_) {
        // Stored before the signal, so a refresh made by a listener finds no difference and does
        // not signal again.
        shownClock_ = std::move(clock);
        Q_EMIT clockChanged();
    }
}

void MenuBarRecordingModel::setTick(Date tick)
{
    // The tick must be set before the refresh, which computes the clock text from it.
    tick_ = tick;
    refresh();
}

void MenuBarRecordingModel::setRecordingCard(RecordingInProgressCardModel* card)
{
    if (recordingCard_ == card)
        return;
    recordingCard_ = card;
    Q_EMIT recordingCardChanged();
}

QString MenuBarRecordingModel::recordingTitle() const { return environment_.recordingTitle(); }

QString MenuBarRecordingModel::clockText() const
{
    const auto startedAt = environment_.recordingStartedAt();
    // Counts from the start to the last tick, not to the present: a tick 75 seconds after the
    // start formats 75, and no recording formats 0.
    return formatClock(startedAt ? tick_.secondsSince(*startedAt) : 0);
}

bool MenuBarRecordingModel::showsSpeakers() const
{
    const meeting::SpeakerRoster& roster = environment_.roster();
    return roster.me || roster.counterpart || roster.counterpartDisclosure();
}

QString MenuBarRecordingModel::microphoneSpeaker() const
{
    return speakerName(environment_.roster().speakerLabel(meeting::SpeakerTrack::microphone));
}

QString MenuBarRecordingModel::systemSpeaker() const
{
    return speakerName(environment_.roster().speakerLabel(meeting::SpeakerTrack::system));
}

QString MenuBarRecordingModel::counterpartDisclosure() const
{
    return environment_.roster().counterpartDisclosure().value_or(QString());
}

bool MenuBarRecordingModel::canCopyTranscript() const { return !environment_.segments().isEmpty(); }

QString MenuBarRecordingModel::sessionWarningText() const { return environment_.sessionWarning().value_or(QString()); }

void MenuBarRecordingModel::copyTranscript()
{
    const auto turns =
        capture::TranscriptAssembler::segments(environment_.segments(), environment_.roster(), transcriptJoinGap);
    // Without a successful copy the feedback label never appears.
    if (!MeetingExporter::copyTranscriptToClipboard(turns, MeetingExporter::systemClipboard()))
        return;
    // Set before the refresh, which then finds the changed value and signals it.
    didCopyTranscript_ = true;
    refresh();
    // Each copy counts its own time; the first to end takes the label away.
    clock_.after(std::chrono::milliseconds(qint64(copiedFeedbackSeconds * 1000)), this, [this] {
        didCopyTranscript_ = false;
        refresh();
    });
}

void MenuBarRecordingModel::finish()
{
    // The library comes up first, where the finished meeting will be listed.
    environment_.showLibrary();
    // The pointer is a parameter, not a capture: the coroutine keeps its own copy of parameters,
    // while captures would go with the temporary lambda at the end of this statement.
    [](QPointer<MenuBarEnvironment> environment) -> QCoro::Task<> {
        if (!environment)
            co_return;
        auto stopping = environment->stopRecording();
        co_await stopping;
    }(QPointer<MenuBarEnvironment>(&environment_));
}

} // namespace talvo::desk

#include "moc_MenuBarRecordingModel.cpp"
