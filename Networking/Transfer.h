#pragma once

// One QNetworkReply under watch, for the HTTP client: an inactivity time-out
// on the client's clock that any movement (upload progress, answer bytes)
// pushes back, a limit on the answer's size that aborts the transfer the
// moment the head announces more or more has arrived, cancellation that
// aborts it too, and the awaitable moments a request waits for. Lives on the
// client's thread and is used only there; destroying it aborts a reply still
// running.

#include "Networking/APIError.h"
#include "Networking/ResponseCheck.h"
#include "Support/Async/AsyncStream.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <functional>
#include <optional>
#include <variant>

class QNetworkReply;

namespace talvo::net {

// Opens once; `co_await latch.opened()` waits for that moment (at once when it
// has passed). One waiter, on the thread that opens it; it resumes through that
// thread's event loop, never inside the code that opened the latch.
class Latch {
public:
    void open();
    bool isOpen() const { return open_; }

    // What co_await takes: it refers to the latch, so copies of it (coroutine
    // machinery may copy what it awaits) all wait for the same moment.
    class Opened {
    public:
        explicit Opened(Latch* latch) : latch_(latch) {}
        bool await_ready() const noexcept { return latch_->open_; }
        void await_suspend(std::coroutine_handle<> waiter) const { latch_->wait(waiter); }
        void await_resume() const noexcept {}

    private:
        Latch* latch_;
    };
    Opened opened() { return Opened(this); }

private:
    void wait(std::coroutine_handle<> waiter);

    bool open_ = false;
    std::coroutine_handle<> waiter_;
    QObject* anchor_ = nullptr;
};

class Transfer final : public QObject {
    Q_OBJECT
public:
    // A piece of a streamed answer: bytes, or the failure that ended it.
    using Chunk = std::variant<QByteArray, TransportError>;

    // Takes the reply; the inactivity limit starts now. `answerLimit`: the
    // bytes the answer may have, held or streamed, before the transfer fails
    // with answerTooLarge.
    Transfer(QNetworkReply* reply, const Clock& clock, Duration inactivity, qint64 answerLimit,
             CancellationToken token);
    ~Transfer() override;

    // The answer's head has arrived, or the transfer ended without one.
    Latch::Opened headArrived() { return headArrived_.opened(); }
    Latch::Opened finished() { return finished_.opened(); }
    bool hasFinished() const { return finished_.isOpen(); }

    // Once finished: why the transfer did not complete, if it did not.
    const std::optional<TransportError>& failure() const { return failure_; }
    // Once the head arrived: the status (0 for an answer that is not HTTP) and headers.
    ResponseHead head() const;
    // Once finished: the whole answer.
    QByteArray takeBody();

    // Bytes of the request body sent so far, and the total (-1 or 0 when unknown).
    void onUploadProgress(std::function<void(qint64 sent, qint64 total)> report);
    // From now on the answer's bytes go to the producer as they arrive, then its
    // end, or the failure as the last piece.
    void streamInto(AsyncStreamProducer<Chunk> producer);

private:
    void armTimer(Duration delay);
    void abortFor(TransportError::Code reason);
    void moved();
    void metaDataArrived();
    void arrived();
    void ended();
    bool isAnsweredBadRequest(QNetworkReply::NetworkError error) const;
    bool isAnsweredRedirect(QNetworkReply::NetworkError error) const;
    void forwardAvailable();

    QPointer<QNetworkReply> reply_;
    const Clock& clock_;
    Duration inactivity_;
    qint64 answerLimit_;
    // Bytes of the answer already handed to the stream.
    qint64 streamed_ = 0;
    TimerHandle timer_;
    Duration lastMoved_{};
    CancellationRegistration cancellation_;
    std::optional<TransportError::Code> abortReason_;
    std::optional<TransportError> failure_;
    std::optional<AsyncStreamProducer<Chunk>> stream_;
    std::function<void(qint64, qint64)> uploadProgress_;
    Latch headArrived_;
    Latch finished_;
};

} // namespace talvo::net
