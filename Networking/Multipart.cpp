/*
 * Serialises form parts into one byte array that is sized before anything is appended.
 * multipartBody does not call isWellFormed itself, so a caller checks its parts first.
 */
#include "Networking/Multipart.h"

#include <QUuid>

namespace talvo::net {

QByteArray newMultipartBoundary() { return QUuid::createUuid().toByteArray(QUuid::Id128).toUpper(); }

namespace {
bool isHeaderSafe(const QString& text)
{
    return !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n');
}
} // namespace

bool isWellFormed(const MultipartPart& part)
{
    return isHeaderSafe(part.name) && (!part.filename || isHeaderSafe(*part.filename))
        && (!part.mimeType || isHeaderSafe(*part.mimeType));
}

QByteArray multipartBody(const QList<MultipartPart>& parts, const QByteArray& boundary)
{
    QByteArray body;
    // The closing line takes the boundary plus 6 bytes, within the 8 allowed. The 128 for each
    // part is an estimate of its header text; longer names only make the array grow.
    qsizetype size = boundary.size() + 8;
    for (const MultipartPart& part : parts)
        size += part.data.size() + boundary.size() + 128;
    body.reserve(size);
    for (const MultipartPart& part : parts) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.name.toUtf8() + '"';
        if (part.filename)
            body += "; filename=\"" + part.filename->toUtf8() + '"';
        body += "\r\n";
        if (part.mimeType)
            body += "Content-Type: " + part.mimeType->toUtf8() + "\r\n";
        body += "\r\n";
        body += part.data;
        // This CRLF belongs to the next delimiter, not to the data.
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

} // namespace talvo::net
