#pragma once

// A file fetched over HTTPS straight to disk, never whole in memory: the
// answer's bytes are written as they arrive (the reply's own buffer is held
// at `readBufferBytes`, so a slow disk slows the transfer instead of filling
// memory), bounded by the size the caller expects, with the HTTP client's
// inactivity time-out and cancellation (Transfer). A file left by a broken
// download is continued with a range request where the server allows it, and
// started again from its first byte where it does not. No token or workspace
// travels with these requests: they go to addresses of the vendor's, not to
// the CRM service. Redirects are followed as Qt does by default, never from
// https to anything less safe.
//
// Lives on the thread of the QNetworkAccessManager given, whose event loop
// must run; the file is written on that thread, so call it from a worker
// thread, not from the interface's.

#include "Networking/APIError.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace talvo::net {

// Why a download did not complete. The texts come from the interface's
// table; what() gives them in Italian, for the log.
class DownloadError : public std::runtime_error {
public:
    enum class Kind {
        insecureAddress, // not an https address
        transport,       // the transfer broke off, stalled or was cancelled; see transportError()
        status,          // the server answered with a status other than 200 or 206
        tooLarge,        // the answer is longer than the caller allows
        writeFailed,     // the file could not be written; see detail()
    };

    static DownloadError insecureAddress();
    static DownloadError transport(TransportError error);
    static DownloadError status(int status);
    static DownloadError tooLarge(qint64 limit);
    static DownloadError writeFailed(QString detail);

    Kind kind() const { return kind_; }
    const TransportError& transportError() const { return transport_; }
    int statusCode() const { return status_; }
    const QString& detail() const { return detail_; }
    bool isCancelled() const { return kind_ == Kind::transport && transport_.code == TransportError::Code::cancelled; }
    // In the interface's language, or in the given language's table.
    QString description(std::optional<QLocale::Language> language = std::nullopt) const;

private:
    DownloadError(Kind kind, TransportError transport, int status, QString detail);

    Kind kind_;
    TransportError transport_;
    int status_ = 0;
    QString detail_;
};

struct FileDownloadOptions {
    // The most bytes the file may have once complete; a longer answer fails
    // with tooLarge before it is written.
    qint64 maxBytes = 0;
    // A transfer in which no byte moves for this long fails (transport, timedOut).
    Duration inactivity = std::chrono::seconds(60);
    // The time-out's clock; the system's when absent.
    const Clock* clock = nullptr;
    // Bytes in the file so far, and the whole file's size (-1 when unknown),
    // as they grow; on the download's thread.
    std::function<void(qint64 received, qint64 total)> progress;
    // Continue what is already in the file; otherwise it is emptied first.
    bool resume = true;
};

// The bytes the reply keeps waiting for the file.
inline constexpr qint64 readBufferBytes = 256 * 1024;

// GETs the https `url` into `filePath` (created when missing); returns the
// file's size once the answer is complete. Throws DownloadError. What was
// written stays in the file for a later call to continue.
QCoro::Task<qint64> downloadToFile(QNetworkAccessManager& network, QUrl url, QString filePath,
                                   FileDownloadOptions options, CancellationToken token = {});

// The same into memory, for small files (a catalogue): at most `maxBytes`.
QCoro::Task<QByteArray> downloadBytes(QNetworkAccessManager& network, QUrl url, qint64 maxBytes,
                                      FileDownloadOptions options, CancellationToken token = {});

} // namespace talvo::net
