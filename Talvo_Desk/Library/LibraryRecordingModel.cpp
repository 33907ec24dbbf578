/*
 * Turns the environment's recording phase into the button's three answers and tells views when
 * they change. Each phase change runs the connected handler, which refreshes the snapshot and may
 * then emit ended. The answers read the environment directly; phase_ serves only to recognise the
 * end of a recording.
 */
#include "Talvo_Desk/Library/LibraryRecordingModel.h"

#include "Talvo_Desk/Library/LibraryEnvironment.h"

#include <utility>

namespace talvo::desk {

LibraryRecordingModel::LibraryRecordingModel(LibraryEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment), phase_(environment.recordingPhase())
{
    connect(&environment_, &LibraryEnvironment::recordingPhaseChanged, this, [this] {
        const auto phase = environment_.recordingPhase();
        // exchange stores the new phase and yields the old one: recording to finishing gives true,
        // finishing to idle gives false, so one recording ends once.
        const bool ended =
            std::exchange(phase_, phase) == RecordingPhase::recording && phase != RecordingPhase::recording;
        // Refreshed first, so that views have been told of the new values before ended is emitted.
        refresh();
        if (ended)
            emit this->ended();
    });
}

bool LibraryRecordingModel::showsNewRecording() const
{
    const auto phase = environment_.recordingPhase();
    return phase != RecordingPhase::recording && phase != RecordingPhase::finishing;
}

bool LibraryRecordingModel::canStartRecording() const { return environment_.recordingPhase() == RecordingPhase::idle; }

bool LibraryRecordingModel::isStartingRecording() const
{
    return environment_.recordingPhase() == RecordingPhase::starting;
}

void LibraryRecordingModel::setCard(RecordingInProgressCardModel* card)
{
    if (card_ == card)
        return;
    card_ = card;
    refresh();
}

void LibraryRecordingModel::startNewRecording()
{
    if (canStartRecording())
        environment_.startRecording();
}

void LibraryRecordingModel::refresh(bool quietly)
{
    if (shown_.update(*this) && !quietly)
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibraryRecordingModel.cpp"
