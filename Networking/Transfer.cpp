#include "Networking/Transfer.h"

#include "Networking/AnswerLimit.h"
#include "Networking/TransportErrors.h"
#include "Support/Async/ThreadAnchor.h"

#include <QNetworkReply>

namespace talvo::net {

void Latch::open()
{
    if (open_)
        return;
    open_ = true;
    if (waiter_)
        postResumption(anchor_, std::exchange(waiter_, {}));
}

void Latch::wait(std::coroutine_handle<> waiter)
{
    waiter_ = waiter;
    anchor_ = threadAnchor();
}

Transfer::Transfer(QNetworkReply* reply, const Clock& clock, Duration inactivity, qint64 answerLimit,
                   CancellationToken token)
    : reply_(reply), clock_(clock), inactivity_(inactivity), answerLimit_(answerLimit)
{
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        moved();
        if (uploadProgress_)
            uploadProgress_(sent, total);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, &Transfer::moved);
    connect(reply, &QNetworkReply::metaDataChanged, this, &Transfer::metaDataArrived);
    connect(reply, &QNetworkReply::readyRead, this, &Transfer::arrived);
    connect(reply, &QNetworkReply::finished, this, &Transfer::ended);
    lastMoved_ = clock_.monotonicNow();
    armTimer(inactivity_);
    // The token may fire on any thread; the reply belongs to this one.
    cancellation_ = token.onCancel([this] {
        QMetaObject::invokeMethod(
            this, [this] { abortFor(TransportError::Code::cancelled); }, Qt::QueuedConnection);
    });
}

Transfer::~Transfer()
{
    cancellation_.remove();
    timer_.cancel();
    if (reply_) {
        disconnect(reply_, nullptr, this, nullptr);
        if (!reply_->isFinished())
            reply_->abort();
        reply_->deleteLater();
    }
    if (stream_) {
        stream_->yield(TransportError::network(TransportError::Code::cancelled));
        stream_->finish();
    }
}

// One timer at a time: movement only notes the time, and the timer, when it
// fires, measures the silence since then and waits again for the rest. A large
// transfer reports progress thousands of times.
void Transfer::armTimer(Duration delay)
{
    timer_ = clock_.after(delay, this, [this] {
        if (finished_.isOpen())
            return;
        const Duration silence = clock_.monotonicNow() - lastMoved_;
        if (silence >= inactivity_)
            abortFor(TransportError::Code::timedOut);
        else
            armTimer(inactivity_ - silence);
    });
}

void Transfer::moved() { lastMoved_ = clock_.monotonicNow(); }

void Transfer::abortFor(TransportError::Code reason)
{
    if (finished_.isOpen() || !reply_ || abortReason_)
        return;
    abortReason_ = reason;
    reply_->abort();
}

// Checked before the answer is handed on or waited for: Qt keeps every byte
// of an answer that nobody reads, and a server may send without end.
void Transfer::metaDataArrived()
{
    moved();
    if (!reply_)
        return;
    if (announcesMoreThan(*reply_, answerLimit_)) {
        abortFor(TransportError::Code::answerTooLarge);
        return;
    }
    if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        headArrived_.open();
}

void Transfer::arrived()
{
    moved();
    if (!reply_ || abortReason_)
        return;
    if (streamed_ + reply_->bytesAvailable() > answerLimit_) {
        abortFor(TransportError::Code::answerTooLarge);
        return;
    }
    forwardAvailable();
}

ResponseHead Transfer::head() const
{
    ResponseHead head;
    if (!reply_)
        return head;
    head.status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& [name, value] : reply_->rawHeaderPairs())
        head.headers.append({name, value});
    return head;
}

QByteArray Transfer::takeBody() { return reply_ ? reply_->readAll() : QByteArray(); }

void Transfer::onUploadProgress(std::function<void(qint64, qint64)> report) { uploadProgress_ = std::move(report); }

void Transfer::streamInto(AsyncStreamProducer<Chunk> producer)
{
    stream_ = std::move(producer);
    forwardAvailable();
    if (finished_.isOpen()) {
        if (failure_)
            stream_->yield(*failure_);
        stream_->finish();
        stream_.reset();
    }
}

void Transfer::forwardAvailable()
{
    if (!stream_ || !reply_ || abortReason_)
        return;
    const QByteArray bytes = reply_->readAll();
    streamed_ += bytes.size();
    if (!bytes.isEmpty())
        stream_->yield(bytes);
}

// Qt reports a 400 answer as ProtocolInvalidOperationError, among the
// protocol failures; with a status it is an answer like any other, for the
// status check to map (a 400 must stay an http error the caller can read).
bool Transfer::isAnsweredBadRequest(QNetworkReply::NetworkError error) const
{
    return error == QNetworkReply::ProtocolInvalidOperationError
        && reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 400;
}

// A 307 or 308 asks for the request again, body and all, elsewhere. Qt
// rewinds the body to be ready for that even when the redirect is not
// followed, and a body that must reach the service once refuses
// (SingleSendBody.h): the failure is then no lost connection but the
// server's answer, with its status, for the status check to map.
bool Transfer::isAnsweredRedirect(QNetworkReply::NetworkError error) const
{
    if (error != QNetworkReply::ContentReSendError)
        return false;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 307 || status == 308;
}

void Transfer::ended()
{
    timer_.cancel();
    const QNetworkReply::NetworkError error = reply_->error();
    if (abortReason_ == TransportError::Code::answerTooLarge)
        failure_ =
            TransportError::network(*abortReason_, QStringLiteral("oltre il limite di %1 byte").arg(answerLimit_));
    else if (abortReason_)
        failure_ = TransportError::network(*abortReason_, reply_->errorString());
    else if (isTransferFailure(error) && !isAnsweredBadRequest(error) && !isAnsweredRedirect(error))
        failure_ = transportError(error, reply_->errorString());
    else if (streamed_ + reply_->bytesAvailable() > answerLimit_)
        failure_ = TransportError::network(TransportError::Code::answerTooLarge,
                                           QStringLiteral("oltre il limite di %1 byte").arg(answerLimit_));
    finished_.open();
    headArrived_.open();
    if (stream_) {
        forwardAvailable();
        if (failure_)
            stream_->yield(*failure_);
        stream_->finish();
        stream_.reset();
    }
}

} // namespace talvo::net
