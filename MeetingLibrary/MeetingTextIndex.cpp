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

// The table the index's runs are listed from, made for this connection alone
// when a short query first needs it: the store's file does not keep it.
constexpr const char* transcriptTermsTableName = "temp.StoredMeetingTranscriptTerms";

// Each character of a folded text once, in the order they first come, and
// the text's last two characters (the whole text when it is shorter).
struct Characters {
    QByteArray each;
    QByteArray ending;
};

Characters charactersOf(const QByteArray& folded)
{
    Characters found;
    bool asciiSeen[128] = {};
    QSet<QByteArray> othersSeen;
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype start = i++;
        while (i < size && (uchar(folded[i]) & 0xC0) == 0x80)
            ++i;
        const uchar lead = uchar(folded[start]);
        if (lead < 0x80) {
            if (!asciiSeen[lead]) {
                asciiSeen[lead] = true;
                found.each += char(lead);
            }
        } else {
            const QByteArray character = folded.sliced(start, i - start);
            if (!othersSeen.contains(character)) {
                othersSeen.insert(character);
                found.each += character;
            }
        }
    }
    qsizetype from = size;
    for (int kept = 0; kept < 2 && from > 0; ++kept) {
        --from;
        while (from > 0 && (uchar(folded[from]) & 0xC0) == 0x80)
            --from;
    }
    found.ending = folded.sliced(from);
    return found;
}

bool tableExists(sqlite::Connection& connection, const char* name)
{
    sqlite::Statement statement =
        connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    statement.bind(1, QString::fromLatin1(name));
    return statement.step() && statement.integer(0) == 1;
}

void writeCharacters(sqlite::Statement& insert, qint64 row, const QByteArray& transcript)
{
    const Characters characters = charactersOf(transcript);
    insert.reset();
    insert.bind(1, row);
    insert.bindUtf8(2, characters.each);
    insert.bindUtf8(3, characters.ending);
    insert.step();
}

sqlite::Statement prepareCharactersInsert(sqlite::Connection& connection)
{
    return connection.prepare(QByteArray("INSERT OR REPLACE INTO ") + transcriptCharactersTableName
                              + " (id, characters, ending) VALUES (?1, ?2, ?3)");
}

// The rows whose transcript holds a query of fewer than shortestQuery
// characters: one character is in a transcript's characters; two stand at
// the start of one of its runs or are its last two.
QSet<qint64> shortTranscriptMatches(sqlite::Connection& connection, const QByteArray& folded)
{
    QSet<qint64> rows;
    const auto collect = [&rows](sqlite::Statement& statement) {
        while (statement.step())
            rows.insert(statement.integer(0));
    };
    if (characterCount(folded) < 2) {
        sqlite::Statement statement = connection.prepare(QByteArray("SELECT id FROM ") + transcriptCharactersTableName
                                                         + " WHERE instr(characters, ?1) > 0");
        statement.bindUtf8(1, folded);
        collect(statement);
        return rows;
    }
    sqlite::Statement ending =
        connection.prepare(QByteArray("SELECT id FROM ") + transcriptCharactersTableName + " WHERE ending = ?1");
    ending.bindUtf8(1, folded);
    collect(ending);

    connection.execute(QByteArray("CREATE VIRTUAL TABLE IF NOT EXISTS ")
                           .append(transcriptTermsTableName)
                           .append(" USING fts5vocab(main, ")
                           .append(transcriptTableName)
                           .append(", row)")
                           .constData());
    // The runs that start with the two characters: every byte string from
    // them up to the next one with the same length (UTF-8 never ends a
    // character on 0xFF, so the last byte can be raised).
    QByteArray beyond = folded;
    beyond.back() = char(uchar(beyond.back()) + 1);
    sqlite::Statement terms = connection.prepare(QByteArray("SELECT term FROM ") + transcriptTermsTableName
                                                 + " WHERE term >= ?1 AND term < ?2");
    terms.bindUtf8(1, folded);
    terms.bindUtf8(2, beyond);
    // One query for all of them: FTS5 merges their row lists itself.
    QByteArray expression;
    while (terms.step()) {
        const std::string_view term = terms.textBytes(0);
        if (!expression.isEmpty())
            expression += " OR ";
        expression += '"';
        expression += QByteArray(term.data(), qsizetype(term.size())).replace('"', "\"\"");
        expression += '"';
    }
    if (expression.isEmpty())
        return rows;
    sqlite::Statement matching = connection.prepare(QByteArray("SELECT rowid FROM ") + transcriptTableName + " WHERE "
                                                    + transcriptTableName + " MATCH ?1");
    matching.bindUtf8(1, expression);
    collect(matching);
    return rows;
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
        connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN (?1, ?2, ?3)");
    statement.bind(1, QString::fromLatin1(summaryTableName));
    statement.bind(2, QString::fromLatin1(transcriptTableName));
    statement.bind(3, QString::fromLatin1(transcriptCharactersTableName));
    return statement.step() && statement.integer(0) == 3;
}

void create(sqlite::Connection& connection)
{
    const bool charactersExisted = tableExists(connection, transcriptCharactersTableName);
    // Case-sensitive runs over texts folded already; no positions ("detail"),
    // since every match is checked against the text itself anyway: a third
    // of the size.
    for (const char* table : indexTables)
        connection.execute(QByteArray("CREATE VIRTUAL TABLE IF NOT EXISTS ")
                               .append(table)
                               .append(" USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none)")
                               .constData());
    connection.execute(QByteArray("CREATE TABLE IF NOT EXISTS ")
                           .append(transcriptCharactersTableName)
                           .append(" (id INTEGER PRIMARY KEY, characters TEXT NOT NULL, ending TEXT NOT NULL)")
                           .constData());
    if (charactersExisted)
        return;
    // An index made before them: its transcripts are folded already.
    sqlite::Statement insert = prepareCharactersInsert(connection);
    sqlite::Statement transcripts = connection.prepare(QByteArray("SELECT rowid, folded FROM ") + transcriptTableName);
    while (transcripts.step())
        writeCharacters(insert, transcripts.integer(0), foldedBytes(transcripts, 1));
}

void remove(sqlite::Connection& connection, qint64 row)
{
    for (const char* table : indexTables) {
        sqlite::Statement statement = connection.prepare(QByteArray("DELETE FROM ") + table + " WHERE rowid = ?1");
        statement.bind(1, row);
        statement.step();
    }
    sqlite::Statement characters =
        connection.prepare(QByteArray("DELETE FROM ") + transcriptCharactersTableName + " WHERE id = ?1");
    characters.bind(1, row);
    characters.step();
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
    sqlite::Statement insert = prepareCharactersInsert(connection);
    writeCharacters(insert, row, texts.transcript);
}

QSet<qint64> transcriptMatches(sqlite::Connection& connection, const QByteArray& folded)
{
    if (characterCount(folded) < shortestQuery)
        return shortTranscriptMatches(connection, folded);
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
