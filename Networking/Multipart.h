#pragma once

// multipart/form-data bodies, built in memory.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::net {

struct MultipartPart {
    QString name;
    // Present: the part is a file and announces this name.
    std::optional<QString> filename;
    // Present: the part's own "Content-Type" line.
    std::optional<QString> mimeType;
    QByteArray data; // sent unchanged

    friend bool operator==(const MultipartPart&, const MultipartPart&) = default;
};

// A fresh boundary: a random UUID's 32 upper-case hexadecimal digits.
QByteArray newMultipartBoundary();

// Whether the part's name, file name and type can stand in its header lines:
// none holds a double quote, a carriage return or a line feed (they would end
// the quoted value or the line, and let the text forge headers or parts).
bool isWellFormed(const MultipartPart& part);

// For each part: "--" boundary CRLF; the Content-Disposition line with the
// name and, for a file, the file name; the Content-Type line when the part has
// a type; an empty line; the data; CRLF. Then "--" boundary "--" CRLF. Texts
// as UTF-8. The parts must be well-formed.
QByteArray multipartBody(const QList<MultipartPart>& parts, const QByteArray& boundary);

} // namespace talvo::net
