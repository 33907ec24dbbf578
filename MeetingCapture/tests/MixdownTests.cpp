/*
 * Runs AudioMixdown on short tones made by ffmpeg and judges the result from outside, by its
 * decoded samples, probed length and format, file mode and reported plan. Each test writes its
 * tracks into the fixture's folder, drives the mixing coroutine with runToCompletion and then
 * looks at the one output path derived from the meeting's identifier. Failures are read from the
 * kind and detail of the thrown AudioMixdownError. The last test compares the mix sample by sample
 * with the sum of its decoded inputs.
 */
#include "MeetingCapture/Mixdown/AudioMixdown.h"

#include "MeetingCapture/Media/ChunkedAudioEncoder.h"
#include "MixdownFixture.h"
#include "Support/Log.h"
#include "TestSupport/Coroutines.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <sys/stat.h>

using talvo::capture::AudioMixdown;
using talvo::capture::AudioMixdownError;
using talvo::testing::runToCompletion;

namespace {

class MixdownTest : public talvo::testing::GeneratedAudioTest {
protected:
    // Computed anew on each call from the folder and meetingID, so a test can name the output
    // before and after mixing without keeping it.
    QString output() const { return AudioMixdown::outputURL(folder(), meetingID); }

    // Mixes to output() and turns the expected exception into its kind. Any other exception type
    // passes through to the test framework.
    AudioMixdownError::Kind failureOf(const QStringList& tracks, QString* detail = nullptr)
    {
        try {
            runToCompletion(AudioMixdown::mix(tracks, output()));
        } catch (const AudioMixdownError& error) {
            if (detail)
                *detail = error.detail();
            return error.kind();
        }
        // The return below only satisfies the signature: the test has already been marked as
        // failed, whatever kind the caller compares with.
        ADD_FAILURE() << "the mix did not fail";
        return AudioMixdownError::Kind::exportFailed;
    }

    // Has to be a UUID, since outputURL throws for other identifiers and output() would then throw
    // in every test.
    const QString meetingID = QStringLiteral("2C5D8E1F-3A4B-4C7D-9E0F-1A2B3C4D5E6F");
};

} // namespace

// Two tones of different length: both play from time zero, the mix lasts as
// long as the longer one, and an old output is replaced.
TEST_F(MixdownTest, TracksAreOverlaidFromTimeZero)
{
    const QString microphone = tone(QStringLiteral("m-mic.aac"), 440, 2.0);
    const QString system = tone(QStringLiteral("m-system.aac"), 1000, 3.5);
    writeFile(QFileInfo(output()).fileName(), "an earlier attempt");

    const AudioMixdown::Result result = runToCompletion(AudioMixdown::mix({microphone, system}, output()));
    EXPECT_EQ(result.url, output());
    EXPECT_EQ(result.plan, (AudioMixdown::Plan{{microphone, system}, {}}));
    EXPECT_TRUE(probedFormat(output()).contains(QLatin1String("aac"))) << probedFormat(output()).toStdString();
    // Bare ADTS would also be reported as "aac", so it takes this second name to show that the
    // container is of the MP4 family.
    EXPECT_TRUE(probedFormat(output()).contains(QLatin1String("m4a")));
    // The tolerance is a little over two AAC frames (1024 / 48000 is about 0.021 s), which leaves
    // room for priming and padding.
    EXPECT_NEAR(probedDuration(output()), 3.5, 0.05);

    const std::vector<float> mix = decoded(output());
    EXPECT_GT(strength(mix, 440, 0.5, 1.5), 0.05) << "first tone in the first two seconds";
    EXPECT_GT(strength(mix, 1000, 0.5, 1.5), 0.05) << "second tone at the same time: overlaid, not appended";
    // The window lies after the 440 Hz tone's end at 2.0 s and before the other's at 3.5 s, clear
    // of both edges.
    EXPECT_LT(strength(mix, 440, 2.5, 3.4), 0.01) << "the shorter track has ended";
    EXPECT_GT(strength(mix, 1000, 2.5, 3.4), 0.05);
    // Nothing is left beside the output.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*tmp*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A track that exists but can't be decoded costs only itself in mix(), while mixRequiringAll()
// throws for it.
TEST_F(MixdownTest, UnreadableTrackIsSkippedAndNamed)
{
    const QString microphone = tone(QStringLiteral("m-mic.aac"), 440, 1.5);
    writeFile(QStringLiteral("m-system.aac"), "damaged");
    const QString system = path(QStringLiteral("m-system.aac"));

    const AudioMixdown::Result result = runToCompletion(AudioMixdown::mix({microphone, system}, output()));
    EXPECT_EQ(result.plan.usable, QStringList{microphone});
    EXPECT_EQ(result.plan.skipped, QStringList{system});
    // One ADTS track is copied into the ".m4a" without re-encoding.
    EXPECT_EQ(result.url, output());
    EXPECT_TRUE(probedFormat(output()).contains(QLatin1String("m4a")));
    EXPECT_NEAR(probedDuration(output()), 1.5, 0.05);
    EXPECT_GT(strength(decoded(output()), 440, 0.2, 1.2), 0.05);

    try {
        runToCompletion(AudioMixdown::mixRequiringAll({microphone, system}, output()));
        ADD_FAILURE() << "the strict form accepted a damaged track";
    } catch (const AudioMixdownError& error) {
        EXPECT_EQ(error.kind(), AudioMixdownError::Kind::unreadableTrack);
        // The detail holds the bare file name, whereas plan.skipped above holds the full path.
        EXPECT_EQ(error.detail(), QStringLiteral("m-system.aac"));
    }
}

// With a single usable track already in ".m4a", the result points at that track and not at
// output(), so callers must use result.url.
TEST_F(MixdownTest, OneUsableM4aIsReturnedAsItIs)
{
    const QString microphone = tone(QStringLiteral("m-mic.M4A"), 440, 1.0);
    writeFile(QStringLiteral("m-system.aac"), "damaged");
    const AudioMixdown::Result missingSystem =
        runToCompletion(AudioMixdown::mix({microphone, path(QStringLiteral("absent.aac"))}, output()));
    EXPECT_EQ(missingSystem.url, microphone);
    // An absent file is left out of the plan altogether; only one that exists and can't be read,
    // as below, counts as skipped.
    EXPECT_TRUE(missingSystem.plan.skipped.isEmpty());
    EXPECT_FALSE(QFile::exists(output())) << "nothing written";

    const AudioMixdown::Result damagedSystem =
        runToCompletion(AudioMixdown::mix({microphone, path(QStringLiteral("m-system.aac"))}, output()));
    EXPECT_EQ(damagedSystem.url, microphone);
    EXPECT_EQ(damagedSystem.plan.skipped, QStringList{path(QStringLiteral("m-system.aac"))});
}

// The mix holds the meeting's audio: private to the user like the tracks,
// whatever the umask, both when tracks are mixed and when one is copied.
TEST_F(MixdownTest, OutputIsReadableByItsOwnerOnly)
{
    const QString microphone = tone(QStringLiteral("p-mic.aac"), 440, 1.0);
    const QString system = tone(QStringLiteral("p-system.aac"), 1000, 1.0);
    const mode_t previous = ::umask(022);
    // The umask belongs to the whole process, so it is put back even when an ASSERT leaves the
    // test early.
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    struct Case {
        const char* name;
        QStringList tracks;
    };
    const Case cases[] = {{"two tracks mixed", {microphone, system}}, {"one track copied", {microphone}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QFileInfo(output()).fileName(), "an earlier attempt");
        // The old file starts at 0644, so a mix that wrote into it in place and kept its mode
        // would fail the 0600 check.
        QFile::setPermissions(output(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const AudioMixdown::Result result = runToCompletion(AudioMixdown::mix(c.tracks, output()));
        ASSERT_EQ(result.url, output());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(output()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_NEAR(probedDuration(output()), 1.0, 0.05);
    }
}

// Damaged files give unreadableTrack with their names joined in track order; absent files, or an
// empty list, give noInput.
TEST_F(MixdownTest, NothingUsableFailsWithTheRightCase)
{
    writeFile(QStringLiteral("a-mic.aac"), "damaged");
    writeFile(QStringLiteral("a-system.aac"), "also damaged");
    QString detail;
    EXPECT_EQ(failureOf({path(QStringLiteral("a-mic.aac")), path(QStringLiteral("a-system.aac"))}, &detail),
              AudioMixdownError::Kind::unreadableTrack);
    EXPECT_EQ(detail, QStringLiteral("a-mic.aac, a-system.aac"));
    EXPECT_EQ(failureOf({path(QStringLiteral("none-mic.aac")), path(QStringLiteral("none-system.aac"))}),
              AudioMixdownError::Kind::noInput);
    EXPECT_EQ(failureOf({}), AudioMixdownError::Kind::noInput);
    EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(MixdownTest, OutputIsNamedAfterAUuidOnly)
{
    EXPECT_EQ(QFileInfo(output()).fileName(), meetingID + QStringLiteral("-mix.m4a"));
    // Must exist before the loop, to catch what the rejected identifiers log.
    talvo::LogCapture log;
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("a b"), QString()}) {
        try {
            AudioMixdown::outputURL(folder(), bad);
            ADD_FAILURE() << bad.toStdString();
        } catch (const AudioMixdownError& error) {
            EXPECT_EQ(error.kind(), AudioMixdownError::Kind::invalidIdentifier);
        }
    }
    EXPECT_TRUE(log.contains(u"AudioMixdown", QtCriticalMsg));
}

TEST_F(MixdownTest, CancellingStopsTheExport)
{
    const QString microphone = tone(QStringLiteral("m-mic.aac"), 440, 1.0);
    const QString system = tone(QStringLiteral("m-system.aac"), 1000, 1.0);
    talvo::CancellationSource cancel;
    // Cancelled before the mix starts, so the outcome doesn't depend on timing.
    cancel.cancel();
    try {
        runToCompletion(AudioMixdown::mix({microphone, system}, output(), cancel.token()));
        ADD_FAILURE() << "a cancelled export went on";
    } catch (const AudioMixdownError& error) {
        // Cancellation is expected as an ordinary exportFailed, so callers can't tell it apart by
        // kind.
        EXPECT_EQ(error.kind(), AudioMixdownError::Kind::exportFailed);
    }
    EXPECT_FALSE(QFile::exists(output()));
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*tmp*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A meeting longer than the stretch one encoder takes on: the mix reads back
// as long as the longer track, at its rate, in one channel, and holds the
// sum of the two tracks all through, with no seam where the stretches meet
// (a track at another rate is converted on the way).
TEST_F(MixdownTest, LongMixReadsBackWhole)
{
    const QString microphone = tone(QStringLiteral("l-mic.aac"), 440, 50.0);
    const QString system =
        tone(QStringLiteral("l-system.aac"), 1000, 46.0, {QStringLiteral("-ar"), QStringLiteral("44100")});
    const AudioMixdown::Result result = runToCompletion(AudioMixdown::mix({microphone, system}, output()));
    ASSERT_EQ(result.url, output());

    const auto stream = run(QStringLiteral("ffprobe"),
                            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                             QStringLiteral("stream=codec_name,sample_rate,channels"), QStringLiteral("-of"),
                             QStringLiteral("csv=p=0"), output()});
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->trimmed(), QByteArray("aac,48000,1"));
    EXPECT_NEAR(probedDuration(output()), 50.0, 0.05);

    const std::vector<float> mix = decoded(output());
    // Built from the decoded tracks, not from ideal sines, so the loss of their first encoding is
    // in both sides of the comparison. decoded() brings the 44.1 kHz track to 48 kHz, so indexes
    // match.
    std::vector<float> expected = decoded(microphone);
    const std::vector<float> second = decoded(system);
    // Fatal because the loops below index mix by positions checked only against the tracks' sizes.
    ASSERT_GE(mix.size(), expected.size());
    for (size_t i = 0; i < std::min(expected.size(), second.size()); ++i)
        expected[i] += second[i];
    // Where one encoder's stretch meets the next, at least 20 dB of signal to
    // error, as all along the mix; a stretch whose encoder started cold on its
    // first sample leaves 3 dB there.
    const size_t stretch = static_cast<size_t>(talvo::media::ChunkedAudioEncoder::Settings{}.chunkFrames) * 1024;
    int seams = 0;
    // The margin of 4800 keeps the 4096 samples checked after a seam inside both tracks. With 46 s
    // of common audio, about 2,208,000 samples, a seam is reached only if chunkFrames is at most
    // about 2150.
    for (size_t seam = stretch; seam + 4800 < std::min(expected.size(), second.size()); seam += stretch) {
        ++seams;
        // Eight blocks of 1024 samples, four on each side of the seam, are judged separately so
        // that a short fault isn't averaged away.
        for (size_t block = seam - 4096; block < seam + 4096; block += 1024) {
            double signal = 0;
            double error = 0;
            for (size_t i = block; i < block + 1024; ++i) {
                signal += double(expected[i]) * expected[i];
                error += (double(mix[i]) - expected[i]) * (double(mix[i]) - expected[i]);
            }
            // 20 dB means error energy below a hundredth of the signal's. The floor of 1e-12
            // avoids dividing by zero when the blocks are identical.
            EXPECT_GT(10 * std::log10(signal / std::max(error, 1e-12)), 20.0)
                << "signal to error (dB) at " << double(block) / 48000 << " s";
        }
    }
    // Without this, a larger default chunkFrames would leave the loop unentered and the test would
    // pass with no seam checked.
    EXPECT_GE(seams, 1) << "the tracks are shorter than one encoder's stretch";
}
