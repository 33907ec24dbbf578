#pragma once

// Readable Qt values in GoogleTest failure messages. Part of every test's
// precompiled header, so the printers are always in scope.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QByteArray& value, std::ostream* os)
{
    *os << "QByteArray(\"" << value.toStdString() << "\")";
}
inline void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '[';
    for (qsizetype i = 0; i < value.size(); ++i)
        *os << (i ? ", \"" : "\"") << value[i].toStdString() << '"';
    *os << ']';
}
inline void PrintTo(const QUrl& value, std::ostream* os) { *os << "QUrl(" << value.toString().toStdString() << ')'; }
QT_END_NAMESPACE
