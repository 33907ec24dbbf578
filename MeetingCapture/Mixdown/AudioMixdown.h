#pragma once

// Makes the one audio file of a meeting that the CRM service takes: the two
// track files overlaid from time zero (never one after the other) into one
// AAC ".m4a", as long as the longest track. Tolerant: a track that is
// missing or cannot be read is left out (and reported when it exists); only
// when nothing usable remains does the mix fail. One usable ".m4a" track is
// handed back as it is; one usable track of another type is copied into an
// ".m4a" without re-encoding, and mixed like several when that copy fails.
// FFmpeg does the work through its libraries, on a worker thread; a mix
// decodes each track on a thread of its own and encodes its audio in
// stretches on several threads (media::ChunkedAudioEncoder).

#include "Support/Async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::capture {

class AudioMixdownError : public std::runtime_error {
public:
    enum class Kind {
        exportFailed,    // detail: a short reason
        unreadableTrack, // detail: the file name(s) of the unreadable input(s)
        noInput,
        outputNotRemovable, // an earlier output file could not be removed; detail: the system's reason
        invalidIdentifier,  // the meeting identifier that would name the output is not a UUID
    };

    AudioMixdownError(Kind kind, QString detail = {});

    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }
    // The user-visible text in the current language, or in the one given
    // (Italian for the log).
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    Kind kind_;
    QString detail_;
};

struct AudioMixdown {
    struct Plan {
        QStringList usable;  // exist and pass the readability test, in input order
        QStringList skipped; // exist and fail it, in input order

        friend bool operator==(const Plan&, const Plan&) = default;
    };

    struct Result {
        QString url; // the file to upload: the output, or the one usable ".m4a" input itself
        Plan plan;

        friend bool operator==(const Result&, const Result&) = default;
    };

    using ReadabilityTest = std::function<bool(const QString& path)>;

    // `folder`/<meetingID>-mix.m4a; the identifier must be a UUID (else
    // logged and refused with invalidIdentifier).
    static QString outputURL(const QString& folder, const QString& meetingID);

    // Splits the inputs that exist into usable and skipped ones; throws
    // unreadableTrack (skipped names joined by ", ") or noInput when none is usable.
    static Plan plan(const QStringList& tracks, const ReadabilityTest& isUsable);

    // Plans with AudioFileCheck::isReadable and exports the usable tracks,
    // on a worker thread. Throws AudioMixdownError. Cancelling the token
    // stops a running export (exportFailed).
    static QCoro::Task<Result> mix(QStringList tracks, QString output, CancellationToken cancel = {});
    // The same, but refused with unreadableTrack (the first skipped file's
    // name) when any existing input cannot be read.
    static QCoro::Task<Result> mixRequiringAll(QStringList tracks, QString output, CancellationToken cancel = {});

    // The synchronous steps, on the calling thread.
    static Result mixNow(const QStringList& tracks, const QString& output, const CancellationToken& cancel = {});
    static QString exportNow(const QStringList& usable, const QString& output, const CancellationToken& cancel = {});
};

} // namespace talvo::capture
