/*
 * Checks readAdtsSummary against files on disk: hand-built frames whose totals can be worked out
 * exactly, input it must refuse, and a real recording cut short. The last test encodes ten seconds
 * with TrackWriter, keeps 60 percent of the bytes and compares the summary with what ffprobe
 * finds, so it needs that program on the path.
 */
#include "MeetingCapture/Tracks/AdtsFrames.h"
#include "MeetingCapture/Tracks/TrackWriter.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

using namespace talvo;
using talvo::capture::AdtsSummary;
using talvo::capture::readAdtsSummary;

namespace {

// One ADTS frame: AAC LC, the given rate index and channel configuration,
// `payload` bytes of zeros, `blocks` raw data blocks, optional CRC.
QByteArray adtsFrame(int payload, int rateIndex = 3, int channels = 1, int blocks = 1, bool crc = false)
{
    const int headerLength = crc ? 9 : 7;
    // The length field counts the header too and has 13 bits, spread over h[3] to h[5], so a frame
    // must stay below 8192 bytes. A payload of 100 gives 107: 0 in h[3], 13 in h[4] and the
    // remaining 3 in the top bits of h[5].
    const int length = headerLength + payload;
    QByteArray frame(length, '\0');
    auto* h = reinterpret_cast<uchar*>(frame.data());
    h[0] = 0xFF;
    h[1] = crc ? 0xF0 : 0xF1;
    h[2] = uchar((1 << 6) | (rateIndex << 2) | (channels >> 2));
    h[3] = uchar(((channels & 3) << 6) | (length >> 11));
    h[4] = uchar((length >> 3) & 0xFF);
    h[5] = uchar(((length & 7) << 5) | 0x1F);
    // The block count is stored less one: 0xFC for one block, 0xFD for two.
    h[6] = uchar(0xFC | (blocks - 1));
    return frame;
}

class AdtsTest : public talvo::testing::TempFolderTest {
protected:
    std::optional<AdtsSummary> summaryOf(const QByteArray& bytes)
    {
        writeFile("file.aac", bytes);
        return readAdtsSummary(path("file.aac"));
    }
};

} // namespace

TEST_F(AdtsTest, CountsWholeFrames)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        AdtsSummary expected;
    };
    // 107 + 57 + 7 = 171 bytes, and 3 frames of 1024 samples are 3072, or 0.064 s at 48 kHz.
    const QByteArray three = adtsFrame(100) + adtsFrame(50) + adtsFrame(0);
    // Whatever follows the last whole frame sets tornTail and adds nothing to the totals, even a
    // complete frame at another rate. A frame with two blocks counts 2048 samples. An empty file
    // and a bare header start still give a summary, with zeros.
    const Case cases[] = {
        {"three frames at 48 kHz", three, {3, 3072, 48000, 1, 0.064, 171, false}},
        {"torn last frame", three + adtsFrame(40).left(20), {3, 3072, 48000, 1, 0.064, 171, true}},
        {"torn header", three + adtsFrame(40).left(4), {3, 3072, 48000, 1, 0.064, 171, true}},
        {"garbage after frames", three + QByteArray(30, 'x'), {3, 3072, 48000, 1, 0.064, 171, true}},
        {"with CRC, two blocks", adtsFrame(10, 8, 2, 2, true), {1, 2048, 16000, 2, 0.128, 19, false}},
        {"a rate change ends the stream",
         adtsFrame(10) + adtsFrame(10, 4),
         {1, 1024, 48000, 1, 1024 / 48000.0, 17, true}},
        {"empty file", QByteArray(), {}},
        {"only the start of a header", adtsFrame(10).left(3), {0, 0, 0, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        const auto summary = summaryOf(c.bytes);
        ASSERT_TRUE(summary.has_value()) << c.name;
        EXPECT_EQ(summary->frames, c.expected.frames) << c.name;
        EXPECT_EQ(summary->samples, c.expected.samples) << c.name;
        EXPECT_EQ(summary->sampleRate, c.expected.sampleRate) << c.name;
        EXPECT_EQ(summary->channels, c.expected.channels) << c.name;
        EXPECT_DOUBLE_EQ(summary->seconds, c.expected.seconds) << c.name;
        EXPECT_EQ(summary->wholeBytes, c.expected.wholeBytes) << c.name;
        EXPECT_EQ(summary->tornTail, c.expected.tornTail) << c.name;
    }
}

TEST_F(AdtsTest, RefusesWhatIsNotAdts)
{
    EXPECT_FALSE(summaryOf("RIFF....WAVEfmt ").has_value());
    // Three bytes are too few for a header, but unlike the torn header start above they do not
    // begin with the sync pattern.
    EXPECT_FALSE(summaryOf(QByteArray(3, 'a')).has_value());
    QByteArray badRate = adtsFrame(10);
    // The mask clears the four rate bits and leaves the rest, turning 0x4C into 0x7C, so the rate
    // is the one thing wrong with this frame.
    badRate[2] = char((uchar(badRate[2]) & ~0x3C) | (15 << 2)); // rate index 15 is reserved
    EXPECT_FALSE(summaryOf(badRate).has_value());
    EXPECT_FALSE(readAdtsSummary(path("nothing-here.aac")).has_value());
}

TEST_F(AdtsTest, FileCutByACrashStillDecodesUpToTheCut)
{
    const QString whole = path("whole.aac");
    {
        capture::TrackWriter writer(whole, {48000, 1});
        std::vector<float> noise(48000);
        quint32 seed = 1;
        for (float& s : noise) {
            seed = seed * 1664525u + 1013904223u;
            // The fixed seed gives the same noise on every run; the values lie from -0.25 to just
            // under 0.25.
            s = float(int(seed >> 8) % 2000 - 1000) / 4000.0f;
        }
        for (int i = 0; i < 10; ++i) {
            platform::PcmView view;
            view.samples = noise.data();
            view.frameLength = 48000;
            view.format = {48000, 1};
            writer.write(view);
        }
    }
    const auto full = readAdtsSummary(whole);
    ASSERT_TRUE(full.has_value());
    // 480000 samples are 468.75 frames, so whole frames cannot hit 10 s exactly; the tolerance is
    // a little over two frames.
    EXPECT_NEAR(full->seconds, 10.0, 0.05);

    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray cut = source.readAll().left(qsizetype(source.size() * 0.6));
    writeFile("cut.aac", cut);
    const auto summary = readAdtsSummary(path("cut.aac"));
    ASSERT_TRUE(summary.has_value());
    EXPECT_GT(summary->frames, full->frames / 2);
    EXPECT_LT(summary->frames, full->frames);
    // Holds wherever the cut falls: on a frame boundary both sides are false, inside a frame both
    // are true.
    EXPECT_EQ(summary->tornTail, summary->wholeBytes < cut.size());
    EXPECT_LE(summary->wholeBytes, cut.size());

    // FFmpeg counts the same whole frames and decodes them.
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  QStringList{"-v", "error", "-count_packets", "-count_frames", "-select_streams", "a:0",
                              "-show_entries", "stream=nb_read_packets,nb_read_frames", "-of", "csv=p=0",
                              path("cut.aac")});
    // Also fails when ffprobe could not be started.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QList<QByteArray> counts = process.readAllStandardOutput().trimmed().split(',');
    ASSERT_EQ(counts.size(), 2);
    EXPECT_GE(counts[1].toLongLong(), summary->frames) << "every whole frame decodes";
    // The extra one leaves room for the frame torn by the cut.
    EXPECT_LE(counts[0].toLongLong(), summary->frames + 1);
}
