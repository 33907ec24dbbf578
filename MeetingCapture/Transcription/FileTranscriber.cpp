/*
 * Runs a stored track through the recogniser and turns its final results into timed segments. The
 * single-file transcribe() settles recogniser, language and format, opens the decoder and
 * resampler, and moves both into a DecodedFileSource, which the recogniser then pulls buffer by
 * buffer until it returns nothing. The list version awaits that function for one file after
 * another, turns exceptions into reasons for the handler, and merges what was recognised. Errors
 * carry a kind and an argument, and their wording is looked up when description() is called.
 */
#include "MeetingCapture/Transcription/FileTranscriber.h"

#include "MeetingCapture/Media/AudioDecoding.h"
#include "Support/Texts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace talvo::capture {

// The base class is initialised before the members, so what() gets its copy of the argument before
// the move empties it. For kinds thrown without an argument, what() is empty.
FileTranscriberError::FileTranscriberError(Kind kind, QString argument)
    : std::runtime_error(argument.toStdString()), kind_(kind), argument_(std::move(argument))
{
}

FileTranscriberError FileTranscriberError::nothingRecognised()
{
    // The argument is resolved now in the interface's language, for argument() and what(); the key
    // is kept beside it so that description() can look it up again in another language.
    FileTranscriberError error(Kind::unreadable, text("capture.error.speech.nothingRecognised"));
    error.argumentKey_ = QT_TRID_NOOP("capture.error.speech.nothingRecognised");
    return error;
}

QString FileTranscriberError::description(std::optional<QLocale::Language> language) const
{
    // A key wins over the stored text. Otherwise description(Italian) would put an argument in the
    // interface's language inside an Italian sentence.
    const QString argument = argumentKey_ ? textFor(language, argumentKey_) : argument_;
    switch (kind_) {
    case Kind::unsupportedLocale:
        return textFor(language, "capture.error.speech.unsupportedLocale %@", argument);
    case Kind::unreadable:
        return textFor(language, "capture.error.speech.unreadableAudio %@", argument);
    case Kind::permissionDenied:
        return textFor(language, "capture.error.speech.permissionDenied");
    case Kind::modelUnavailable:
        return textFor(language, "capture.error.speech.modelUnavailable");
    }
    // Reached only by a value outside the enumerators, as each case returns.
    return textFor(language, "capture.error.speech.modelUnavailable");
}

namespace {

// A track file decoded and resampled to the recogniser's format, a frame at a
// time, on the recogniser's worker thread.
class DecodedFileSource final : public platform::SpeechAudioSource {
public:
    DecodedFileSource(std::unique_ptr<media::AudioDecoder> decoder, media::SwrPtr resampler,
                      platform::AudioFormat format)
        : decoder_(std::move(decoder)), resampler_(std::move(resampler)), format_(format)
    {
    }

    std::optional<platform::PcmBuffer> read() override
    {
        // A frame can yield no output while the resampler is still filling, so the loop goes on to
        // the next one instead of reporting the end. The null frame after the last real one is
        // converted too, and drained_ is set only then: the flushed tail is returned first, and
        // the following read() gives nothing.
        while (!drained_) {
            AVFrame* frame = decoder_->nextFrame();
            auto converted = convert(frame);
            if (!frame)
                drained_ = true;
            if (converted)
                return converted;
        }
        return std::nullopt;
    }

private:
    // A null frame flushes what the resampler still holds.
    std::optional<platform::PcmBuffer> convert(const AVFrame* frame)
    {
        const int inFrames = frame ? frame->nb_samples : 0;
        // An upper bound that includes samples held back from earlier frames, not the exact count:
        // 1024 frames at 48 kHz make roughly 341 at 16 kHz. The real number is what swr_convert
        // returns.
        const int room = ffmpeg::swr_get_out_samples(resampler_.get(), inFrames);
        if (room <= 0)
            return std::nullopt;
        // One float per frame is enough only because the output is mono; transcribe() refuses
        // other channel counts.
        out_.resize(std::size_t(room));
        // Packed output has a single plane, so the address of this one pointer serves as the array
        // of planes.
        auto* output = reinterpret_cast<uint8_t*>(out_.data());
        // extended_data also reaches the planes of planar audio with more than eight channels,
        // which data cannot hold.
        const int converted = frame ? ffmpeg::swr_convert(resampler_.get(), &output, room,
                                                          const_cast<const uint8_t**>(frame->extended_data), inFrames)
                                    : ffmpeg::swr_convert(resampler_.get(), &output, room, nullptr, 0);
        if (converted < 0)
            throw std::runtime_error(media::ffmpegErrorText(converted).toStdString());
        if (converted == 0)
            return std::nullopt;
        return platform::PcmBuffer::copyOf(platform::PcmView{out_.data(), converted, format_, {}});
    }

    std::unique_ptr<media::AudioDecoder> decoder_;
    media::SwrPtr resampler_;
    platform::AudioFormat format_;
    std::vector<float> out_;
    bool drained_ = false;
};

} // namespace

namespace FileTranscriber {

QCoro::Task<QList<meeting::CapturedSegment>> transcribe(QString path, meeting::SpeakerTrack track, QString locale,
                                                        std::shared_ptr<platform::SpeechRecognizing> speech)
{
    // The recogniser is questioned before the file is opened, so a missing model or language is
    // reported as such and not as unreadable audio.
    if (!speech->isAvailable())
        throw FileTranscriberError(FileTranscriberError::Kind::modelUnavailable);
    const auto supported = speech->supportedLocale(locale);
    if (!supported)
        throw FileTranscriberError(FileTranscriberError::Kind::unsupportedLocale, locale);
    const auto format = speech->preferredFormat(*supported);
    if (!format || format->channelCount != 1)
        throw FileTranscriberError(FileTranscriberError::Kind::modelUnavailable);

    QString error;
    if (!ffmpeg::load(&error))
        throw FileTranscriberError(FileTranscriberError::Kind::unreadable, error);
    media::routeFfmpegLogs();
    auto decoder = media::AudioDecoder::open(path, &error);
    if (!decoder)
        throw FileTranscriberError(FileTranscriberError::Kind::unreadable, error);
    SwrContext* raw = nullptr;
    AVChannelLayout mono{};
    ffmpeg::av_channel_layout_default(&mono, 1);
    AVChannelLayout inLayout = decoder->channelLayout();
    const int allocated =
        ffmpeg::swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_FLT, int(std::lround(format->sampleRate)), &inLayout,
                                    decoder->sampleFormat(), decoder->sampleRate(), 0, nullptr);
    // Wrapped before the result is checked, so the context is released when the next lines throw.
    // The test below stops at a null context before swr_init could receive it.
    media::SwrPtr resampler(raw);
    if (allocated < 0 || !raw || ffmpeg::swr_init(raw) < 0)
        throw FileTranscriberError(FileTranscriberError::Kind::unreadable,
                                   QStringLiteral("conversione dell'audio non riuscita"));

    const auto results = co_await speech->analyze(
        *supported, std::make_unique<DecodedFileSource>(std::move(decoder), std::move(resampler), *format));
    QList<meeting::CapturedSegment> segments;
    // Infinite, NaN and negative times become 0. The merge sorts by start, and a NaN there would
    // break the strict ordering std::stable_sort relies on.
    const auto safe = [](double seconds) { return std::isfinite(seconds) && seconds >= 0 ? seconds : 0.0; };
    for (const auto& result : results) {
        if (!result.isFinal)
            continue;
        QString text = result.text.trimmed();
        if (text.isEmpty())
            continue;
        segments.append(meeting::CapturedSegment(track, safe(result.start), safe(result.end), std::move(text)));
    }
    co_return segments;
}

// The parameters are taken by value because the coroutine suspends: its frame then owns the list,
// and `file` stays valid across each co_await.
QCoro::Task<QList<meeting::CapturedSegment>> transcribe(QList<TrackFile> files, QString locale,
                                                        std::shared_ptr<platform::SpeechRecognizing> speech,
                                                        FileFailureHandler onFileFailure)
{
    QList<meeting::CapturedSegment> all;
    for (const TrackFile& file : files) {
        // One file's failure only leaves its track out.
        std::optional<std::pair<QString, QString>> reason; // the user's words, the log's
        // FileTranscriberError is itself a std::exception, so its handler must come before the
        // general one or its translated wording would be lost.
        try {
            all.append(co_await transcribe(file.first, file.second, locale, speech));
        } catch (const FileTranscriberError& error) {
            reason = {error.description(), error.description(QLocale::Italian)};
        } catch (const platform::SpeechError& error) {
            reason = {error.description(), error.description(QLocale::Italian)};
        } catch (const std::exception& error) {
            // Read back as UTF-8, the encoding toStdString() used when DecodedFileSource threw.
            const QString why = QString::fromUtf8(error.what());
            reason = {text("capture.error.speech.unreadableAudio %@", why),
                      textFor(QLocale::Italian, "capture.error.speech.unreadableAudio %@", why)};
        }
        // Called outside the try block, so an exception from the handler is not mistaken for a
        // failure of the file; it ends the whole transcription.
        if (reason && onFileFailure)
            onFileFailure(file, reason->first, reason->second);
    }
    // An empty list of files ends here as well.
    if (all.isEmpty())
        throw FileTranscriberError::nothingRecognised();
    // With microphone starts 0.0 and 4.0 listed before system starts 2.5 and 4.0, the result is
    // 0.0, 2.5, microphone 4.0, system 4.0.
    std::stable_sort(all.begin(), all.end(), [](const meeting::CapturedSegment& a, const meeting::CapturedSegment& b) {
        return a.start < b.start;
    });
    co_return all;
}

} // namespace FileTranscriber

} // namespace talvo::capture
