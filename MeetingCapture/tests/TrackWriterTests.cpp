/*
 * Feeds TrackWriter synthetic sines and silence, then judges the AAC file it leaves behind from up
 * to three sides: the frame counts of readAdtsSummary, those of ffprobe, and a full FFmpeg decode
 * whose tone energy or loudness is measured. Buffers pass from sine through viewOf into write, and
 * framesWritten is compared with the arithmetic for the file's rate. Many tests keep the writer in
 * an inner scope, because its destructor finishes the file and only then are the last frames there
 * to be read. Tests that look at framesWritten on an open resampling writer allow for audio the
 * filter still holds.
 */
#include "MeetingCapture/Media/Ffmpeg.h"
#include "MeetingCapture/Tracks/AdtsFrames.h"
#include "MeetingCapture/Tracks/TrackWriter.h"
#include "Support/Texts.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <numbers>
#include <vector>

#include <sys/resource.h>

using namespace talvo;
using namespace talvo::capture;
using talvo::platform::AudioFormat;

namespace {

// Interleaved frames of a sine on every channel (or on channel `only` when given).
std::vector<float> sine(double frequency, AudioFormat format, qint64 frames, qint64 startFrame = 0, int only = -1)
{
    // The zero fill matters when `only` is given: the loop then touches one channel and the others
    // stay silent.
    std::vector<float> samples(size_t(frames * format.channelCount), 0.0f);
    for (qint64 i = 0; i < frames; ++i) {
        // Adding startFrame lets consecutive buffers continue one wave; without it each buffer
        // would restart at phase zero and spread energy away from the tested frequency. The peak
        // of 0.5 gives a root mean square of about 0.354, which the loudness limits further down
        // rely on.
        const float value =
            float(0.5 * std::sin(2 * std::numbers::pi * frequency * double(startFrame + i) / format.sampleRate));
        for (int c = 0; c < format.channelCount; ++c)
            if (only < 0 || only == c)
                samples[size_t(i * format.channelCount + c)] = value;
    }
    return samples;
}

// The view only points into the vector, so the vector must outlive it and must not be resized
// while the view is in use.
platform::PcmView viewOf(const std::vector<float>& samples, AudioFormat format)
{
    platform::PcmView view;
    view.samples = samples.data();
    // The length is in frames, not floats: 960 floats of stereo are 480 frames.
    view.frameLength = qint64(samples.size()) / format.channelCount;
    view.format = format;
    return view;
}

// Writes `seconds` of a 440 Hz sine in buffers of `bufferFrames`; returns the source frames written.
qint64 writeSine(TrackWriting& writer, AudioFormat format, double seconds, qint64 bufferFrames = 4096,
                 double frequency = 440)
{
    const auto total = qint64(std::llround(seconds * format.sampleRate));
    for (qint64 done = 0; done < total; done += bufferFrames) {
        // The last buffer is cut to what is left. Half a second at 16000 Hz in buffers of 333 is
        // 8000 frames: 24 full buffers and one of 8. An exception from write leaves the loop at
        // once, so the total is returned only when every buffer was accepted.
        const auto samples = sine(frequency, format, std::min(bufferFrames, total - done), done);
        writer.write(viewOf(samples, format));
    }
    return total;
}

// A file that cannot be opened, or has no audio stream, yields these defaults with errors still 0.
// The tests therefore pair the error count with a check of size, energy or loudness, which an
// empty result fails.
struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // channel 0
    int errors = 0;
};

// Decodes every packet of the file with FFmpeg.
Decoded decode(const QString& path)
{
    Decoded result;
    media::FormatInputPtr input = media::openInput(path);
    if (!input)
        return result;
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0)
        return result;
    media::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), input->streams[stream]->codecpar);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return result;
    media::PacketPtr packet = media::makePacket();
    media::FramePtr frame = media::makeFrame();
    // Collects frames until the decoder has none ready, either because it wants another packet or
    // because it has reached its end. Samples pile up in result across calls.
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            result.sampleRate = frame->sample_rate;
            result.channels = frame->ch_layout.nb_channels;
            // In a planar format the first plane is channel 0 alone. The format check below keeps
            // other layouts from being read as floats; their samples would simply not be
            // collected.
            const auto* data = reinterpret_cast<const float*>(frame->extended_data[0]);
            if (frame->format == AV_SAMPLE_FMT_FLTP)
                result.samples.insert(result.samples.end(), data, data + frame->nb_samples);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) < 0)
            result.errors += 1;
        av_packet_unref(packet.get());
        drain();
    }
    // A null packet tells the decoder that the input has ended, so the second drain gets the
    // frames it was still holding.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    return result;
}

// The share of the signal's energy at `frequency` (Goertzel over the middle of the samples).
double energyShare(const std::vector<float>& samples, int rate, double frequency)
{
    // Only the middle half counts, which leaves out the encoder's priming at the start and the
    // padding at the end: of 144000 samples, those from 36000 up to 108000.
    const size_t from = samples.size() / 4, to = samples.size() * 3 / 4;
    const double w = 2 * std::numbers::pi * frequency / rate;
    double s1 = 0, s2 = 0, total = 0;
    for (size_t i = from; i < to; ++i) {
        const double s = samples[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
        total += double(samples[i]) * samples[i];
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    const double n = double(to - from);
    // Scaled so that a pure tone gives about 1 whatever its loudness, which makes the result
    // independent of downmix gain. With amplitude 0.5 and n = 1000, power is (0.5 * 1000 / 2)² =
    // 62500, so 2 * power / n is 125, and total is 1000 * 0.5² / 2 = 125 as well. Silence or an
    // empty vector gives 0 instead of a division by zero.
    return total > 0 ? (2 * power / n) / total : 0;
}

// ffprobe's view of the first audio stream; empty when it reports any error.
QMap<QString, QString> probe(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  QStringList{"-v", "error", "-count_frames", "-select_streams", "a:0", "-show_entries",
                              "stream=codec_name,sample_rate,channels,nb_read_frames", "-of",
                              "default=noprint_wrappers=1", path});
    // Also taken when ffprobe is not installed, since a process that never started cannot finish.
    // The wait is limited to one minute.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // ffprobe can complain about damaged data and still exit with 0, so any text on standard error
    // counts as a failure.
    if (!process.readAllStandardError().trimmed().isEmpty())
        return {};
    QMap<QString, QString> values;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // Lines look like "channels=1". The empty piece after the final newline has no equals
        // sign, gives -1 and is skipped.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return values;
}

// AAC frames the encoder emits for `frames` samples: its 1024 priming samples, rounded up to whole frames.
qint64 expectedAacFrames(qint64 frames) { return (frames + 1024 + 1023) / 1024; }

class TrackWriterTest : public talvo::testing::TempFolderTest {};

} // namespace

// A rate is kept only on an exact match: 47999 and 22050.5 both go to 48000 rather than to a
// neighbour. 96000 and 7350 also map to 48000, and so does a rate of 0, so there is a usable file
// rate for each of these inputs.
TEST(TrackWriterRates, FileRateIsTheSourceRateWhenAacHasIt)
{
    const std::pair<double, int> cases[] = {
        {8000, 8000},   {11025, 11025},   {12000, 12000}, {16000, 16000}, {22050, 22050},
        {24000, 24000}, {32000, 32000},   {44100, 44100}, {48000, 48000}, {96000, 48000},
        {47999, 48000}, {22050.5, 48000}, {0, 48000},     {7350, 48000},
    };
    for (const auto& [source, file] : cases)
        EXPECT_EQ(TrackWriter::fileSampleRate(source), file) << source;
}

TEST_F(TrackWriterTest, WritesMonoAdtsAtTheRightRateAndKeepsTheSignal)
{
    struct Case {
        AudioFormat source;
        int fileRate;
        bool converts;
    };
    // Either difference from the target is enough to convert: 48000 Hz stereo and 44100 Hz with
    // six channels keep their rate but still need mixing to mono.
    const Case cases[] = {
        {{22050, 1}, 22050, false}, {{44100, 1}, 44100, false}, {{48000, 1}, 48000, false}, {{96000, 1}, 48000, true},
        {{47999, 1}, 48000, true},  {{48000, 2}, 48000, true},  {{44100, 6}, 44100, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source.sampleRate << " Hz × " << c.source.channelCount);
        const QString file = path(QStringLiteral("track-%1.aac").arg(index++));
        qint64 written = 0;
        qint64 sourceFrames = 0;
        {
            // The writer lives only in this block, so the file is complete before it is read
            // below.
            TrackWriter writer(file, c.source);
            EXPECT_EQ(writer.targetFormat(), (AudioFormat{double(c.fileRate), 1}));
            EXPECT_EQ(writer.isConverting(), c.converts);
            sourceFrames = writeSine(writer, c.source, 3.0);
            // Taken before the destructor runs, hence without the resampler's tail; that is why
            // converting cases get a tolerance of 64 frames while direct ones must match exactly.
            written = writer.framesWritten();
            EXPECT_EQ(writer.formatChanges(), 0);
        }
        // Three seconds at 96000 Hz are 288000 source frames, which become 288000 * 48000 / 96000
        // = 144000 in the file.
        const double expected = double(sourceFrames) * c.fileRate / c.source.sampleRate;
        if (c.converts)
            EXPECT_NEAR(double(written), expected, 64) << "the resampler holds back only its filter delay";
        else
            EXPECT_EQ(written, sourceFrames);

        // For 144000 frames the formula gives (144000 + 2047) / 1024 = 142 AAC frames, or 145408
        // samples. The sample check below allows one AAC frame either way, because the resampled
        // length need not be exact.
        const auto summary = capture::readAdtsSummary(file);
        ASSERT_TRUE(summary.has_value());
        EXPECT_EQ(summary->sampleRate, c.fileRate);
        EXPECT_EQ(summary->channels, 1);
        EXPECT_FALSE(summary->tornTail);
        // Once closed, the resampler's tail is in the file too.
        EXPECT_NEAR(double(summary->samples), double(expectedAacFrames(qint64(std::llround(expected))) * 1024), 1024);

        // An empty map returns empty strings, so a failed probe shows up in each comparison below.
        // The frame count is a second opinion on readAdtsSummary, as ffprobe gets it by decoding.
        const auto probed = probe(file);
        EXPECT_EQ(probed.value("codec_name"), "aac");
        EXPECT_EQ(probed.value("sample_rate"), QString::number(c.fileRate));
        EXPECT_EQ(probed.value("channels"), "1");
        EXPECT_EQ(probed.value("nb_read_frames"), QString::number(summary->frames));

        const Decoded decoded = decode(file);
        EXPECT_EQ(decoded.errors, 0);
        EXPECT_EQ(decoded.sampleRate, c.fileRate);
        EXPECT_GT(energyShare(decoded.samples, decoded.sampleRate, 440), 0.8) << "the 440 Hz tone must survive";
    }
}

TEST_F(TrackWriterTest, SilenceLengthsAreExactInFrames)
{
    struct Case {
        double seconds;
        qint64 frames;
    };
    // Lengths round to the nearest frame, halves upwards: 0.00001 s is 0.48 of a frame and gives
    // 0, 0.00002 s is 0.96 and gives 1, and exactly half a frame gives 1. A negative length writes
    // nothing.
    const Case cases[] = {{2.5, 120000}, {0.00001, 0}, {0.00002, 1}, {0, 0}, {-1, 0}, {1.0, 48000}, {0.5 / 48000, 1}};
    for (const Case& c : cases) {
        // The same name serves every case, so frames left over from the case before would spoil
        // the counts; each new writer has to start the file afresh.
        const QString file = path(QStringLiteral("silence.aac"));
        {
            TrackWriter writer(file, {48000, 1});
            writer.writeSilence(c.seconds);
            EXPECT_EQ(writer.framesWritten(), c.frames) << c.seconds;
        }
        const auto summary = capture::readAdtsSummary(file);
        ASSERT_TRUE(summary.has_value());
        // Zero needs its own branch: an empty track holds no AAC frame at all, while the formula
        // would give (0 + 2047) / 1024 = 1. A single sample already takes two frames, one of them
        // for the priming.
        EXPECT_EQ(summary->frames, c.frames == 0 ? 0 : expectedAacFrames(c.frames)) << c.seconds;
        if (c.frames > 0) {
            const Decoded decoded = decode(file);
            // ADTS has no field for the encoder delay, so the decoder hands out the priming
            // samples too and the two counts must agree.
            EXPECT_EQ(qint64(decoded.samples.size()), summary->samples);
            EXPECT_TRUE(std::all_of(decoded.samples.begin(), decoded.samples.end(), [](float s) { return s == 0.0f; }));
        }
    }
    // Not-a-number is treated as no silence, but a length too large to count as frames is an error
    // rather than a clamped value.
    TrackWriter writer(path("nan.aac"), {48000, 1});
    writer.writeSilence(std::nan(""));
    EXPECT_EQ(writer.framesWritten(), 0);
    EXPECT_THROW(writer.writeSilence(1e300), TrackWriteError);
}

TEST_F(TrackWriterTest, FramesWrittenSumsBuffersAndSilence)
{
    const QString file = path("mix.aac");
    {
        TrackWriter writer(file, {16000, 1});
        writeSine(writer, {16000, 1}, 1.0, 1600);
        writer.writeSilence(0.25);
        // 333 fits neither the AAC frame of 1024 nor the 8000 frames asked for, so samples must
        // carry over from one write to the next without loss.
        writeSine(writer, {16000, 1}, 0.5, 333);
        EXPECT_EQ(writer.framesWritten(), 16000 + 4000 + 8000);
    }
    // 28000 frames give (28000 + 2047) / 1024 = 29 AAC frames. Silence and tone go through one
    // encoder, so the priming is counted once, not per piece.
    EXPECT_EQ(capture::readAdtsSummary(file)->frames, expectedAacFrames(28000));
    EXPECT_FALSE(probe(file).isEmpty());
}

TEST_F(TrackWriterTest, SilenceFollowsAllTheAudioBeforeTheGap)
{
    const QString file = path("gap.aac");
    TrackWriter writer(file, {96000, 1});
    writeSine(writer, {96000, 1}, 1.0, 9600);
    const qint64 before = writer.framesWritten();
    EXPECT_LT(before, 48000) << "the resampler holds its filter delay back";
    // The resampler has to be emptied before the silence is written. Otherwise the last moments of
    // the tone would come out after the gap. This is why the tolerance drops to 2 frames here.
    writer.writeSilence(0.5);
    EXPECT_NEAR(double(writer.framesWritten()), 48000.0 + 24000.0, 2)
        << "the held-back audio is written before the silence";
    // The growth covers the full 24000 frames of silence plus whatever the filter was holding.
    EXPECT_GE(writer.framesWritten() - before, 24000);
    writeSine(writer, {96000, 1}, 1.0, 9600);
    // The tolerance is 64 again, since the writer is still open and the filter holds back the end
    // of the second tone.
    EXPECT_NEAR(double(writer.framesWritten()), 2 * 48000.0 + 24000.0, 64);
}

TEST_F(TrackWriterTest, FollowsFormatChangesAcrossBuffers)
{
    const QString file = path("changes.aac");
    const AudioFormat file48{48000, 1}, stereo44{44100, 2};
    {
        TrackWriter writer(file, file48);
        writeSine(writer, file48, 1.0);
        EXPECT_EQ(writer.formatChanges(), 0);
        EXPECT_FALSE(writer.isConverting());

        // One second at 44100 Hz must still add 48000 frames to the file, or the total below would
        // be off.
        writeSine(writer, stereo44, 1.0);
        EXPECT_EQ(writer.formatChanges(), 1) << "only the first buffer in the new format counts";
        EXPECT_TRUE(writer.isConverting());
        EXPECT_EQ(writer.sourceFormat(), stereo44);

        writeSine(writer, file48, 1.0);
        EXPECT_EQ(writer.formatChanges(), 2);
        EXPECT_FALSE(writer.isConverting()) << "back in the file's format, buffers are written directly";
        // The old resampler's tail was written before the switch: nothing lost at either joint.
        EXPECT_NEAR(double(writer.framesWritten()), 3 * 48000.0, 2);
    }
    const Decoded decoded = decode(file);
    EXPECT_EQ(decoded.errors, 0);
    // The total is 142 AAC frames, 145408 samples, when the three joined seconds come to 144000;
    // that is 384 above the centre of this range.
    EXPECT_NEAR(double(decoded.samples.size()), 3 * 48000.0 + 1024, 1024);
    // The measured half spans both joints. Each second holds 440 whole cycles, so the wave
    // continues in phase over them and the sum does not cancel itself.
    EXPECT_GT(energyShare(decoded.samples, 48000, 440), 0.8);
}

TEST_F(TrackWriterTest, DownmixKeepsEveryChannel)
{
    // A tone only on the right channel must be in the mono track.
    const QString file = path("right.aac");
    const AudioFormat stereo{48000, 2};
    {
        TrackWriter writer(file, stereo);
        // The left channel is all zeros. A downmix that merely took the first channel would leave
        // a silent track, whose energy share is 0.
        const auto samples = sine(1000, stereo, 48000, 0, 1);
        writer.write(viewOf(samples, stereo));
    }
    const Decoded decoded = decode(file);
    EXPECT_GT(energyShare(decoded.samples, 48000, 1000), 0.8);
}

// Stereo at one of the file's rates (a sink's monitor) is mixed by the writer
// itself; the file must be the very file that swresample's downmix of the
// same audio gives, written as mono: same samples, so the same AAC bytes.
TEST_F(TrackWriterTest, StereoAtTheFileRateWritesWhatTheResamplerWould)
{
    struct Case {
        double rate;
        qint64 bufferFrames;
    };
    // The first two sizes are 10 ms of audio; 1001 is odd and shares no boundary with the 1024
    // samples of an AAC frame.
    const Case cases[] = {{48000, 480}, {44100, 441}, {16000, 1001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const AudioFormat stereo{c.rate, 2}, mono{c.rate, 1};
        const auto frames = qint64(c.rate * 1.5);
        // Two different tones, a few full-scale and tiny values, so that any
        // other gain, order or rounding shows in the bytes.
        std::vector<float> samples = sine(440, stereo, frames, 0, 0);
        const std::vector<float> right = sine(1234, stereo, frames, 0, 1);
        // Each vector is zero in the other's channel, so this addition merges them into one stereo
        // signal and mixes nothing.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] += right[i];
        // As 97 is odd, the left value alternates between -1 at frame 0 and 1 at frame 97. The
        // right value there is 6e-30, because 97 % 7 is 6, far too small to survive next to a
        // full-scale sample.
        for (qint64 i = 0; i < frames; i += 97) {
            samples[size_t(2 * i)] = (i % 2) ? 1.0f : -1.0f;
            samples[size_t(2 * i + 1)] = 1e-30f * float(i % 7);
        }

        media::SwrPtr swr;
        {
            AVChannelLayout in{}, out = AV_CHANNEL_LAYOUT_MONO;
            av_channel_layout_default(&in, 2);
            SwrContext* raw = nullptr;
            ASSERT_GE(swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_FLT, int(c.rate), &in, AV_SAMPLE_FMT_FLT,
                                          int(c.rate), 0, nullptr),
                      0);
            // The smart pointer takes the context before swr_init, so an assertion that returns
            // from the test still frees it.
            swr.reset(raw);
            ASSERT_GE(swr_init(swr.get()), 0);
        }
        auto mixed = std::vector<float>(size_t(frames));
        auto* outData = reinterpret_cast<uint8_t*>(mixed.data());
        const auto* inData = reinterpret_cast<const uint8_t*>(samples.data());
        // With equal rates there is no filter delay, so all frames must come out in one call.
        // Packed floats need one pointer per side, whatever the channel count.
        ASSERT_EQ(swr_convert(swr.get(), &outData, int(frames), &inData, int(frames)), int(frames));

        const QString fromStereo = path(QStringLiteral("stereo-%1.aac").arg(c.rate));
        const QString fromMono = path(QStringLiteral("mono-%1.aac").arg(c.rate));
        {
            TrackWriter stereoWriter(fromStereo, stereo);
            TrackWriter monoWriter(fromMono, mono);
            // Mixing alone counts as converting, even with no change of rate.
            EXPECT_TRUE(stereoWriter.isConverting());
            // Both writers get the same cuts, so the way the audio is split cannot cause a
            // difference. The stereo offset is doubled because it counts floats: the second buffer
            // of 480 starts at float 960 there and at 480 in the mono data.
            for (qint64 done = 0; done < frames; done += c.bufferFrames) {
                const qint64 length = std::min(c.bufferFrames, frames - done);
                stereoWriter.write({samples.data() + 2 * done, length, stereo, {}});
                monoWriter.write({mixed.data() + done, length, mono, {}});
            }
            EXPECT_EQ(stereoWriter.framesWritten(), frames);
        }
        QFile a(fromStereo), b(fromMono);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        const QByteArray stereoBytes = a.readAll();
        // Two empty files would also be equal, so the size is checked first.
        EXPECT_GT(stereoBytes.size(), 1000);
        EXPECT_TRUE(stereoBytes == b.readAll());
    }
}

TEST_F(TrackWriterTest, RefusesBuffersItCannotConvertAndGoesOn)
{
    const QString file = path("bad.aac");
    TrackWriter writer(file, {48000, 1});
    platform::PcmView missing;
    // Claims 480 frames although no samples are attached.
    missing.frameLength = 480;
    missing.format = {48000, 1};
    try {
        writer.write(missing);
        FAIL() << "a buffer without samples must not be written";
    } catch (const TrackWriteError& error) {
        EXPECT_EQ(error.kind(), TrackWriteError::Kind::conversionFailed);
        EXPECT_EQ(error.description(), talvo::text("capture.error.writer.conversionFailed"));
    }
    const std::vector<float> samples(480, 0.1f);
    platform::PcmView broken = viewOf(samples, {48000, 1});
    // The samples are fine here; the rate of 0 alone makes the buffer impossible to convert.
    broken.format = {0, 1};
    EXPECT_THROW(writer.write(broken), TrackWriteError);
    // Refused buffers are not counted, unlike those the disk turns away in the outage test, whose
    // length stays in the count.
    EXPECT_EQ(writer.framesWritten(), 0);

    writer.write(viewOf(samples, {48000, 1}));
    EXPECT_EQ(writer.framesWritten(), 480) << "the writer stays usable";
    platform::PcmView empty = viewOf(samples, {48000, 1});
    empty.frameLength = 0;
    // No frames is not an error: nothing is thrown and the count stays put.
    writer.write(empty);
    EXPECT_EQ(writer.framesWritten(), 480);
}

TEST_F(TrackWriterTest, OpeningFailsWithTheSystemError)
{
    try {
        // The folder is not there and the constructor must not create it; failure has to surface
        // here, before any audio is handed over.
        TrackWriter writer(path("missing-folder/track.aac"), {48000, 1});
        FAIL() << "no writer for a file that cannot be created";
    } catch (const TrackWriteError& error) {
        EXPECT_EQ(error.kind(), TrackWriteError::Kind::fileFailed);
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST_F(TrackWriterTest, FileIsPrivateAndReplacesAnOldOne)
{
    const QString file = path("old.aac");
    // Filler that is not ADTS: if any of it stayed behind the new frames, the torn tail check
    // below would have something to find.
    writeFile("old.aac", QByteArray(5000, 'x'));
    {
        TrackWriter writer(file, {48000, 1});
        writer.writeSilence(0.1);
    }
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);
    const auto summary = capture::readAdtsSummary(file);
    ASSERT_TRUE(summary.has_value());
    EXPECT_FALSE(summary->tornTail);
}

TEST_F(TrackWriterTest, FailedWritesThrowAndLeaveTheWriterUsable)
{
    // /dev/full refuses every write with ENOSPC.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is missing";
    // Opening the device succeeds and only writes fail, so the error has to come from write. The
    // destructor later runs against the same full device, and an exception escaping it would end
    // the process.
    TrackWriter writer("/dev/full", {48000, 1});
    try {
        writeSine(writer, {48000, 1}, 1.0);
        FAIL() << "a full disk must be reported";
    } catch (const TrackWriteError& error) {
        EXPECT_EQ(error.kind(), TrackWriteError::Kind::fileFailed);
    }
    EXPECT_THROW(writeSine(writer, {48000, 1}, 0.5), TrackWriteError) << "the next buffer is tried again";
}

// The loudness of the decoded samples over [from, to) seconds of the input
// (the decoder's output starts with the encoder's 1024 priming samples).
double loudnessBetween(const std::vector<float>& samples, int rate, double from, double to)
{
    // Clamped to 0 before the cast, as a negative number would turn into a huge index. For 5.1 s
    // at 48000 Hz the first sample is 244800 + 1024 = 245824.
    const auto first = size_t(std::max<qint64>(std::llround(from * rate) + 1024, 0));
    const auto last = std::min(size_t(std::max<qint64>(std::llround(to * rate) + 1024, 0)), samples.size());
    // An empty range gives -1, which no tone check accepts. The layouts below all end with a tone,
    // so a file that stops early is noticed there.
    if (last <= first)
        return -1;
    double sum = 0;
    for (size_t i = first; i < last; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(last - first));
}

// A disk that refuses writes for a while (here the file size limit, which
// fails write(2) as a full disk does): an outage the writer can hold loses
// nothing once writes succeed again; of a longer one the oldest audio becomes
// silence of exactly its length, so every buffer stays counted, the file
// holds what was counted and what follows stays in its place. Silence asked
// for right after the outage goes after the audio the writer kept.
TEST_F(TrackWriterTest, AudioOfADiskOutageReachesTheFileWhenSpaceReturns)
{
    struct Case {
        const char* name;
        double outage;       // seconds of audio written while the file refuses writes
        double silenced;     // seconds of it that the file gets as silence
        double silenceAfter; // silence asked for once the file takes writes again
    };
    // The rows with 40 s fix how much the writer holds back: the last 30 s must survive and only
    // what is older may turn silent.
    const Case cases[] = {
        {"10 s: kept whole", 10, 0, 0},
        {"40 s: the oldest 10 s silent", 40, 10, 0},
        {"40 s, then 2 s of silence", 40, 10, 2},
    };
    const AudioFormat format{48000, 1};
    // Writing past the file size limit raises SIGXFSZ, which by default kills the process.
    // Ignored, it lets write(2) fail with an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const auto restoreHandler = qScopeGuard([previousHandler] { std::signal(SIGXFSZ, previousHandler); });
    rlimit unlimited{};
    // Despite its name this is the limit the process had before, kept so that it can be put back.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("outage-%1.aac").arg(index++));
        qint64 counted = 0;
        {
            TrackWriter writer(file, format);
            writeSine(writer, format, 5.0, 4800);
            // From here on, no byte more fits in the file.
            rlimit full = unlimited;
            // Only the soft limit drops, to the file's present size. The hard limit stays, so the
            // process may raise the soft one again without privileges.
            full.rlim_cur = rlim_t(QFileInfo(file).size());
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
            // The limit applies to the whole process, so it must be lifted even when the block is
            // left early.
            auto lift = qScopeGuard([&unlimited] { ::setrlimit(RLIMIT_FSIZE, &unlimited); });
            int refused = 0;
            // A buffer of 4800 frames is 0.1 s, so an outage of 40 s takes 400 writes.
            const int buffers = int(std::lround(c.outage * 10));
            for (int i = 0; i < buffers; ++i) {
                // The 5 s already written are 240000 frames, so the tone carries on from there.
                const auto samples = sine(440, format, 4800, 240000 + qint64(i) * 4800);
                try {
                    writer.write(viewOf(samples, format));
                } catch (const TrackWriteError& error) {
                    EXPECT_EQ(error.kind(), TrackWriteError::Kind::fileFailed);
                    ++refused;
                }
            }
            EXPECT_EQ(refused, buffers) << "every write fails while the disk is full";
            // The count goes on although every write threw: after 10 s of outage it is 15 * 48000
            // = 720000. An exception here means the disk failed, not that the audio was dropped.
            EXPECT_EQ(writer.framesWritten(), qint64(std::llround((5.0 + c.outage) * 48000)));
            // The limit has to go up now, in the middle of the block, as the rest of the case
            // needs a file that takes writes. Dismissing the guard keeps it from doing so a second
            // time.
            lift.dismiss();
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            if (c.silenceAfter > 0)
                writer.writeSilence(c.silenceAfter);
            writeSine(writer, format, 5.0, 4800);
            counted = writer.framesWritten();
            EXPECT_EQ(counted, qint64(std::llround((10.0 + c.outage + c.silenceAfter) * 48000)));
        }
        const auto summary = capture::readAdtsSummary(file);
        ASSERT_TRUE(summary.has_value());
        EXPECT_FALSE(summary->tornTail);
        // The file holds what was counted: the encoder's priming frame and
        // its padded last frame aside.
        EXPECT_EQ(summary->frames, expectedAacFrames(counted));
        const Decoded decoded = decode(file);
        EXPECT_EQ(decoded.errors, 0);

        // Where the tone must be and where silence, in seconds of the
        // recording; 0.1 s either side of each edge is left out: frames are
        // lost whole, as the encoder hands them out some 30–50 ms after
        // their audio came in, and the codec's window blurs each edge.
        struct Stretch {
            double from, to;
            bool tone;
        };
        // The row with 40 s and 2 s of silence expects tone up to 5, silence to 15, tone to 45,
        // silence to 47 and tone to 52.
        const double outageEnd = 5.0 + c.outage;
        std::vector<Stretch> layout{{0, 5.0, true}};
        if (c.silenced > 0)
            layout.push_back({5.0, 5.0 + c.silenced, false});
        layout.push_back({5.0 + c.silenced, outageEnd, true});
        if (c.silenceAfter > 0)
            layout.push_back({outageEnd, outageEnd + c.silenceAfter, false});
        layout.push_back({outageEnd + c.silenceAfter, outageEnd + c.silenceAfter + 5.0, true});
        for (const auto& stretch : layout) {
            // A tone with peak 0.5 measures about 0.354, comfortably above 0.25.
            const double loudness = loudnessBetween(decoded.samples, 48000, stretch.from + 0.1, stretch.to - 0.1);
            if (stretch.tone)
                EXPECT_GT(loudness, 0.25) << "tone expected in " << stretch.from << "–" << stretch.to << " s";
            else
                EXPECT_LT(loudness, 0.001) << "silence expected in " << stretch.from << "–" << stretch.to << " s";
        }
    }
}

TEST_F(TrackWriterTest, FlushPutsEverythingButTheEncoderDelayOnDisk)
{
    const QString file = path("flush.aac");
    TrackWriter writer(file, {48000, 1});
    writeSine(writer, {48000, 1}, 2.0, 4800);
    writer.flush();
    // Read while the writer is still open, as after a crash during sleep.
    const auto summary = capture::readAdtsSummary(file);
    ASSERT_TRUE(summary.has_value());
    EXPECT_FALSE(summary->tornTail);
    // Of the 96000 frames written, at least 93952 samples must be readable. The encoder stays open
    // to take more audio, so up to two AAC frames may still be inside it.
    EXPECT_GE(summary->samples, writer.framesWritten() - 2 * 1024);
    const Decoded decoded = decode(file);
    EXPECT_EQ(decoded.errors, 0);
    EXPECT_GT(energyShare(decoded.samples, 48000, 440), 0.8);
}
