#include "MeetingLibrary/MeetingTextIndex.h"

#include "MeetingLibrary/Store/Sqlite.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Common/TextFolding.h"
#include "Models/Meeting/TranscriptText.h"

#include <algorithm>
#include <functional>
#include <optional>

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

// The words table's tokenizer splits a text at every ASCII character that is
// not a letter or a digit; the others it classes by Unicode, which a query
// here is not judged by.
bool isAsciiWordByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A word of a query that ends in the query is a prefix of a word of the
// text; shorter prefixes than this name too many words to narrow anything
// the runs do not.
constexpr qsizetype shortestWordPrefix = 3;

// The words every transcript holding `folded` must hold, as an expression
// over the words table, or empty when the query names none for sure. A
// word of the query is a word of the text only where an ASCII separator of
// the query stands right before it (else it may be the end of a longer
// word); with one right after it too it is a whole word, and at the query's
// end or before a character of another alphabet it begins one.
QByteArray wordsExpression(const QByteArray& folded)
{
    QByteArray expression;
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size;) {
        if (!isAsciiWordByte(folded[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && isAsciiWordByte(folded[i]))
            ++i;
        if (start == 0 || uchar(folded[start - 1]) >= 0x80)
            continue;
        const bool whole = i < size && uchar(folded[i]) < 0x80;
        if (!whole && i - start < shortestWordPrefix)
            continue;
        if (!expression.isEmpty())
            expression += " AND ";
        expression += '"';
        expression += folded.sliced(start, i - start);
        expression += whole ? "\"" : "\"*";
    }
    return expression;
}

bool rowIsInWordsTable(sqlite::Connection& connection, qint64 row)
{
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT 1 FROM ") + transcriptWordsTableName + "_docsize WHERE id = ?1");
    statement.bind(1, row);
    return statement.step();
}

// A contentless table forgets a row only when told the very text it was
// given: the transcript's index row, still there.
void removeWords(sqlite::Connection& connection, qint64 row)
{
    if (!rowIsInWordsTable(connection, row))
        return;
    sqlite::Statement indexed =
        connection.prepare(QByteArray("SELECT folded FROM ") + transcriptTableName + " WHERE rowid = ?1");
    indexed.bind(1, row);
    if (!indexed.step())
        return;
    const QByteArray text = foldedBytes(indexed, 0);
    sqlite::Statement forget =
        connection.prepare(QByteArray("INSERT INTO ") + transcriptWordsTableName + " (" + transcriptWordsTableName
                           + ", rowid, folded) VALUES ('delete', ?1, ?2)");
    forget.bind(1, row);
    forget.bindUtf8(2, text);
    forget.step();
}

sqlite::Statement prepareWordsInsert(sqlite::Connection& connection)
{
    return connection.prepare(QByteArray("INSERT INTO ") + transcriptWordsTableName
                              + " (rowid, folded) VALUES (?1, ?2)");
}

void writeWords(sqlite::Statement& insert, qint64 row, const QByteArray& transcript)
{
    insert.reset();
    insert.bind(1, row);
    insert.bindUtf8(2, transcript);
    insert.step();
}

// The first row whose transcript the words table may lack, or nothing when
// it lacks none.
std::optional<qint64> firstRowWithoutWords(sqlite::Connection& connection)
{
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT min(next) FROM ") + transcriptWordsFillTableName);
    if (!statement.step() || statement.isNull(0))
        return std::nullopt;
    return statement.integer(0);
}

// Up to this many characters in all the transcripts, the runs a pair may
// start are named from them: a run the index lacks costs it a look-up, and
// its own list of runs costs a count of the rows of each.
constexpr qsizetype namedRunsLimit = 128;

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
    // One pass over the characters' rows: the rows ending with the two, and
    // every character a run may end with (its third character is in the
    // text's characters), so that the runs starting with the two are asked
    // of the index by name.
    QSet<QByteArray> thirds;
    {
        sqlite::Statement characters =
            connection.prepare(QByteArray("SELECT id, characters, ending FROM ") + transcriptCharactersTableName);
        bool asciiSeen[128] = {};
        while (characters.step()) {
            if (characters.textBytes(2) == std::string_view(folded.constData(), size_t(folded.size())))
                rows.insert(characters.integer(0));
            const std::string_view each = characters.textBytes(1);
            for (size_t i = 0; i < each.size();) {
                const size_t start = i++;
                while (i < each.size() && (uchar(each[i]) & 0xC0) == 0x80)
                    ++i;
                const uchar lead = uchar(each[start]);
                if (lead < 0x80) {
                    if (!asciiSeen[lead]) {
                        asciiSeen[lead] = true;
                        thirds.insert(QByteArray(1, char(lead)));
                    }
                } else {
                    thirds.insert(QByteArray(each.data() + start, qsizetype(i - start)));
                }
            }
        }
    }
    QList<QByteArray> terms;
    if (thirds.size() <= namedRunsLimit) {
        for (const QByteArray& third : std::as_const(thirds))
            terms.append(folded + third);
    } else {
        // Texts of many alphabets: the index's own list of its runs.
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
        sqlite::Statement listed = connection.prepare(QByteArray("SELECT term FROM ") + transcriptTermsTableName
                                                      + " WHERE term >= ?1 AND term < ?2");
        listed.bindUtf8(1, folded);
        listed.bindUtf8(2, beyond);
        while (listed.step()) {
            const std::string_view term = listed.textBytes(0);
            terms.append(QByteArray(term.data(), qsizetype(term.size())));
        }
    }
    QByteArray expression;
    for (const QByteArray& term : std::as_const(terms)) {
        if (!expression.isEmpty())
            expression += " OR ";
        expression += '"';
        expression += QByteArray(term).replace('"', "\"\"");
        expression += '"';
    }
    // One query for all of them: FTS5 merges their row lists itself.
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
        connection.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN (?1, ?2, ?3, ?4, ?5)");
    statement.bind(1, QString::fromLatin1(summaryTableName));
    statement.bind(2, QString::fromLatin1(transcriptTableName));
    statement.bind(3, QString::fromLatin1(transcriptCharactersTableName));
    statement.bind(4, QString::fromLatin1(transcriptWordsTableName));
    statement.bind(5, QString::fromLatin1(transcriptWordsFillTableName));
    return statement.step() && statement.integer(0) == 5;
}

void create(sqlite::Connection& connection)
{
    const bool charactersExisted = tableExists(connection, transcriptCharactersTableName);
    const bool transcriptsExisted = tableExists(connection, transcriptTableName);
    // Words kept for transcripts that are gone from the index would be
    // forgotten by no save: they go with it.
    const bool wordsExisted = transcriptsExisted && tableExists(connection, transcriptWordsTableName);
    if (!wordsExisted) {
        connection.execute(QByteArray("DROP TABLE IF EXISTS ").append(transcriptWordsTableName).constData());
        connection.execute(QByteArray("DROP TABLE IF EXISTS ").append(transcriptWordsFillTableName).constData());
        connection.execute(QByteArray("DROP TABLE IF EXISTS ").append(transcriptWordsMergingTableName).constData());
        connection.execute(QByteArray("DROP TABLE IF EXISTS ").append(transcriptWordsMergeDownTableName).constData());
    }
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
    // The words without the text (the runs' table has it) and without
    // positions: only which rows hold which words. The texts are folded
    // already, so the tokenizer has no accents to take off.
    connection.execute(QByteArray("CREATE VIRTUAL TABLE IF NOT EXISTS ")
                           .append(transcriptWordsTableName)
                           .append(" USING fts5(folded, content = '', tokenize = 'unicode61 remove_diacritics 0', "
                                   "detail = none)")
                           .constData());
    // Made without a row where the words table is made with the index or
    // kept: the saves fill it from then on.
    connection.execute(QByteArray("CREATE TABLE IF NOT EXISTS ")
                           .append(transcriptWordsFillTableName)
                           .append(" (next INTEGER NOT NULL)")
                           .constData());
    // An index made before the words: reading every transcript for them
    // costs about a millisecond of CPU each, seconds for a large library,
    // so they come after the opening, from the first row on (fillWords).
    if (transcriptsExisted && !wordsExisted)
        connection.execute(
            QByteArray("INSERT INTO ").append(transcriptWordsFillTableName).append(" (next) VALUES (0)").constData());
    if (charactersExisted)
        return;
    // An index made before the characters: its transcripts are folded already.
    sqlite::Statement characters = prepareCharactersInsert(connection);
    sqlite::Statement transcripts = connection.prepare(QByteArray("SELECT rowid, folded FROM ") + transcriptTableName);
    while (transcripts.step())
        writeCharacters(characters, transcripts.integer(0), foldedBytes(transcripts, 1));
}

bool wordsFillPending(sqlite::Connection& connection) { return firstRowWithoutWords(connection).has_value(); }

bool fillWords(sqlite::Connection& connection, const WordsFillBatch& batch, const std::function<bool()>& stopRequested)
{
    connection.execute("BEGIN IMMEDIATE");
    try {
        const std::optional<qint64> from = firstRowWithoutWords(connection);
        if (!from) {
            connection.execute("COMMIT");
            return true;
        }
        sqlite::Statement words = prepareWordsInsert(connection);
        sqlite::Statement present =
            connection.prepare(QByteArray("SELECT 1 FROM ") + transcriptWordsTableName + "_docsize WHERE id = ?1");
        // Read inside the transaction, so that no save can change or remove
        // a transcript between its reading and its words.
        sqlite::Statement transcripts = connection.prepare(QByteArray("SELECT rowid, folded FROM ")
                                                           + transcriptTableName + " WHERE rowid >= ?1 ORDER BY rowid");
        transcripts.bind(1, *from);
        std::optional<qint64> last;
        bool exhausted = false;
        qsizetype count = 0;
        qsizetype bytes = 0;
        while (count < std::max<qsizetype>(batch.transcripts, 1) && bytes < batch.bytes) {
            if (count > 0 && stopRequested && stopRequested())
                break;
            if (!transcripts.step()) {
                exhausted = true;
                break;
            }
            const qint64 row = transcripts.integer(0);
            last = row;
            ++count;
            // A transcript saved since the store opened has its words already.
            present.reset();
            present.bind(1, row);
            if (present.step())
                continue;
            const QByteArray text = foldedBytes(transcripts, 1);
            bytes += text.size();
            writeWords(words, row, text);
        }
        const bool complete = exhausted;
        if (complete) {
            connection.execute(QByteArray("DELETE FROM ").append(transcriptWordsFillTableName).constData());
        } else {
            sqlite::Statement mark =
                connection.prepare(QByteArray("UPDATE ") + transcriptWordsFillTableName + " SET next = ?1");
            mark.bind(1, *last + 1);
            mark.step();
        }
        transcripts = {};
        connection.execute("COMMIT");
        return complete;
    } catch (const StoreError&) {
        connection.rollbackQuietly();
        throw;
    }
}

namespace {

// FTS5's own setting when its table has none: what is put back where the
// store had none.
constexpr int defaultAutomerge = 4;

QByteArray wordsCommand(const char* command, qint64 value)
{
    return QByteArray("INSERT INTO ") + transcriptWordsTableName + " (" + transcriptWordsTableName + ", rank) VALUES ('"
        + command + "', " + QByteArray::number(value) + ")";
}

void inTransaction(sqlite::Connection& connection, const std::function<void()>& work)
{
    connection.execute("BEGIN IMMEDIATE");
    try {
        work();
        connection.execute("COMMIT");
    } catch (const StoreError&) {
        connection.rollbackQuietly();
        throw;
    }
}

} // namespace

void pauseWordsMerging(sqlite::Connection& connection)
{
    inTransaction(connection, [&] {
        if (!tableExists(connection, transcriptWordsMergingTableName)) {
            connection.execute(QByteArray("CREATE TABLE ")
                                   .append(transcriptWordsMergingTableName)
                                   .append(" (automerge INTEGER)")
                                   .constData());
            // No row in the table's settings is FTS5's default, kept as NULL.
            connection.execute(QByteArray("INSERT INTO ")
                                   .append(transcriptWordsMergingTableName)
                                   .append(" (automerge) VALUES ((SELECT v FROM ")
                                   .append(transcriptWordsTableName)
                                   .append("_config WHERE k = 'automerge'))")
                                   .constData());
        }
        connection.execute(wordsCommand("automerge", 0).constData());
    });
}

bool mergeWordsStep(sqlite::Connection& connection, int pages, bool allTheWay)
{
    bool merged = false;
    inTransaction(connection, [&] {
        // FTS5 tells that a merge found nothing to do by the rows it changed:
        // fewer than two, the command's own row at most.
        const qint64 before = connection.queryInteger("SELECT total_changes()");
        connection.execute(
            wordsCommand("merge", allTheWay ? -qint64(std::max(pages, 1)) : std::max(pages, 1)).constData());
        merged = connection.queryInteger("SELECT total_changes()") - before >= 2;
    });
    return merged;
}

bool restoreWordsMerging(sqlite::Connection& connection)
{
    if (!tableExists(connection, transcriptWordsMergingTableName))
        return false;
    inTransaction(connection, [&] {
        // Words made afresh since have the setting they were made with.
        if (!tableExists(connection, transcriptWordsTableName)) {
            connection.execute(QByteArray("DROP TABLE ").append(transcriptWordsMergingTableName).constData());
            return;
        }
        sqlite::Statement kept =
            connection.prepare(QByteArray("SELECT automerge FROM ") + transcriptWordsMergingTableName);
        const std::optional<qint64> setting =
            kept.step() && !kept.isNull(0) ? std::optional<qint64>(kept.integer(0)) : std::nullopt;
        kept = {};
        // Through FTS5's own command, so that every connection reads the
        // table's settings again; where the store had none, its row then goes.
        connection.execute(wordsCommand("automerge", setting.value_or(defaultAutomerge)).constData());
        if (!setting)
            connection.execute(QByteArray("DELETE FROM ")
                                   .append(transcriptWordsTableName)
                                   .append("_config WHERE k = 'automerge'")
                                   .constData());
        connection.execute(QByteArray("DROP TABLE ").append(transcriptWordsMergingTableName).constData());
    });
    return true;
}

void beginWordsMergeDown(sqlite::Connection& connection)
{
    connection.execute(QByteArray("CREATE TABLE IF NOT EXISTS ")
                           .append(transcriptWordsMergeDownTableName)
                           .append(" (begun INTEGER)")
                           .constData());
}

void endWordsMergeDown(sqlite::Connection& connection)
{
    connection.execute(QByteArray("DROP TABLE IF EXISTS ").append(transcriptWordsMergeDownTableName).constData());
}

bool wordsMergeDownPending(sqlite::Connection& connection)
{
    return tableExists(connection, transcriptWordsMergeDownTableName)
        && tableExists(connection, transcriptWordsTableName);
}

void remove(sqlite::Connection& connection, qint64 row)
{
    removeWords(connection, row);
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
    sqlite::Statement words = prepareWordsInsert(connection);
    writeWords(words, row, texts.transcript);
}

QSet<qint64> transcriptMatches(sqlite::Connection& connection, const QByteArray& folded)
{
    if (characterCount(folded) < shortestQuery)
        return shortTranscriptMatches(connection, folded);
    const QByteArray pattern = anywherePattern(folded);
    QSet<qint64> rows;
    const QByteArray words = wordsExpression(folded);
    std::optional<QSet<qint64>> holdingWords;
    if (!words.isEmpty()) {
        // Read before the words: the fill only moves forward, so the words
        // read after it know at least the rows it names as filled.
        const std::optional<qint64> withoutWordsFrom = firstRowWithoutWords(connection);
        sqlite::Statement matching = connection.prepare(QByteArray("SELECT rowid FROM ") + transcriptWordsTableName
                                                        + " WHERE " + transcriptWordsTableName + " MATCH ?1");
        matching.bindUtf8(1, words);
        QList<qint64> candidates;
        while (matching.step())
            if (const qint64 row = matching.integer(0); !withoutWordsFrom || row < *withoutWordsFrom)
                candidates.append(row);
        // A transcript the words table may lack is not ruled out by them.
        if (withoutWordsFrom) {
            sqlite::Statement unfilled =
                connection.prepare(QByteArray("SELECT id FROM ") + transcriptCharactersTableName + " WHERE id >= ?1");
            unfilled.bind(1, *withoutWordsFrom);
            while (unfilled.step())
                candidates.append(unfilled.integer(0));
        }
        // Each of a few rows looked at on its own; where the words leave
        // most rows in, the runs narrow them as well as the words do.
        if (candidates.size() * 2 <= connection.queryInteger(
                QByteArray("SELECT count(*) FROM ").append(transcriptCharactersTableName).constData())) {
            sqlite::Statement holds = connection.prepare(QByteArray("SELECT 1 FROM ") + transcriptTableName
                                                         + " WHERE rowid = ?1 AND folded GLOB ?2");
            for (const qint64 row : std::as_const(candidates)) {
                holds.reset();
                holds.bind(1, row);
                holds.bindUtf8(2, pattern);
                if (holds.step())
                    rows.insert(row);
            }
            return rows;
        }
        holdingWords = QSet<qint64>(candidates.cbegin(), candidates.cend());
    }
    sqlite::Statement statement =
        connection.prepare(QByteArray("SELECT rowid FROM ") + transcriptTableName + " WHERE folded GLOB ?1");
    statement.bindUtf8(1, pattern);
    while (statement.step())
        if (!holdingWords || holdingWords->contains(statement.integer(0)))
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
