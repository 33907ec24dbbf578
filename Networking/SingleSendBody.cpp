/*
 * Serves a request body from memory in order and refuses to move its read position anywhere else.
 */
#include "Networking/SingleSendBody.h"

#include <cstring>

namespace talvo::net {

SingleSendBody::SingleSendBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes))
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SingleSendBody::seek(qint64 position) { return position == pos() && QIODevice::seek(position); }

// Qt rewinds a body only to send it again.
bool SingleSendBody::reset() { return false; }

qint64 SingleSendBody::readData(char* data, qint64 maxSize)
{
    // Reaches 0 once everything is read. QIODevice advances pos() by the count returned, so
    // nothing here moves it.
    const qint64 count = qMin(maxSize, bytes_.size() - pos());
    if (count <= 0)
        return 0;
    std::memcpy(data, bytes_.constData() + pos(), std::size_t(count));
    return count;
}

qint64 SingleSendBody::writeData(const char*, qint64) { return -1; }

} // namespace talvo::net
