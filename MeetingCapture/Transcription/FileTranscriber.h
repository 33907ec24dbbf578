#pragma once

// Transcription on the device after the meeting, from the track files of a
// stored recording: each file is decoded (FFmpeg) and recognised whole, final
// results only, one segment per result; the segments of all files are merged
// and sorted by start. One unreadable or failing file does not spoil the
// others; only when no text comes out of any file is there an error. A
// file's own failure reaches the caller's handler, so that the caller can say
// why nothing came out. Plain asynchronous functions with no shared state;
// the files are transcribed one after the other, the recognition on a worker
// thread. Writes no log.

#include "Models/Meeting/TranscriptRecords.h"
#include "Platform/Speech/SpeechRecognition.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace talvo::capture {

class FileTranscriberError : public std::runtime_error {
public:
    enum class Kind {
        unsupportedLocale, // no model for the language; `argument` is the requested locale
        unreadable,        // a file cannot be read as audio, or no text came out of any file
        permissionDenied,  // not raised by file transcription; kept for the callers' texts
        modelUnavailable,  // recognition is not available on this machine
    };

    FileTranscriberError(Kind kind, QString argument = {});
    // unreadable, as no file gave any text: "capture.error.speech.nothingRecognised" is the argument.
    static FileTranscriberError nothingRecognised();
    Kind kind() const { return kind_; }
    const QString& argument() const { return argument_; }
    // "capture.error.speech.unsupportedLocale %@", "capture.error.speech.unreadableAudio %@",
    // "capture.error.speech.permissionDenied", "capture.error.speech.modelUnavailable"; in
    // the interface's language or in the one given (Italian for the log).
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    Kind kind_;
    QString argument_;
    const char* argumentKey_ = nullptr; // an argument that is itself a text of the tables
};

namespace FileTranscriber {

// One file's path and the track it holds.
using TrackFile = std::pair<QString, meeting::SpeakerTrack>;
// A file that failed, and why: in the interface's language, and in Italian for the log.
using FileFailureHandler =
    std::function<void(const TrackFile& file, const QString& reason, const QString& loggedReason)>;

// The segments of all files sorted by start (stable: equal starts keep the
// order of the files). Throws FileTranscriberError(unreadable) with the text
// of "capture.error.speech.nothingRecognised" when no file gave any text.
// `onFileFailure`, when given, hears each file that failed (a file that was
// read but held no words is no failure).
QCoro::Task<QList<meeting::CapturedSegment>> transcribe(QList<TrackFile> files, QString locale,
                                                        std::shared_ptr<platform::SpeechRecognizing> speech,
                                                        FileFailureHandler onFileFailure = {});
// One file, segments in the order recognised. Throws FileTranscriberError or
// the recogniser's SpeechError.
QCoro::Task<QList<meeting::CapturedSegment>> transcribe(QString path, meeting::SpeakerTrack track, QString locale,
                                                        std::shared_ptr<platform::SpeechRecognizing> speech);

} // namespace FileTranscriber

} // namespace talvo::capture
