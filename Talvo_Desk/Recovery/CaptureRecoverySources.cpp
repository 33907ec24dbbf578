/*
 * Translates the capture side's journal, locks, audio probe and transcript into the types the
 * library's recovery works with. It keeps no state but a reference to the system information used
 * to tell whether a lock's owner is alive. Damaged or vanished files become ordinary results, such
 * as nullopt, an unreadable lock or a dead owner, so that recovery can go on with the rest.
 */
#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"

#include "MeetingCapture/Journal/MeetingJournal.h"
#include "MeetingCapture/Mixdown/AudioFileCheck.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Support/Log.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace talvo::desk {

namespace {

TALVO_LOG_CATEGORY(lcJournalReplay, "MeetingJournal")

} // namespace

CaptureRecoverySources::CaptureRecoverySources(const capture::RecordingLock::SystemInfo& systemInfo)
    : systemInfo_(systemInfo)
{
}

// Returns nullopt only when reading throws a MeetingJournalError. A journal that is merely damaged
// still comes back with the lines that could be read, after a warning.
std::optional<library::RecoveryJournal> CaptureRecoverySources::replayJournal(const QString& path) const
{
    capture::MeetingJournal::Contents contents;
    try {
        contents = capture::MeetingJournal::read(path);
    } catch (const capture::MeetingJournalError& error) {
        qCWarning(lcJournalReplay).noquote()
            << QStringLiteral("Diario %1 non leggibile: si recupera dalle tracce").arg(QFileInfo(path).fileName())
            << error.description();
        return std::nullopt;
    }
    // What a crash or a full disk leaves: lines that did not decode, or a last
    // line cut short. The rest of the journal is recovered; the user's file stays.
    if (contents.skippedLines > 0 || contents.hadTruncatedTail)
        qCWarning(lcJournalReplay).noquote()
            << QStringLiteral("Diario %1: %2 righe illeggibili saltate%3, %4 righe lette")
                   .arg(QFileInfo(path).fileName())
                   .arg(contents.skippedLines)
                   .arg(contents.hadTruncatedTail ? QStringLiteral(" e l'ultima riga interrotta ignorata") : QString())
                   .arg(contents.validLines);
    library::RecoveryJournal journal;
    // The header may be missing while the events are intact. The journal's header then stays unset
    // and the segments, notes and removals are still handed over.
    if (contents.header)
        journal.header = library::RecoveryJournal::Header{contents.header->title,        contents.header->startedAt,
                                                          contents.header->ownerSubject, contents.header->ownerEmail,
                                                          contents.header->templateKey,  contents.header->roster};
    journal.segments = contents.segments;
    journal.notes = contents.notes;
    journal.removedNoteIDs = contents.removedNoteIDs;
    journal.lastEventAt = contents.lastEventAt;
    return journal;
}

// A lock file that could not be read is listed too, with its path but without process or session.
// The library can therefore still see that the file is there.
QList<library::RecoveryLock> CaptureRecoverySources::locks(const QString& folder) const
{
    QList<library::RecoveryLock> result;
    for (const auto& listed : capture::RecordingLock::locks(folder)) {
        library::RecoveryLock lock;
        lock.path = listed.url;
        if (listed.lock) {
            lock.readable = true;
            lock.pid = listed.lock->pid;
            lock.sessionID = listed.lock->sessionID;
        }
        result.append(lock);
    }
    return result;
}

// Reads the file again instead of trusting the listed pid, since the lock may have changed or gone
// in between. Any RecordingLockError counts as a dead owner, including one for a file that cannot
// be read.
bool CaptureRecoverySources::isOwnerAlive(const library::RecoveryLock& lock) const
{
    try {
        return capture::RecordingLock::read(lock.path).isOwnerAlive(systemInfo_);
    } catch (const capture::RecordingLockError&) {
        // Gone since it was listed: its owner released it.
        return false;
    }
}

// Only a readable file carries its duration; empty and unreadable ones report 0, so the kind must
// be looked at before the duration. A kind outside the listed ones ends as unreadable.
library::RecoveryAudioProbe CaptureRecoverySources::probe(const QString& path) const
{
    const capture::AudioFileCheck::Probe probe = capture::AudioFileCheck::probe(path);
    switch (probe.kind) {
    case capture::AudioFileCheck::Probe::Kind::readable:
        return {library::RecoveryAudioProbe::Kind::readable, probe.duration};
    case capture::AudioFileCheck::Probe::Kind::empty:
        return {library::RecoveryAudioProbe::Kind::empty, 0};
    case capture::AudioFileCheck::Probe::Kind::unreadable:
        break;
    }
    return {library::RecoveryAudioProbe::Kind::unreadable, 0};
}

QList<meeting::TranscriptSegment>
CaptureRecoverySources::assembleSegments(const QList<meeting::CapturedSegment>& segments,
                                         const meeting::SpeakerRoster& roster) const
{
    // The gap is the assembler's own constant for meetings, so the rule for joining segments is
    // not repeated here.
    return capture::TranscriptAssembler::segments(segments, roster, capture::TranscriptAssembler::meetingJoinGap);
}

QString CaptureRecoverySources::transcriptText(const QList<meeting::TranscriptSegment>& segments,
                                               const QList<meeting::MeetingNote>& notes) const
{
    return capture::TranscriptAssembler::text(segments, notes);
}

// Qt returns the pid as 64 bits; it is narrowed to the 32 bits of the interface.
qint32 CaptureRecoverySources::processID() const { return qint32(QCoreApplication::applicationPid()); }

} // namespace talvo::desk
