#pragma once

// Real leftovers of interrupted recordings for the recovery tests: ADTS
// tracks made by FFmpeg, journals written by the journal itself, rescue
// files and recording locks.

#include "MeetingCapture/Journal/MeetingJournal.h"
#include "MeetingCapture/Journal/RecordingLock.h"
#include "MeetingLibrary/MeetingRescueFile.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace talvo::desk::recoverytest {

inline QString newMeetingID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

// A mono ADTS track of `seconds` of tone at `path`.
inline bool writeTrack(const QString& path, double seconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return talvo::testing::runProgram(QStringLiteral("ffmpeg"),
                                      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                       QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                       QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                                       QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"),
                                       QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("adts"), path})
        .ok;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A journal with a header, the given segments and notes.
inline void writeJournal(const QString& folder, const QString& id, const QString& title, Date startedAt,
                         const QList<meeting::CapturedSegment>& segments, const QList<meeting::MeetingNote>& notes = {})
{
    talvo::testing::TestClock clock(startedAt.addingSeconds(60));
    capture::MeetingJournal journal(capture::MeetingJournal::journalURL(folder, id), clock);
    capture::MeetingJournal::Header header;
    header.id = id;
    header.title = title;
    header.startedAt = startedAt;
    journal.appendHeader(header);
    for (const auto& segment : segments)
        journal.appendSegment(segment);
    for (const auto& note : notes)
        journal.appendNote(note);
    journal.close();
}

inline void setModified(const QString& path, Date date)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(date.toQDateTime(), QFileDevice::FileModificationTime));
}

// The pid of a process that has ended.
inline qint32 deadProcessID()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return qint32(pid);
}

} // namespace talvo::desk::recoverytest
