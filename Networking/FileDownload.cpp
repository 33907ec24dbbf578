/*
 * Fetches one https address into a file or a memory buffer, with resuming, a size limit and
 * progress reports. downloadToFile and downloadBytes each build a sink and hand it to fetch, which
 * runs one attempt from the sink's current size and, when the server cannot continue there, a
 * second from zero. Inside an attempt the reply's signals fill the sink while the coroutine waits
 * on the Transfer, and the outcome is judged only after that wait, from the flags the signal
 * handlers left behind. Failures of the download are reported as DownloadError.
 */
#include "Networking/FileDownload.h"

#include "Networking/Transfer.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace talvo::net {

TALVO_LOG_CATEGORY(lcFileDownload, "FileDownload")

// ---------------------------------------------------------------------------
// DownloadError

namespace {

QString describe(DownloadError::Kind kind, const TransportError& transport, int status, const QString& detail,
                 std::optional<QLocale::Language> language)
{
    const auto say = [&](const char* key) { return language ? textIn(*language, key) : text(key); };
    switch (kind) {
    case DownloadError::Kind::insecureAddress:
        return say("net.download.insecureAddress");
    case DownloadError::Kind::transport:
        // The client's sentence for it speaks of a meeting: a download is not one.
        if (transport.domain == TransportError::Domain::network
            && transport.code == TransportError::Code::notConnectedToInternet)
            return say("net.download.offline");
        return APIError::transportMessage(transport, language);
    case DownloadError::Kind::status:
        return substituteArguments(say("net.download.status %@"), {QString::number(status)});
    case DownloadError::Kind::tooLarge:
        return substituteArguments(say("net.download.tooLarge %@"), {detail});
    case DownloadError::Kind::writeFailed:
        return substituteArguments(say("net.download.writeFailed %@"), {detail});
    }
    return say("net.download.insecureAddress");
}

} // namespace

// what() is fixed in Italian, while description() builds the sentence again in the language asked
// for. The base is initialised first, so describe() reads transport and detail before they are
// moved into the members.
DownloadError::DownloadError(Kind kind, TransportError transport, int status, QString detail)
    : std::runtime_error(describe(kind, transport, status, detail, QLocale::Italian).toStdString())
    , kind_(kind)
    , transport_(std::move(transport))
    , status_(status)
    , detail_(std::move(detail))
{
}

DownloadError DownloadError::insecureAddress() { return DownloadError(Kind::insecureAddress, {}, 0, {}); }
DownloadError DownloadError::transport(TransportError error) { return DownloadError(Kind::transport, error, 0, {}); }
DownloadError DownloadError::status(int status) { return DownloadError(Kind::status, {}, status, {}); }
DownloadError DownloadError::tooLarge(qint64 limit)
{
    return DownloadError(Kind::tooLarge, {}, 0, QString::number(limit));
}
DownloadError DownloadError::writeFailed(QString detail)
{
    return DownloadError(Kind::writeFailed, {}, 0, std::move(detail));
}

QString DownloadError::description(std::optional<QLocale::Language> language) const
{
    return describe(kind_, transport_, status_, detail_, language);
}

// ---------------------------------------------------------------------------
// The transfer

namespace {

// Where the bytes go: a file or a buffer, emptied when the server starts over.
class Sink {
public:
    virtual ~Sink() = default;
    virtual qint64 size() const = 0;
    virtual void clear() = 0;
    virtual void append(const char* data, qint64 length) = 0;
    virtual void finish() = 0;
};

class FileSink final : public Sink {
public:
    FileSink(const QString& path, bool resume) : file_(path)
    {
        // ReadWrite creates a missing file but does not truncate an existing one, which is what
        // lets the stored bytes survive for a resume.
        if (!file_.open(QIODevice::ReadWrite))
            throw DownloadError::writeFailed(file_.errorString());
        if (!resume)
            clear();
        // A freshly opened file stands at position 0; without this move a resumed download would
        // overwrite its own beginning.
        if (!file_.seek(file_.size()))
            throw DownloadError::writeFailed(file_.errorString());
    }
    qint64 size() const override { return file_.size(); }
    void clear() override
    {
        if (!file_.resize(0) || !file_.seek(0))
            throw DownloadError::writeFailed(file_.errorString());
    }
    void append(const char* data, qint64 length) override
    {
        if (file_.write(data, length) != length)
            throw DownloadError::writeFailed(file_.errorString());
    }
    void finish() override
    {
        // A full disk may say so only when the last bytes leave the buffer.
        if (!file_.flush())
            throw DownloadError::writeFailed(file_.errorString());
        file_.close();
        // close() can fail on its own after a good flush(), and it reports that only through
        // error().
        if (file_.error() != QFileDevice::NoError)
            throw DownloadError::writeFailed(file_.errorString());
    }

private:
    QFile file_;
};

class MemorySink final : public Sink {
public:
    qint64 size() const override { return bytes.size(); }
    void clear() override { bytes.clear(); }
    void append(const char* data, qint64 length) override { bytes.append(data, length); }
    void finish() override {}
    QByteArray bytes;
};

// "bytes 100-199/200": the first byte, and the whole size when given.
std::optional<std::pair<qint64, qint64>> contentRange(const QByteArray& header)
{
    static const QRegularExpression shape(QStringLiteral(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+|\*)\s*$)"));
    const auto match = shape.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 total = match.captured(3) == QLatin1String("*") ? -1 : match.captured(3).toLongLong();
    return std::pair(match.captured(1).toLongLong(), total);
}

// One request: with a range from `from` when it is above 0. Returns false
// when the server could not continue there and the sink was emptied for a
// request of the whole file.
QCoro::Task<bool> attempt(QNetworkAccessManager& network, const QUrl& url, Sink& sink, qint64 from,
                          const FileDownloadOptions& options, const CancellationToken& token)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The bytes as the server keeps them: sizes and checksums are of those.
    request.setRawHeader("Accept-Encoding", "identity");
    if (from > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(from) + '-');
    QNetworkReply* reply = network.get(request);
    // Bounds what Qt keeps unread in memory; take() has to drain the reply for the transfer to go
    // on.
    reply->setReadBufferSize(readBufferBytes);
    // The download keeps its own size rule (tooLarge): the transfer's limit is the same figure.
    Transfer transfer(reply, options.clock ? *options.clock : Clock::system(), options.inactivity, options.maxBytes,
                      token);

    // Decided once the answer's head is in: where its bytes go, or why it fails.
    std::optional<DownloadError> failure;
    bool decided = false;
    bool startOver = false;
    // Expected size of the complete file, counting bytes kept from before; -1 while unknown, and
    // passed to progress like that.
    qint64 total = -1;
    // Aborted from the event loop, not from inside the reply's own signal.
    const auto stop = [reply] { QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection); };
    const auto fail = [&](DownloadError error) {
        if (!failure)
            failure.emplace(std::move(error));
        stop();
    };
    // Runs on header changes and before reads, so it must settle only once: a second pass on a 200
    // would clear bytes already stored.
    const auto decide = [&] {
        if (decided || failure)
            return;
        const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusValue.isValid())
            return;
        const int status = statusValue.toInt();
        if (status >= 300 && status < 400)
            return; // a redirect Qt follows: the next head decides
        decided = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 announced = length.isValid() ? length.toLongLong() : -1;
        if (status == 206 && from > 0) {
            const auto range = contentRange(reply->rawHeader("Content-Range"));
            // Bytes are appended at the sink's end, so an answer starting anywhere else would
            // corrupt the file. With 100 bytes stored, only a range whose first byte is 100 is
            // accepted.
            if (!range || range->first != sink.size()) {
                startOver = true;
                stop();
                return;
            }
            total = range->second >= 0 ? range->second : (announced >= 0 ? from + announced : -1);
        } else if (status == 200) {
            // The server ignored the range, or none was asked: the whole file from its start.
            sink.clear();
            total = announced;
        } else if (status == 416 && from > 0) {
            // The server has nothing past the stored size. A file that was already complete can
            // end here as well: with 100 of 100 bytes, "bytes=100-" cannot be served, and the
            // whole file is fetched again.
            startOver = true;
            stop();
            return;
        } else {
            fail(DownloadError::status(status));
            return;
        }
        // Refuses by the announced size before a body byte is read. An unknown size of -1 passes,
        // and the check on each block takes over.
        if (total > options.maxBytes)
            fail(DownloadError::tooLarge(options.maxBytes));
        else if (options.progress)
            options.progress(sink.size(), total);
    };
    const auto take = [&] {
        decide();
        if (!decided || failure || startOver || !reply->isOpen())
            return;
        try {
            char block[64 * 1024];
            for (;;) {
                const qint64 got = reply->read(block, sizeof block);
                if (got <= 0)
                    break;
                // Checked before the block is stored, so appending never takes the sink past the
                // limit: with a limit of 1000 and 990 stored, a block of 20 fails and leaves 990.
                if (sink.size() + got > options.maxBytes) {
                    fail(DownloadError::tooLarge(options.maxBytes));
                    return;
                }
                sink.append(block, got);
            }
        } catch (const DownloadError& error) {
            // A failed append is recorded rather than thrown on, because Qt does not support
            // exceptions passing through signal delivery.
            fail(error);
            return;
        }
        if (options.progress)
            options.progress(sink.size(), total);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &transfer, decide);
    QObject::connect(reply, &QNetworkReply::readyRead, &transfer, take);
    co_await transfer.finished();
    // Picks up bytes still unread when the reply finished, and decides an answer whose body is
    // empty.
    if (!failure && !startOver)
        take();
    if (startOver) {
        sink.clear();
        co_return false;
    }
    // The reason recorded here goes first, since the abort it asked for can also show up as a
    // transfer failure.
    if (failure)
        throw *failure;
    if (const auto& broken = transfer.failure())
        throw DownloadError::transport(*broken);
    // No final head was accepted: a redirect that was not followed reports its 3xx here, an answer
    // without any status reports 0.
    if (!decided) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        throw DownloadError::status(status);
    }
    // A connection closed early can look like a normal end. With 150 of 200 bytes stored this
    // throws, and a file keeps its 150 for a later call with resume.
    if (total >= 0 && sink.size() != total)
        throw DownloadError::transport(TransportError::network(TransportError::Code::networkConnectionLost));
    co_return true;
}

QCoro::Task<> fetch(QNetworkAccessManager& network, const QUrl& url, Sink& sink, FileDownloadOptions options,
                    CancellationToken token)
{
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        throw DownloadError::insecureAddress();
    // More bytes than the limit allows cannot be part of an acceptable file; emptying the sink
    // turns the next request into one for the whole file.
    if (sink.size() > options.maxBytes)
        sink.clear();
    // A range the server cannot serve is asked for once, then the whole file.
    if (!co_await attempt(network, url, sink, sink.size(), options, token)) {
        qCInfo(lcFileDownload, "Scaricamento ripreso dall'inizio: il server non continua da dove era arrivato");
        if (!co_await attempt(network, url, sink, 0, options, token))
            throw DownloadError::status(416);
    }
    sink.finish();
}

} // namespace

QCoro::Task<qint64> downloadToFile(QNetworkAccessManager& network, QUrl url, QString filePath,
                                   FileDownloadOptions options, CancellationToken token)
{
    auto sink = std::make_unique<FileSink>(filePath, options.resume);
    co_await fetch(network, url, *sink, std::move(options), std::move(token));
    co_return sink->size();
}

QCoro::Task<QByteArray> downloadBytes(QNetworkAccessManager& network, QUrl url, qint64 maxBytes,
                                      FileDownloadOptions options, CancellationToken token)
{
    auto sink = std::make_unique<MemorySink>();
    // The maxBytes argument replaces the one in options. options.resume has no effect here: the
    // buffer starts empty, so the first request carries no range.
    options.maxBytes = maxBytes;
    co_await fetch(network, url, *sink, std::move(options), std::move(token));
    co_return std::move(sink->bytes);
}

} // namespace talvo::net
