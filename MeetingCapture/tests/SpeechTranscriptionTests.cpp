// Live and file transcription end to end with the real recogniser:
// PocketSphinx with Debian's English model, which a test configuration maps
// to the meeting locale "it-IT", on English speech made with espeak-ng.

#include "MeetingCapture/Tracks/TrackWriter.h"
#include "MeetingCapture/Transcription/FileTranscriber.h"
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "MeetingCapture/tests/CaptureShorthands.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <mutex>

using namespace talvo::capture::shorthand;

namespace talvo::testing {
namespace {

using capture::FileTranscriberError;
using capture::LiveTranscriberError;
using capture::LiveTranscriptionSession;
using capture::TrackedBuffer;
using meeting::CapturedSegment;
using meeting::SpeakerTrack;
using platform::AudioFormat;
using platform::PcmBuffer;

const QString kMeetingLocale = QStringLiteral("it-IT");
// With one channel a float is a frame, so a sample count divided by the rate gives seconds. The
// sox call in say() spells out 48000 separately and has to change together with this rate.
constexpr AudioFormat kCapture{48000, 1};
constexpr std::chrono::milliseconds kRecognitionCeiling{180'000};
// Applied at both ends of a sentence by inside(): a sentence that begins at 0.8 s accepts segments
// starting from 0.45 s.
constexpr double kSlack = 0.35; // the recogniser's own idea of where words begin and end

// The test configuration: the meeting's locale served by the English model.
std::shared_ptr<platform::PocketSphinxSpeech> englishAsItalian()
{
    // The key is the locale a caller asks for and the value is the folder that serves it, so the
    // English sentences below can be recognised although the tests request it-IT. The folder is an
    // installed system path, not something the tests create.
    return std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{kMeetingLocale, QStringLiteral("/usr/share/pocketsphinx/model/en-us")}});
}

// One track's audio: silence and sentences, and where each sentence lies.
struct TrackAudio {
    // Only ever appended to, by silence() and say(). That keeps the times already stored in
    // sentences valid as the track grows.
    std::vector<float> samples;
    // Start and end of each spoken stretch in seconds from the start of the track, measured from
    // the sample count. Any quiet edges in the synthesised audio count as part of the sentence.
    std::vector<std::pair<double, double>> sentences;

    double duration() const { return double(samples.size()) / kCapture.sampleRate; }
    // The added floats are value-initialised to 0.0, which is digital silence: 0.5 s appends 24000
    // of them. A fraction of a sample is cut off.
    void silence(double seconds) { samples.resize(samples.size() + std::size_t(seconds * kCapture.sampleRate)); }
    // Synthesises the text to a WAV file, converts that to raw floats at the capture rate and
    // appends them. The ASSERT macros return from this function only, so after a failed tool run
    // the calling test is marked failed but carries on without the sentence.
    void say(const QString& folder, const QString& text)
    {
        // Static, so the number keeps rising across tracks and tests in one process, and two
        // tracks that share a folder never overwrite each other's files.
        static int counter = 0;
        const QString base = QDir(folder).filePath(QStringLiteral("s%1").arg(++counter));
        const auto spoken =
            runProgram(QStringLiteral("espeak-ng"),
                       {QStringLiteral("-v"), QStringLiteral("en-us+f5"), QStringLiteral("-s"), QStringLiteral("150"),
                        QStringLiteral("-w"), base + QStringLiteral(".wav"), text});
        ASSERT_TRUE(spoken.ok) << spoken.errors.toStdString();
        // The raw f32 output has no header, so the file's bytes are the samples themselves. The
        // resampling matters because duration() assumes kCapture's rate whatever rate the WAV file
        // has.
        const auto converted = runProgram(QStringLiteral("sox"),
                                          {base + QStringLiteral(".wav"), QStringLiteral("-r"), QStringLiteral("48000"),
                                           QStringLiteral("-t"), QStringLiteral("f32"), base + QStringLiteral(".f32")});
        ASSERT_TRUE(converted.ok) << converted.errors.toStdString();
        QFile file(base + QStringLiteral(".f32"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Has to be read before the resize below, because duration() is computed from the current
        // sample count.
        const double start = duration();
        // Integer division drops an incomplete float at the end, and the copy below uses the same
        // count, so it never writes past the resized vector.
        const std::size_t count = std::size_t(bytes.size()) / sizeof(float);
        samples.resize(samples.size() + count);
        std::memcpy(samples.data() + samples.size() - count, bytes.constData(), count * sizeof(float));
        sentences.emplace_back(start, duration());
    }
    // Writes the track as the recorder does: AAC frames in an ADTS file.
    void write(const QString& path) const
    {
        // The writer is local and is destroyed when this method returns, before a test opens the
        // path for transcription.
        capture::TrackWriter writer(path, kCapture);
        writer.write(platform::PcmView{samples.data(), qint64(samples.size()), kCapture, {}});
    }
};

// True if the segment fits within a single sentence, give or take kSlack. A segment that stretches
// over two sentences with a long pause between them fails, and so does one with no length. For a
// sentence from 2.5 s to 6.0 s, a segment from 2.2 to 6.3 passes, while one starting at 2.1 falls
// before the 2.15 limit.
bool inside(const CapturedSegment& segment, const TrackAudio& audio)
{
    for (const auto& [from, to] : audio.sentences) {
        if (segment.start >= from - kSlack && segment.end <= to + kSlack && segment.start < segment.end)
            return true;
    }
    return false;
}

// Collects values from a callback without assuming which thread calls it. Both methods take the
// lock, and values() hands out a copy, so a test can loop over the result while more values
// arrive.
template <class T>
class SpeechCollected {
public:
    void add(T value)
    {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
    }
    std::vector<T> values() const
    {
        std::lock_guard lock(mutex_);
        return values_;
    }

private:
    // Mutable so that the const values() can lock it.
    mutable std::mutex mutex_;
    std::vector<T> values_;
};

// Gathers the stream until next() yields an empty optional. It completes only once the producer
// has ended the stream, which is why the live test calls it after finish(). Taking the stream by
// value lets the coroutine frame own it across suspensions.
QCoro::Task<std::vector<CapturedSegment>> drainSegments(AsyncStream<CapturedSegment> stream)
{
    std::vector<CapturedSegment> out;
    while (auto segment = co_await stream.next())
        out.push_back(std::move(*segment));
    co_return out;
}

class SpeechTranscriptionTest : public TempFolderTest {};

// The session is started first, then fed both tracks, then finished, and only after that are the
// finals and partials examined. The sentences begin at 0.8 s and 2.5 s, so times that left out the
// leading silence would start near zero and fail inside().
TEST_F(SpeechTranscriptionTest, LiveSpeechOnBothTracksBecomesPartialsAndTimedFinals)
{
    TrackAudio microphone;
    microphone.silence(0.8);
    microphone.say(folder(), QStringLiteral("Good morning everyone, and thank you for joining the call today."));
    microphone.silence(1.2);
    TrackAudio system;
    system.silence(2.5);
    system.say(folder(), QStringLiteral("The warehouse team told me that the next shipment will arrive on Tuesday."));
    system.silence(1.0);

    // Declared before the session, whose partial callback refers to it, so that it is destroyed
    // after the session.
    SpeechCollected<CapturedSegment> partials;
    LiveTranscriptionSession session(englishAsItalian());
    auto merged = runToCompletion(
        session.start(kMeetingLocale, {}, [&](const CapturedSegment& s) { partials.add(s); }, {}), kRecognitionCeiling);

    // Both tracks in 20 ms buffers, interleaved as the recorder hands them out.
    const std::size_t frames = 960;
    // The longer track sets the length of the loop; the shorter one is skipped once its samples
    // run out.
    const std::size_t longest = std::max(microphone.samples.size(), system.samples.size());
    for (std::size_t at = 0; at < longest; at += frames) {
        for (auto [track, audio] : {std::pair{mic, &microphone}, std::pair{sys, &system}}) {
            if (at >= audio->samples.size())
                continue;
            // The last buffer of a track may be short: 2000 samples go out as 960, 960 and 80.
            const std::size_t length = std::min(frames, audio->samples.size() - at);
            TrackedBuffer buffer;
            buffer.track = track;
            buffer.buffer = PcmBuffer::fromSamples(kCapture,
                                                   std::vector<float>(audio->samples.begin() + qsizetype(at),
                                                                      audio->samples.begin() + qsizetype(at + length)));
            // Taken from the sample offset, so offset 48000 is 1.0 s. Both tracks count from the
            // same zero as TrackAudio's sentences, which makes the comparisons in inside()
            // meaningful.
            buffer.timelineStart = double(at) / kCapture.sampleRate;
            // Each feed completes before the next one starts, which keeps the buffers of a track
            // in order. Nothing paces the loop to real time.
            runToCompletion(session.feed(std::move(buffer)));
        }
    }
    runToCompletion(session.finish(), kRecognitionCeiling);
    const auto finals = runToCompletion(drainSegments(std::move(merged)));

    // Index 0 is the microphone and 1 the system track. Without these flags an empty list of
    // finals would pass, since the loop below would check nothing.
    bool heard[2] = {false, false};
    for (const auto& segment : finals) {
        const TrackAudio& audio = segment.track == mic ? microphone : system;
        EXPECT_TRUE(inside(segment, audio)) << segment.text.toStdString() << " " << segment.start << "–" << segment.end;
        heard[segment.track == mic ? 0 : 1] = true;
    }
    EXPECT_TRUE(heard[0] && heard[1]) << "finals from both tracks";
    const auto got = partials.values();
    // Stops here when empty, because the loop below would otherwise succeed without testing
    // anything.
    ASSERT_FALSE(got.empty());
    for (const auto& segment : got)
        EXPECT_TRUE(inside(segment, segment.track == mic ? microphone : system)) << segment.start;
    EXPECT_TRUE(runToCompletion(session.abnormalEnds()).empty());
    EXPECT_EQ(runToCompletion(session.transcriberInputLossSeconds()), 0.0);
}

// Writes both tracks to AAC files and transcribes them together. The microphone is listed first
// although the system track speaks first, so the expected order cannot come from the order of the
// arguments.
TEST_F(SpeechTranscriptionTest, TrackFilesAreTranscribedAfterwardsMergedAndSorted)
{
    TrackAudio system;
    system.silence(0.5);
    system.say(folder(), QStringLiteral("The weather is nice today."));
    // Places the second system sentence at 4.5 s plus the length of the first one, well after the
    // microphone's start at 3.5 s. The checks on the first and last track depend on this spacing.
    system.silence(4.0);
    system.say(folder(), QStringLiteral("Please send the pricing options by Friday."));
    TrackAudio microphone;
    microphone.silence(3.5);
    microphone.say(folder(), QStringLiteral("Good morning everyone."));
    const QString micPath = path(QStringLiteral("meeting-mic.aac"));
    const QString sysPath = path(QStringLiteral("meeting-system.aac"));
    microphone.write(micPath);
    system.write(sysPath);

    const auto segments = runToCompletion(
        capture::FileTranscriber::transcribe({{micPath, mic}, {sysPath, sys}}, kMeetingLocale, englishAsItalian()),
        kRecognitionCeiling);
    // One segment per sentence is the minimum, as a sentence may be split. An assertion, because
    // front() and back() below need a list that isn't empty.
    ASSERT_GE(segments.size(), 3);
    for (qsizetype i = 1; i < segments.size(); ++i)
        EXPECT_LE(segments[i - 1].start, segments[i].start) << "sorted by start";
    // The tracks interleave: system, then microphone, then system again.
    EXPECT_EQ(segments.front().track, sys);
    EXPECT_EQ(segments.back().track, sys);
    EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [](const auto& s) { return s.track == mic; }));
    for (const auto& segment : segments)
        EXPECT_TRUE(inside(segment, segment.track == mic ? microphone : system)) << segment.start;

    // A missing system file leaves the microphone's segments.
    const auto micOnly =
        runToCompletion(capture::FileTranscriber::transcribe({{micPath, mic}, {path(QStringLiteral("gone.aac")), sys}},
                                                             kMeetingLocale, englishAsItalian()),
                        kRecognitionCeiling);
    ASSERT_FALSE(micOnly.isEmpty());
    for (const auto& segment : micOnly)
        EXPECT_EQ(segment.track, mic);
}

// Contrasts the two forms of transcribe. Given a list, it passes each file's reason to the
// callback and throws one general error if nothing was recognised; given a single file, it throws
// that file's own error.
TEST_F(SpeechTranscriptionTest, FileErrors)
{
    const auto nothing =
        text("capture.error.speech.unreadableAudio %@", text("capture.error.speech.nothingRecognised"));
    // Nothing recognised, and why each file that failed did (a silent file is no failure).
    const auto expectNothingRecognised = [&](QList<capture::FileTranscriber::TrackFile> files,
                                             std::shared_ptr<platform::SpeechRecognizing> speech,
                                             const QStringList& reasons) {
        QStringList heard;
        try {
            runToCompletion(
                capture::FileTranscriber::transcribe(
                    std::move(files), kMeetingLocale, std::move(speech),
                    [&heard](const capture::FileTranscriber::TrackFile& file, const QString& reason, const QString&) {
                        // Uses the bare file name so that the expected strings do not depend on
                        // the temporary folder.
                        heard.append(QFileInfo(file.first).fileName() + QStringLiteral(": ") + reason);
                    }),
                kRecognitionCeiling);
            // Reached only when nothing was thrown. ADD_FAILURE does not return, so the reasons
            // are still compared afterwards.
            ADD_FAILURE() << "no error";
        } catch (const FileTranscriberError& error) {
            EXPECT_EQ(error.kind(), FileTranscriberError::Kind::unreadable);
            EXPECT_EQ(error.description(), nothing);
        }
        // The sizes must match before the loop indexes both lists. The assertion leaves only this
        // lambda, so the calls after it still run.
        ASSERT_EQ(heard.size(), reasons.size()) << heard.join(u'\n').toStdString();
        // Reasons must come in the expected order, but only their beginnings are compared, leaving
        // room for further detail at the end.
        for (qsizetype i = 0; i < reasons.size(); ++i)
            EXPECT_TRUE(heard[i].startsWith(reasons[i])) << heard[i].toStdString();
    };
    // A run of one repeated byte never contains the twelve set bits that open an ADTS frame, so
    // the decoder finds no audio in it.
    writeFile(QStringLiteral("noise.aac"), QByteArray(4096, '\x17'));
    TrackAudio silent;
    silent.silence(2);
    silent.write(path(QStringLiteral("silent-mic.aac")));
    const QString unreadable = text("capture.error.speech.unreadableAudio %@", QString());

    // An empty list is an error as well, with no file to give a reason for.
    expectNothingRecognised({}, englishAsItalian(), {});
    expectNothingRecognised({{path(QStringLiteral("noise.aac")), mic}, {path(QStringLiteral("silent-mic.aac")), mic}},
                            englishAsItalian(), {QStringLiteral("noise.aac: ") + unreadable});
    // A stock machine: no Italian model.
    const auto stock = std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{QStringLiteral("en-US"), QStringLiteral("/usr/share/pocketsphinx/model/en-us")}});
    // Here even the silent file gets a reason, because the locale fails. The thrown error is still
    // of kind unreadable, unlike the single-file call below.
    expectNothingRecognised(
        {{path(QStringLiteral("silent-mic.aac")), mic}}, stock,
        {QStringLiteral("silent-mic.aac: ") + text("capture.error.speech.unsupportedLocale %@", kMeetingLocale)});

    // One file on its own says why.
    try {
        runToCompletion(
            capture::FileTranscriber::transcribe(path(QStringLiteral("silent-mic.aac")), mic, kMeetingLocale, stock));
        ADD_FAILURE() << "no error";
    } catch (const FileTranscriberError& error) {
        EXPECT_EQ(error.kind(), FileTranscriberError::Kind::unsupportedLocale);
        EXPECT_EQ(error.description(), text("capture.error.speech.unsupportedLocale %@", kMeetingLocale));
    }
    // The model is available this time, so the error can only come from the file.
    try {
        runToCompletion(capture::FileTranscriber::transcribe(path(QStringLiteral("missing.aac")), mic, kMeetingLocale,
                                                             englishAsItalian()));
        ADD_FAILURE() << "no error";
    } catch (const FileTranscriberError& error) {
        EXPECT_EQ(error.kind(), FileTranscriberError::Kind::unreadable);
    }
}

// The locale is listed in the model map, but its folder lies in the temporary directory and the
// test puts nothing there. An entry in the map alone must not make a locale count as supported.
TEST_F(SpeechTranscriptionTest, WithoutAnItalianModelLiveTranscriptionReportsTheUnsupportedLocale)
{
    const auto stock = std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{QStringLiteral("en-US"), QStringLiteral("/usr/share/pocketsphinx/model/en-us")},
                                     {kMeetingLocale, path(QStringLiteral("speech-models/it-IT"))}});
    LiveTranscriptionSession session(stock);
    try {
        // The error has to come out of start() itself, before any audio is fed.
        runToCompletion(session.start(kMeetingLocale, {}, {}, {}));
        ADD_FAILURE() << "start did not fail";
    } catch (const LiveTranscriberError& error) {
        EXPECT_EQ(error.kind(), LiveTranscriberError::Kind::unsupportedLocale);
        EXPECT_EQ(error.argument(), kMeetingLocale);
    }
}

} // namespace
} // namespace talvo::testing
