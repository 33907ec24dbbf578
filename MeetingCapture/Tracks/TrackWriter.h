#pragma once

// Writes one recorder track to its own compressed file: mono AAC at
// 32 kbit/s in an ADTS stream (".aac"). The packets the encoder hands out for
// a buffer go to the file with one write(2) before the buffer's write
// returns, so a crash loses only the audio still inside the encoder (less
// than two AAC frames) and the buffer being written. Buffers
// arrive in whatever format the capture source delivers; a stateful
// resampler converts them to the file's format and follows the source when
// its format changes mid-recording.

#include "Platform/Audio/PcmBuffer.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

// A failure of a track writer.
class TrackWriteError : public std::runtime_error {
public:
    enum class Kind {
        conversionFailed, // the buffer could not be converted to the file's format
        fileFailed,       // the file could not be opened, written or synchronised (system error)
        encodingFailed,   // the encoder refused the audio
    };

    TrackWriteError(Kind kind, QString detail);

    Kind kind() const { return kind_; }
    // The system's or FFmpeg's own text of the failure; empty for conversionFailed.
    const QString& detail() const { return detail_; }
    // The user-visible text: "capture.error.writer.conversionFailed" for a
    // conversion failure (in the current language, or in the one given:
    // Italian for the log), the system's text otherwise.
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    Kind kind_;
    QString detail_;
};

// What the recorder holds per track. Used from one thread at a time.
class TrackWriting {
public:
    virtual ~TrackWriting() = default;

    // Frames written so far in the file's format, silence included.
    virtual qint64 framesWritten() const = 0;
    // The file's format: mono at the file's sample rate. Seconds written =
    // framesWritten() / targetFormat().sampleRate.
    virtual platform::AudioFormat targetFormat() const = 0;
    // The track file.
    virtual QString path() const = 0;

    // Writes a buffer, converting it when its format differs from the file's.
    // Throws TrackWriteError. A buffer that cannot be converted or encoded
    // counts nothing. When the file refuses the write (fileFailed: a full
    // disk), the encoded audio is kept and counted, and goes to the file
    // first on the next write; of a longer outage than the writer keeps, the
    // oldest audio is lost and the file gets silence of exactly its length in
    // its place, so the track keeps the time that passed. The next buffer is
    // tried normally.
    virtual void write(const platform::PcmView& buffer) = 0;
    // Writes round(rate × seconds) frames of zeros (halves away from zero);
    // nothing for a non-positive count. Throws TrackWriteError, as write()
    // does; frames of earlier slices that were written stay counted.
    virtual void writeSilence(double seconds) = 0;
    // Hands every packet the encoder has produced to the kernel and
    // synchronises the file to the storage device (fsync), for a checkpoint
    // before the system sleeps. Audio still inside the encoder and the
    // resampler (a few tens of milliseconds) is written by later buffers or
    // when the writer is destroyed. Throws TrackWriteError (fileFailed).
    virtual void flush() = 0;
};

// The FFmpeg writer: its built-in AAC encoder with the "fast" coder (see
// TrackWriter.cpp for why), ADTS framing, swresample for conversion.
// Destroying the writer drains the encoder and the resampler into the file
// and closes it; there is no separate close operation.
class TrackWriter final : public TrackWriting {
public:
    inline static constexpr int bitRate = 32000;

    // Creates (or truncates) the file, mode 0600, and opens the encoder.
    // Throws TrackWriteError (fileFailed when the file cannot be created,
    // encodingFailed when the encoder cannot be opened).
    TrackWriter(const QString& path, platform::AudioFormat sourceFormat);
    ~TrackWriter() override;
    TrackWriter(const TrackWriter&) = delete;
    TrackWriter& operator=(const TrackWriter&) = delete;

    // The file's rate for a source rate: the source rate when it is exactly
    // one of 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000 Hz;
    // 48000 otherwise.
    static int fileSampleRate(double sourceRate);

    qint64 framesWritten() const override;
    platform::AudioFormat targetFormat() const override;
    QString path() const override;
    void write(const platform::PcmView& buffer) override;
    void writeSilence(double seconds) override;
    void flush() override;

    // The format of the buffers currently arriving.
    platform::AudioFormat sourceFormat() const;
    // How many times the source format changed after creation.
    int formatChanges() const;
    // Whether buffers currently go through the resampler.
    bool isConverting() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace talvo::capture
