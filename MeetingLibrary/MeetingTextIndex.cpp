#include "MeetingLibrary/MeetingTextIndex.h"

#include "MeetingLibrary/Store/Sqlite.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Common/TextFolding.h"
#include "Models/Meeting/TranscriptText.h"

#include <algorithm>
#include <functional>

namespace talvo::library::textindex {

namespace {

const char* const indexTables[] = {summaryTableName, transcriptTableName};

// A pattern that GLOB (case-sensitive, as the folded texts need) finds
// anywhere in a text, its own wildcards taken literally.
QByteArray anywherePattern(const QByteArray& folded)
{
    QByteArray pattern("*");
    pattern.reserve(folded.size() + 2);
    for (const char c : folded) {
        switch (c) {
        case '*':
            pattern += "[*]";
            break;
        case '?':
            pattern += "[?]";
            break;
        case '[':
            pattern += "[[]";
            break;
        default:
            pattern += c;
        }
    }
    pattern += '*';
    return pattern;
}

QByteArray foldedBytes(const sqlite::Statement& row, int column)
{
    const std::string_view bytes = row.textBytes(column);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Beyond this many rows, one pass over a table costs less than a look-up per row.
constexpr qsizetype wholeIndexThreshold = 64;

// Each index row of `table` among `rows`, as (rowid, folded).
void readRows(sqlite::Connection& connection, const char* table, const QList<qint64>& rows,
              const std::function<void(const sqlite::Statement&)>& keep)
{
    if (rows.isEmpty())
        return;
    if (rows.size() > wholeIndexThreshold) {
        const QSet<qint64> wanted(rows.cbegin(), rows.cend());
        sqlite::Statement statement = connection.prepare(QByteArray("SELECT rowid, folded FROM ") + table);
        while (statement.step())
            if (wanted.contains(statement.integer(0)))
                keep(statement);
        return;
    }
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT rowid, folded FROM ") + table + " WHERE rowid = ?1");
    for (const qint64 row : rows) {
        statement.reset();
        statement.bind(1, row);
        if (statement.step())
            keep(statement);
    }
}

} // namespace

Texts textsOf(const StoredMeeting& meeting)
{
    return {models::foldedForSearch(meeting.aiSummary().value_or(QString())),
            models::foldedForSearch(meeting::transcriptTextWithoutNotes(meeting.rawText()))};
}

qsizetype characterCount(const QByteArray& folded)
{
    // Every byte but the continuation bytes of UTF-8 starts a character.
    return std::count_if(folded.cbegin(), folded.cend(), [](char c) { return (uchar(c) & 0xC0) != 0x80; });
}

bool exists(sqlite::Connection& connection)
{
    sqlite::Statement statement =
        connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN (?1, ?2)");
    statement.bind(1, QString::fromLatin1(summaryTableName));
    statement.bind(2, QString::fromLatin1(transcriptTableName));
    return statement.step() && statement.integer(0) == 2;
}

void create(sqlite::Connection& connection)
{
    // Case-sensitive runs over texts folded already; no positions ("detail"),
    // since every match is checked against the text itself anyway: a third
    // of the size.
    for (const char* table : indexTables)
        connection.execute(QByteArray("CREATE VIRTUAL TABLE IF NOT EXISTS ")
                               .append(table)
                               .append(" USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none)")
                               .constData());
}

void remove(sqlite::Connection& connection, qint64 row)
{
    for (const char* table : indexTables) {
        sqlite::Statement statement = connection.prepare(QByteArray("DELETE FROM ") + table + " WHERE rowid = ?1");
        statement.bind(1, row);
        statement.step();
    }
}

void write(sqlite::Connection& connection, qint64 row, const Texts& texts)
{
    remove(connection, row);
    for (const char* table : indexTables) {
        sqlite::Statement statement =
            connection.prepare(QByteArray("INSERT INTO ") + table + " (rowid, folded) VALUES (?1, ?2)");
        statement.bind(1, row);
        statement.bindUtf8(2, table == summaryTableName ? texts.summary : texts.transcript);
        statement.step();
    }
}

QSet<qint64> transcriptMatches(sqlite::Connection& connection, const QByteArray& folded)
{
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT rowid FROM ") + transcriptTableName + " WHERE folded GLOB ?1");
    statement.bindUtf8(1, anywherePattern(folded));
    QSet<qint64> rows;
    while (statement.step())
        rows.insert(statement.integer(0));
    return rows;
}

bool transcriptHolds(sqlite::Connection& connection, qint64 row, const QByteArray& folded)
{
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT 1 FROM ") + transcriptTableName + " WHERE rowid = ?1 AND folded GLOB ?2");
    statement.bind(1, row);
    statement.bindUtf8(2, anywherePattern(folded));
    return statement.step();
}

QHash<qint64, QByteArray> summaries(sqlite::Connection& connection, const QList<qint64>& rows)
{
    QHash<qint64, QByteArray> found;
    found.reserve(rows.size());
    readRows(connection, summaryTableName, rows,
             [&](const sqlite::Statement& row) { found.insert(row.integer(0), foldedBytes(row, 1)); });
    return found;
}

QHash<qint64, Texts> texts(sqlite::Connection& connection, const QList<qint64>& rows)
{
    QHash<qint64, Texts> found;
    found.reserve(rows.size());
    readRows(connection, summaryTableName, rows,
             [&](const sqlite::Statement& row) { found[row.integer(0)].summary = foldedBytes(row, 1); });
    readRows(connection, transcriptTableName, rows,
             [&](const sqlite::Statement& row) { found[row.integer(0)].transcript = foldedBytes(row, 1); });
    return found;
}

} // namespace talvo::library::textindex
