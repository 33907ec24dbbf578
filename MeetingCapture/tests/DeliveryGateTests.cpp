/*
 * Checks which generated audio files can be decoded, and how a delivery decision is reached from a
 * list of such files. The first test runs a table of good, damaged, empty and absent files through
 * the probe and its yes-or-no form. The second hands that yes-or-no check to the gate, wrapped in
 * a counter, so the number of files read is visible as well as the verdict.
 */
#include "MeetingCapture/Mixdown/AudioDeliveryGate.h"
#include "MeetingCapture/Mixdown/AudioFileCheck.h"

#include "MixdownFixture.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using talvo::capture::AudioDeliveryGate;
using talvo::capture::AudioFileCheck;
using Probe = talvo::capture::AudioFileCheck::Probe;
using Verdict = talvo::capture::AudioDeliveryGate::Verdict;

namespace {

class AudioFileCheckTest : public talvo::testing::GeneratedAudioTest {};

} // namespace

TEST_F(AudioFileCheckTest, ProbeTable)
{
    const QString adts = tone(QStringLiteral("two-seconds.aac"), 440, 2.0);
    const QString m4a = tone(QStringLiteral("two-seconds.m4a"), 440, 2.0);
    // 3000 frames at 48 kHz last 0.0625 s, so reading the end by stepping back a whole block would
    // land before frame 0.
    const QString shortTrack = tone(QStringLiteral("short.aac"), 440, 3000.0 / 48000); // under one block
    writeFile(QStringLiteral("empty.aac"), {});
    writeFile(QStringLiteral("text.aac"), "this is not audio at all, just text\n");

    // A crash cut the ADTS track inside its last frame: the whole frames
    // before the cut still make a readable track.
    QByteArray torn = readFile(QStringLiteral("two-seconds.aac"));
    torn.chop(37);
    writeFile(QStringLiteral("torn.aac"), torn);

    // An ".m4a" whose index promises more than the file holds (cut off
    // mid-stream): its beginning decodes, its end does not.
    tone(QStringLiteral("faststart.m4a"), 440, 4.0, {QStringLiteral("-movflags"), QStringLiteral("+faststart")});
    // With +faststart the index sits at the front, so the first half of the bytes keeps it and
    // loses only later audio. With the index at the end, the cut would remove it and test a
    // different failure.
    const QByteArray whole = readFile(QStringLiteral("faststart.m4a"));
    writeFile(QStringLiteral("cut.m4a"), whole.left(whole.size() / 2));

    struct Case {
        const char* name;
        QString file;
        Probe::Kind kind;
    };
    const Case cases[] = {
        {"ADTS track", adts, Probe::Kind::readable},
        {"m4a", m4a, Probe::Kind::readable},
        {"3000 frames: the end read starts at frame 0", shortTrack, Probe::Kind::readable},
        {"ADTS with a torn last frame", path(QStringLiteral("torn.aac")), Probe::Kind::readable},
        {"no frames", path(QStringLiteral("empty.aac")), Probe::Kind::empty},
        {"not audio", path(QStringLiteral("text.aac")), Probe::Kind::unreadable},
        {"cut off mid-stream", path(QStringLiteral("cut.m4a")), Probe::Kind::unreadable},
        {"missing", path(QStringLiteral("missing.aac")), Probe::Kind::unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AudioFileCheck::probe(c.file).kind, c.kind);
        // Empty and unreadable files are told apart by probe, yet both must come out as not
        // readable here.
        EXPECT_EQ(AudioFileCheck::isReadable(c.file), c.kind == Probe::Kind::readable);
    }

    // The m4a length must be right to a millisecond, while the ADTS one below may be off by two
    // frames: 2048 / 48000, about 0.043 s.
    EXPECT_NEAR(AudioFileCheck::probe(m4a).duration, 2.0, 0.001) << "96000 frames at 48 kHz";
    // ADTS length is counted in whole 1024-sample frames, encoder delay included.
    EXPECT_NEAR(AudioFileCheck::probe(adts).duration, 2.0, 1024.0 * 2 / 48000);
}

TEST_F(AudioFileCheckTest, GateVerdicts)
{
    const QString good = tone(QStringLiteral("system.aac"), 1000, 1.0);
    writeFile(QStringLiteral("mic.aac"), "garbage");
    const QString damaged = path(QStringLiteral("mic.aac"));

    // Atomic because the check runs on another thread than the one that reads the count.
    std::atomic<int> tested{0};
    const auto counting = [&](const QString& file) {
        ++tested;
        return AudioFileCheck::isReadable(file);
    };
    const auto verdict = [&](bool closing, const QStringList& files) {
        return talvo::testing::runToCompletion(AudioDeliveryGate::verdict(closing, files, counting));
    };

    EXPECT_EQ(verdict(true, {damaged, good}), Verdict::audioStillClosing());
    EXPECT_EQ(tested.load(), 0) << "the files are not touched while the audio closes";
    // An empty list holds no damaged track, so nothing stands in the way of delivery.
    EXPECT_EQ(verdict(false, {}), Verdict::ready());
    EXPECT_EQ(verdict(false, {damaged, good}), Verdict::ready());
    // The verdict carries the rejected files in the order they were given; a missing file counts
    // just like a damaged one.
    EXPECT_EQ(verdict(false, {damaged, damaged}), Verdict::noReadableTrack({damaged, damaged}));
    EXPECT_EQ(verdict(false, {damaged, path(QStringLiteral("gone.aac"))}),
              Verdict::noReadableTrack({damaged, path(QStringLiteral("gone.aac"))}));

    tested = 0;
    // The good file comes first on purpose: with the damaged one ahead of it, two files would have
    // to be read.
    EXPECT_EQ(verdict(false, {good, damaged}), Verdict::ready());
    EXPECT_EQ(tested.load(), 1) << "the walk stops at the first readable file";

    // The reading happens off the calling thread.
    QThread* readingThread = nullptr;
    // The plain pointer is written by the check and read only after runToCompletion has returned.
    talvo::testing::runToCompletion(AudioDeliveryGate::verdict(false, {good}, [&](const QString&) {
        readingThread = QThread::currentThread();
        return true;
    }));
    EXPECT_NE(readingThread, QThread::currentThread());
    EXPECT_EQ(AudioDeliveryGate::verdictNow(false, {damaged}, AudioFileCheck::isReadable),
              Verdict::noReadableTrack({damaged}));
}
