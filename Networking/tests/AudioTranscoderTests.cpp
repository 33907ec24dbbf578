/*
 * Exercises the conversion of recordings for upload on real files made and probed with ffmpeg and
 * ffprobe. The fixture keeps sources and output apart, runs the coroutine to its end and lists the
 * output files that remain; an empty result means that there is no copy to use. A parameterised
 * suite checks the bit rate rule on its own, without files. The stall test launches the conversion
 * without waiting for it and moves the shared clock by hand, so half a minute of silence costs
 * hardly any real time.
 */
#include "Networking/AudioTranscoder.h"

#include "MeetingCapture/tests/MixdownFixture.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::net::transcoder_tests {

// The test support of the whole tree, also when a unity batch has already
// opened talvo::net::testing before this file.
namespace testing = talvo::testing;

using namespace std::chrono_literals;

// The conversions write into "tmp" while the sources lie beside it, so a listing of "tmp" shows
// output only.
class AudioTranscoderTest : public talvo::testing::GeneratedAudioTest {
protected:
    void SetUp() override
    {
        GeneratedAudioTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("tmp"))));
    }

    // A 16-bit PCM WAV of a tone with the given layout.
    QString wav(const QString& name, int rate, int channels, double seconds) const
    {
        const QString file = path(name);
        EXPECT_TRUE(run(QStringLiteral("ffmpeg"),
                        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                         QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:sample_rate=%1:duration=%2").arg(rate).arg(seconds),
                         QStringLiteral("-ac"), QString::number(channels), QStringLiteral("-c:a"),
                         QStringLiteral("pcm_s16le"), file}));
        return file;
    }

    // Matches by name prefix and looks at files only. The tests use it in two ways: an empty list
    // proves that nothing was left behind, and a first entry shows that a conversion has begun.
    QStringList leftovers() const
    {
        return QDir(path(QStringLiteral("tmp"))).entryList({QStringLiteral("transcode-*")}, QDir::Files);
    }

    // An unreadable file gives an empty array instead of a hash.
    static QByteArray digest(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // A minimum of 0 takes the size out of the decision, so a test can reach the checks that come
    // after it.
    std::optional<QString> transcoded(const QString& source, qint64 minimum)
    {
        return talvo::testing::runToCompletion(
            AudioTranscoder::transcodedForUpload(source, minimum, clock, path(QStringLiteral("tmp"))));
    }

    talvo::testing::TestClock clock;
};

TEST_F(AudioTranscoderTest, StereoSourceBecomesASmallerMonoAacCopy)
{
    // One minute of 48 kHz stereo PCM: 11.5 MB at 1,536 kbit/s.
    const QString source = wav(QStringLiteral("long.wav"), 48000, 2, 60);
    const QByteArray before = digest(source);
    // Without this guard a source that is too small would also give no copy, and the failure would
    // look like one of the conversion. The tone has 48,000 x 2 channels x 2 bytes x 60 s =
    // 11,520,000 bytes.
    ASSERT_GT(AudioTranscoder::fileSize(source), AudioTranscoder::uploadMinimumBytes);

    const std::optional<QString> copy = transcoded(source, AudioTranscoder::uploadMinimumBytes);

    ASSERT_TRUE(copy);
    EXPECT_EQ(QFileInfo(*copy).absolutePath(), QFileInfo(path(QStringLiteral("tmp"))).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(*copy).fileName().startsWith(QStringLiteral("transcode-")));
    EXPECT_TRUE(copy->endsWith(QStringLiteral(".m4a")));
    // ffprobe prints the fields in its own order, not in the order asked for: the sample rate
    // comes before the channels, hence "aac,22050,1" below.
    const auto probe = run(QStringLiteral("ffprobe"),
                           {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                            QStringLiteral("stream=codec_name,channels,sample_rate:format=format_name"),
                            QStringLiteral("-of"), QStringLiteral("csv=p=0"), *copy});
    ASSERT_TRUE(probe);
    // Stream and format come on separate lines; simplified() turns the line break into a space,
    // and the checks look for parts of the text because the format name is a list of several
    // names.
    const QString described = QString::fromUtf8(probe->simplified());
    EXPECT_TRUE(described.contains(QStringLiteral("aac,22050,1"))) << described.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral("mp4"))) << described.toStdString();
    // AAC is coded in frames of 1,024 samples, about 46 ms at 22,050 Hz, so the length cannot be
    // expected to match exactly.
    EXPECT_NEAR(probedDuration(*copy), 60.0, 0.2);
    // 64 kbit/s for a minute, with the container's few kilobytes.
    EXPECT_LT(AudioTranscoder::fileSize(*copy), 600'000);
    EXPECT_EQ(digest(source), before) << "the source was changed";
    // The tone survives the conversion.
    const std::vector<float> samples = decoded(*copy);
    // 0.08 is 64 % of 0.125: room for what the encoding loses, but not for silence.
    EXPECT_GT(strength(samples, 440, 10, 20), 0.08); // the generator's tone has amplitude 1/8
}

TEST_F(AudioTranscoderTest, SourceBelowTheMinimumIsLeftAloneWithoutAFile)
{
    // Two seconds are 384,000 bytes at the same high bit rate as the long source, so only the size
    // can be the reason for leaving it alone.
    const QString source = wav(QStringLiteral("short.wav"), 48000, 2, 2);
    EXPECT_FALSE(transcoded(source, AudioTranscoder::uploadMinimumBytes));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(AudioTranscoderTest, SourceAlreadyAtALowRateIsLeftAlone)
{
    // AAC at 64 kbit/s in ".m4a": well below the limit.
    const QString source = tone(QStringLiteral("low.m4a"), 440, 20);
    // With the minimum at 0 the size cannot stop the conversion; the bit rate has to.
    EXPECT_FALSE(transcoded(source, 0));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(AudioTranscoderTest, SourceWithoutAudioGivesNothingAndLeavesNoFile)
{
    // The file has a real size but no audio stream, so the failure arises in reading it, not in
    // finding it.
    writeFile(QStringLiteral("notes.txt"), QByteArray(200'000, 'x'));
    EXPECT_FALSE(transcoded(path(QStringLiteral("notes.txt")), 0));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(talvo::testing::runToCompletion(
        AudioTranscoder::transcode(path(QStringLiteral("notes.txt")), path(QStringLiteral("tmp/out.m4a")), clock)));
    // leftovers() would miss this one: the caller chose the name, and it lacks the "transcode-"
    // prefix.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp/out.m4a"))));
}

// An empty duration stands for one that could not be read, which is not the same as zero.
struct RateCase {
    qint64 bytes;
    std::optional<double> seconds;
    bool above;
};

class TranscoderRateTest : public ::testing::TestWithParam<RateCase> {};

// The rate is bytes x 8 / seconds and must exceed 96,000: 12,000,000 bytes in 1,000 s hit the
// limit and are skipped, one byte more is converted. Without a usable duration the answer is to
// convert. A bare division would get that wrong for infinity (rate 0), for a negative length and
// for NaN, whose comparisons are false.
TEST_P(TranscoderRateTest, ConvertsOnlyAboveNinetySixKilobits)
{
    EXPECT_EQ(AudioTranscoder::isAboveSkipRate(GetParam().bytes, GetParam().seconds), GetParam().above);
}

INSTANTIATE_TEST_SUITE_P(Rates, TranscoderRateTest,
                         ::testing::Values(RateCase{10'485'760, 900.0, false},  // about 93,200 bit/s
                                           RateCase{10'485'760, 600.0, true},   // about 139,800 bit/s
                                           RateCase{12'000'000, 1000.0, false}, // exactly 96,000 bit/s
                                           RateCase{12'000'001, 1000.0, true},
                                           RateCase{10'485'760, 0.0, true}, // a duration of zero says nothing
                                           RateCase{10'485'760, -4.0, true},
                                           RateCase{10'485'760, std::numeric_limits<double>::infinity(), true},
                                           RateCase{10'485'760, std::numeric_limits<double>::quiet_NaN(), true},
                                           RateCase{10'485'760, std::nullopt, true})); // duration could not be read

TEST_F(AudioTranscoderTest, StalledSourceFailsAfterThirtySecondsWithoutProgressAndLeavesNoFile)
{
    // A FIFO can stall where a plain file would simply end. On Linux, opening it with O_RDWR
    // returns at once; write-only would block until a reader came, and the conversion that reads
    // it starts only further down.
    const QByteArray fifo = QFile::encodeName(path(QStringLiteral("stalled.wav")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Held open for writing, with a few bytes and then nothing: the reader waits.
    const int writer = ::open(fifo.constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    // Four bytes fit the pipe's buffer, so the write returns without a reader.
    ASSERT_EQ(::write(writer, "RIFF", 4), 4);

    // Launched rather than run to completion, because the test has to move the clock while the
    // conversion is still waiting.
    auto running = talvo::testing::launch(AudioTranscoder::transcodedForUpload(path(QStringLiteral("stalled.wav")), 0,
                                                                               clock, path(QStringLiteral("tmp"))));
    // The output file is the sign that the conversion is under way; only then does the clock move.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !leftovers().isEmpty(); })) << "the conversion never started";
    for (int i = 0; i < 6; ++i)
        clock.advance(5s);
    // Six steps of 5 s put the clock at 30 s, which must still be tolerated; the seventh, at 35 s,
    // must end it.
    EXPECT_FALSE(running.done()) << "failed before 30 s without progress";
    clock.advance(5s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    // The "?" stands in if the run ended without a value, for instance by an exception. It is a
    // filled optional, so the check fails then instead of taking it for "no copy".
    EXPECT_FALSE(running.outcome->value.value_or(std::optional<QString>(QStringLiteral("?"))));
    EXPECT_TRUE(leftovers().isEmpty());

    // The source ends at last: the conversion thread lets go without making a file.
    ::close(writer);
    // Passes only when the wait runs out: no file may appear during the half second after the end
    // of input.
    EXPECT_FALSE(talvo::testing::waitUntil([&] { return !leftovers().isEmpty(); }, 500ms));
}

} // namespace talvo::net::transcoder_tests
