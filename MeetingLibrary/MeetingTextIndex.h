#pragma once

// The store's search index of what meetings say: each stored meeting's AI
// summary and its transcript without notes, folded as a search folds them
// (models::foldedForSearch: SQLite's trigram tokenizer folds no accents), in
// two FTS5 tables of three-character runs keyed by the meeting's row. A save
// writes the index rows of the meetings it writes in its own transaction; a
// meeting still being captured has none until its capture ends, since its
// transcript changes at every checkpoint and the library does not search it.
// A query narrows to the rows holding each of its runs and SQLite then checks
// those texts whole, so what is found is exactly the texts that hold the
// query. A query of one or two characters holds no run; for it each
// transcript also has a row of its own characters (each once) and its last
// two: a text holds two characters either where a run of it starts with them
// (found among the index's runs) or as its last two, and one character
// wherever it stands. A query of several words is narrowed further by a
// third table of each transcript's words (no text kept, only which rows hold
// which word): the runs say nothing of where they stand, so a text holding
// every word of a phrase apart holds its every run too and would be read
// through; the words it lacks rule it out without reading it. A store whose
// index predates the words table gets their words after its opening, a
// batch at a time on a connection of its own (fillWords): until then the
// transcripts it may lack are not ruled out by their words, only read
// through, so that a search finds the same meetings all along. Main thread
// only, like the store, but for fillWords on its own connection.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

namespace talvo::library {

class StoredMeeting;

namespace sqlite {
class Connection;
}

namespace textindex {

inline constexpr const char* summaryTableName = "StoredMeetingSummaryText";
inline constexpr const char* transcriptTableName = "StoredMeetingTranscriptText";
// Each indexed transcript's characters and last two characters, for the
// queries too short for a run.
inline constexpr const char* transcriptCharactersTableName = "StoredMeetingTranscriptCharacters";
// Each indexed transcript's words, for the queries of several words.
inline constexpr const char* transcriptWordsTableName = "StoredMeetingTranscriptWords";
// The words table's fill: no row once the table holds every indexed
// transcript; while it may lack some, one row naming the first of them, all
// before it being in the table.
inline constexpr const char* transcriptWordsFillTableName = "StoredMeetingTranscriptWordsFill";
// A query of fewer characters holds no run: the index cannot narrow it by
// its runs, only by the characters.
inline constexpr qsizetype shortestQuery = 3;

struct Texts {
    QByteArray summary;
    QByteArray transcript;
};

// The folded texts of a meeting's values as they stand.
Texts textsOf(const StoredMeeting& meeting);

// Characters, not bytes, of a folded (UTF-8) text.
qsizetype characterCount(const QByteArray& folded);

// Whether the store has the index: one written before it has not.
bool exists(sqlite::Connection& connection);
// The empty tables, inside the caller's transaction; an index made before
// the transcripts' characters or words gets them from its own transcripts.
void create(sqlite::Connection& connection);
// A meeting's index rows, replaced or removed inside the caller's transaction.
void write(sqlite::Connection& connection, qint64 row, const Texts& texts);
void remove(sqlite::Connection& connection, qint64 row);

// How much one transaction of the words' fill takes on: it ends after
// this many transcripts or once it has read this many bytes of them,
// whichever comes first. A save of the store waits for the batch at hand:
// a quarter of a megabyte is about 10 ms of work. FTS5 would also merge the
// table's segments at a batch's commit, as much as the batch wrote and
// more, up to half a second; the fill merges them instead in steps of at
// most `mergePages` pages (about 4 KB each), a transaction each.
struct WordsFillBatch {
    qsizetype transcripts = 64;
    qsizetype bytes = 256 * 1024;
    int mergePages = 16;
};

// Whether the words table may still lack transcripts indexed before it.
bool wordsFillPending(sqlite::Connection& connection);
// One batch of the words' fill in a transaction of its own, from where the
// last one stopped; `stopRequested`, asked after each transcript, ends the
// batch early (what it did is kept). True once the table holds every
// transcript. Throws StoreError.
bool fillWords(sqlite::Connection& connection, const WordsFillBatch& batch = {},
               const std::function<bool()>& stopRequested = {});

// The words table's automatic merging while the fill runs: off, each in a
// transaction of its own, the store's own setting kept in the file beside
// (a one-row table, present only meanwhile), so that whatever stops the
// fill the setting is put back, at its end or at the next opening.
inline constexpr const char* transcriptWordsMergingTableName = "StoredMeetingTranscriptWordsMerging";
// Turns it off, keeping the store's setting unless one is kept already.
void pauseWordsMerging(sqlite::Connection& connection);
// One merge of at most `pages` pages of the words table's segments.
// `allTheWay` false: only where automatic merging would merge (enough
// segments on one level, or a merge under way); true: toward one segment
// whatever their levels. Whether it found something to merge. Throws
// StoreError.
bool mergeWordsStep(sqlite::Connection& connection, int pages, bool allTheWay);
// Puts back the setting pauseWordsMerging kept, if one is kept; whether
// one was. Throws StoreError.
bool restoreWordsMerging(sqlite::Connection& connection);

// The fill's last work, the merge of the words table down to one segment
// once every batch is done, marked by a table present only meanwhile: a
// merge down cut by a quit or a crash is gone on with at the next start
// (wordsMergeDownPending), which the batches' own state no longer tells.
inline constexpr const char* transcriptWordsMergeDownTableName = "StoredMeetingTranscriptWordsMergeDown";
// Throw StoreError.
void beginWordsMergeDown(sqlite::Connection& connection);
void endWordsMergeDown(sqlite::Connection& connection);
bool wordsMergeDownPending(sqlite::Connection& connection);

// The rows whose transcript holds `folded`, a query of any length. Throws
// StoreError.
QSet<qint64> transcriptMatches(sqlite::Connection& connection, const QByteArray& folded);
// Whether the transcript of that one row holds it.
bool transcriptHolds(sqlite::Connection& connection, qint64 row, const QByteArray& folded);

// The indexed summaries of these rows, by row (the rows without index rows
// left out): a few hundred kilobytes for a large library, kept by searches.
// Throws StoreError.
QHash<qint64, QByteArray> summaries(sqlite::Connection& connection, const QList<qint64>& rows);

// The indexed texts of these rows, by row; rows without index rows are left
// out. Throws StoreError.
QHash<qint64, Texts> texts(sqlite::Connection& connection, const QList<qint64>& rows);

} // namespace textindex
} // namespace talvo::library
