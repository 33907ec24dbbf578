#pragma once

// The body of a request that must reach the service at most once. Qt's
// HTTP/1 connection sends a request again, up to three more times, when its
// connection closes before the answer's head: right for a stale connection
// the server had already closed, wrong for a POST the server may have read
// and acted on. To send it again Qt rewinds the body; this one refuses, and
// the request fails (ContentReSendError, mapped as a lost connection)
// instead of going out a second time. Whether to ask again is the caller's
// decision. Random access, so that Qt reads it in place instead of copying it
// into a buffer of its own (which it would rewind). Lives on the thread of
// the reply that reads it.

#include <QByteArray>
#include <QIODevice>

namespace talvo::net {

class SingleSendBody final : public QIODevice {
    Q_OBJECT
public:
    // Opened for reading at once.
    explicit SingleSendBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }
    // Only to where reading already is: any other position would send bytes
    // a second time. Never back to the start, even before the first byte
    // (an empty body is read without a byte).
    bool seek(qint64 position) override;
    bool reset() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray bytes_;
};

} // namespace talvo::net
