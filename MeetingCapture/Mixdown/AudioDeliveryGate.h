#pragma once

// Whether a finished meeting's audio may be delivered: not while the
// recorder is still closing its files, and only when at least one track
// file can be read (the mixdown leaves the other out).

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

namespace talvo::capture {

struct AudioDeliveryGate {
    struct Verdict {
        enum class Kind { noReadableTrack, ready, audioStillClosing };

        Kind kind = Kind::ready;
        QStringList files; // for noReadableTrack: every file that was tested, in order

        static Verdict ready() { return {Kind::ready, {}}; }
        static Verdict audioStillClosing() { return {Kind::audioStillClosing, {}}; }
        static Verdict noReadableTrack(QStringList files) { return {Kind::noReadableTrack, std::move(files)}; }

        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    using ReadabilityTest = std::function<bool(const QString& path)>;

    // The files are read on a worker thread; the caller (the main thread)
    // continues with the verdict.
    static QCoro::Task<Verdict> verdict(bool audioStillClosing, QStringList audioFiles, ReadabilityTest isReadable);
    // The same rule, on the calling thread.
    static Verdict verdictNow(bool audioStillClosing, const QStringList& audioFiles, const ReadabilityTest& isReadable);
};

} // namespace talvo::capture
