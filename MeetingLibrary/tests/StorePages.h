#pragma once

// The pages of a library's file, as a failing disk damages them: which pages
// a table or an index has (SQLite's page statistics), which rows a leaf page
// of a table holds (read from the page itself, as SQLite lays it out), and
// one page overwritten. For the tests of a damaged store; the file must be
// closed, or its pages not in any connection's cache.

#include "MeetingLibrary/Store/Sqlite.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

namespace talvo::library::testing {

// The size of the file's pages, from its header.
inline int pageSizeOf(const QString& store)
{
    QFile file(store);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return 0;
    const int size = (static_cast<quint8>(header.at(16)) << 8) | static_cast<quint8>(header.at(17));
    return size == 1 ? 65536 : size;
}

// The pages of a table or an index of that kind ("leaf", "internal",
// "overflow"), in the order of its tree: leaves in the order of their keys.
inline QList<int> pagesOf(const QString& store, const char* name, const char* kind)
{
    QList<int> pages;
    sqlite::Connection connection = sqlite::Connection::open(store, sqlite::Connection::OpenMode::readWrite);
    sqlite::Statement statement =
        connection.prepare("SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY path");
    statement.bind(1, QString::fromLatin1(name));
    statement.bind(2, QString::fromLatin1(kind));
    while (statement.step())
        pages.append(static_cast<int>(statement.integer(0)));
    return pages;
}

// The rowids of the cells on a leaf page of a table (page numbers count from 1).
inline QList<qint64> rowsOnLeafPage(const QString& store, int page)
{
    const int size = pageSizeOf(store);
    QFile file(store);
    if (size == 0 || !file.open(QIODevice::ReadOnly) || !file.seek(qint64(page - 1) * size))
        return {};
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size) {
        ADD_FAILURE() << "page " << page << " is not in the file (its journal not folded in?)";
        return {};
    }
    const int header = page == 1 ? 100 : 0;
    const auto byte = [&](int at) { return static_cast<quint8>(bytes.at(at)); };
    EXPECT_EQ(byte(header), 0x0D) << "page " << page << " is not a leaf of a table";
    const auto varint = [&](int& at) {
        qint64 value = 0;
        for (int i = 0; i < 9; ++i) {
            const quint8 b = byte(at++);
            if (i == 8)
                return (value << 8) | b;
            value = (value << 7) | (b & 0x7f);
            if ((b & 0x80) == 0)
                break;
        }
        return value;
    };
    const int cells = (byte(header + 3) << 8) | byte(header + 4);
    QList<qint64> rows;
    for (int cell = 0; cell < cells; ++cell) {
        const int pointer = header + 8 + 2 * cell;
        int at = (byte(pointer) << 8) | byte(pointer + 1);
        varint(at); // the payload's size
        rows.append(varint(at));
    }
    return rows;
}

// What a failing disk leaves of a page: other bytes in its place.
inline void overwritePage(const QString& store, int page)
{
    const int size = pageSizeOf(store);
    ASSERT_GT(size, 0);
    QByteArray garbage(size, '\0');
    QRandomGenerator noise(page);
    for (char& c : garbage)
        c = static_cast<char>(noise.bounded(256));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(qint64(page - 1) * size));
    ASSERT_EQ(file.write(garbage), size);
}

} // namespace talvo::library::testing
