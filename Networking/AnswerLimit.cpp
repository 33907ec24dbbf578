/*
 * Aborts a transfer on its announced length or on the unread bytes waiting, whichever passes the
 * limit first; exactly the limit still passes.
 */
#include "Networking/AnswerLimit.h"

#include <QNetworkReply>

namespace talvo::net {

bool announcesMoreThan(const QNetworkReply& reply, qint64 limit)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > limit;
}

AnswerLimitWatch::AnswerLimitWatch(QNetworkReply& reply, qint64 limit) : reply_(&reply), limit_(limit)
{
    connect(&reply, &QNetworkReply::metaDataChanged, this, &AnswerLimitWatch::check);
    connect(&reply, &QNetworkReply::readyRead, this, &AnswerLimitWatch::check);
}

void AnswerLimitWatch::check()
{
    if (exceeded_ || !reply_ || reply_->isFinished())
        return;
    if (announcesMoreThan(*reply_, limit_) || reply_->bytesAvailable() > limit_) {
        // Set before abort(), which emits finished() at once: a handler asking exceeded() then
        // already gets the right answer.
        exceeded_ = true;
        reply_->abort();
    }
}

} // namespace talvo::net
