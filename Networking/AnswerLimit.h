#pragma once

// How large an answer may grow before its request fails. An answer is held
// in memory until it is read, so a server that sends without end (or a
// Content-Length in the gigabytes) must cost an abort, not the machine's
// memory: the limit is checked as the head arrives and as every piece
// arrives, and the transfer is aborted the moment it is passed, without
// waiting for an inactivity time-out. Main thread (the replies' thread).

#include <QObject>
#include <QPointer>

class QNetworkReply;

namespace talvo::net {

// The limits of the answers the app reads whole.
namespace AnswerLimit {
// A JSON answer of the CRM service; its largest lists stay far below.
inline constexpr qint64 json = qint64(32) << 20;
// A file the service hands out a link to (an image, a document).
inline constexpr qint64 download = qint64(64) << 20;
// An answer read as a stream, over all its pieces.
inline constexpr qint64 stream = qint64(32) << 20;
// An answer of the identity provider (its discovery document, tokens).
inline constexpr qint64 identityProvider = qint64(1) << 20;
} // namespace AnswerLimit

// Whether the reply's head announces an answer longer than `limit` bytes.
bool announcesMoreThan(const QNetworkReply& reply, qint64 limit);

// Watches a reply read whole at its end (the update manifest, the identity
// provider's answers): aborts it once its head announces more than `limit`
// bytes or more have arrived. Lives as long as the reply or less.
class AnswerLimitWatch final : public QObject {
    Q_OBJECT
public:
    AnswerLimitWatch(QNetworkReply& reply, qint64 limit);

    // The reply was aborted for its size.
    bool exceeded() const { return exceeded_; }
    qint64 limit() const { return limit_; }

private:
    void check();

    QPointer<QNetworkReply> reply_;
    qint64 limit_;
    bool exceeded_ = false;
};

} // namespace talvo::net
