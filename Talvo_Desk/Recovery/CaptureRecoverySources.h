#pragma once

// The capture side's readers behind the library's recovery: the journal,
// the recording locks with their liveness, the audio probe and the
// transcript assembly.

#include "MeetingCapture/Journal/RecordingLock.h"
#include "MeetingLibrary/MeetingRecovery.h"

namespace talvo::desk {

class CaptureRecoverySources final : public library::RecoverySources {
public:
    // `systemInfo` must outlive the readers.
    explicit CaptureRecoverySources(
        const capture::RecordingLock::SystemInfo& systemInfo = capture::RecordingLock::SystemInfo::live());

    std::optional<library::RecoveryJournal> replayJournal(const QString& path) const override;
    QList<library::RecoveryLock> locks(const QString& folder) const override;
    bool isOwnerAlive(const library::RecoveryLock& lock) const override;
    library::RecoveryAudioProbe probe(const QString& path) const override;
    QList<meeting::TranscriptSegment> assembleSegments(const QList<meeting::CapturedSegment>& segments,
                                                       const meeting::SpeakerRoster& roster) const override;
    QString transcriptText(const QList<meeting::TranscriptSegment>& segments,
                           const QList<meeting::MeetingNote>& notes) const override;
    qint32 processID() const override;

private:
    const capture::RecordingLock::SystemInfo& systemInfo_;
};

} // namespace talvo::desk
