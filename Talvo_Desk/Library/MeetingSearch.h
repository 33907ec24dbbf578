#pragma once

// Finds the meetings a typed query names: in the title, or else in the AI
// summary, or else in the transcript text (notes are not searched), with
// letter case and accents ignored alike in every language. The titles come
// with the listing. Summaries and transcripts are looked up in the store's
// search index (MeetingLibrary/MeetingTextIndex.h), which holds them folded,
// for a query of any length. A meeting the index cannot answer for (changes
// not saved yet), and a query of three characters or more holding one of
// GLOB's own characters (*, ? and [), reads the texts
// themselves (from the index, or else from the record) the first time a
// search needs them and keeps them, folded, until a save touches the meeting
// (forget). With them is kept a sketch of the three-byte runs they hold, so
// that a search reads through only the texts that may hold every run of the
// query. The folded titles, rows and summaries of the listed meetings are
// kept from where the listing is read (keepListing), so that the window's
// first keystroke reads no more than the later ones. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <unordered_map>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MeetingSearch {
public:
    explicit MeetingSearch(library::MeetingStore& store);

    // The ids of `meetings`, in their order, that hold the query; the query is
    // trimmed by the caller and not empty.
    QStringList matches(const QList<library::ListedMeeting>& meetings, const QString& query);

    // The listing as read: folds the titles that are new or changed, reads
    // the rows and summaries of the saved meetings not kept yet, and lets go
    // of the meetings no longer listed.
    void keepListing(const QList<library::ListedMeeting>& meetings);

    // What these meetings hold changed: read them again at the next search.
    void forget(const QStringList& ids);
    void forgetAll()
    {
        entries_.clear();
        details_.clear();
    }

    // How many meetings' summaries and transcripts are kept.
    qsizetype keptCount() const { return details_.size(); }
    // What is kept of a meeting's title and summary, folded; nothing when
    // nothing is kept (a meeting without a summary in the index keeps none).
    std::optional<QByteArray> keptTitle(const QString& id) const;
    std::optional<QByteArray> keptSummary(const QString& id) const;

    // The text as searches compare it: case and accents folded, as UTF-8.
    static QByteArray folded(const QString& text);

    // Which three-byte runs a folded text holds, hashed into 4096 bits: a
    // text without one of the query's runs cannot hold the query. A query
    // of fewer than three bytes has no runs and rules nothing out.
    class Runs {
    public:
        void add(const QByteArray& folded);
        bool mayHold(const Runs& query) const;

    private:
        std::array<quint64, 64> bits_{};
    };

private:
    // What is kept of a listed meeting: its folded title, its row in the
    // store and its folded summary from the index.
    struct Entry {
        QString title;
        QByteArray foldedTitle;
        qint64 row = 0; // 0 until looked up, -1 when it has none
        bool hasSummary = false;
        QByteArray summary;
    };
    // A meeting's texts read through, for a query the index cannot narrow.
    struct Details {
        QByteArray summary;
        QByteArray transcript;
        Runs runs; // of the summary and the transcript
    };
    struct Candidate {
        const library::ListedMeeting* meeting;
        Entry* entry;
        qsizetype position = -1; // among the meetings searched
    };

    // Which candidates hold the folded query in a summary or transcript:
    // looked up in the index, or read through and kept.
    // Each found is marked at its position: over a whole library, a set of
    // ids would hash every id of what is found twice more.
    void indexMatches(const QList<Candidate>& candidates, const QByteArray& needle, QList<bool>& found);
    void textMatches(const QList<Candidate>& candidates, const QByteArray& needle, QList<bool>& found);
    void loadDetails(const QList<Candidate>& candidates);
    // The candidates the index answers for (saved, with a row); the rest
    // in `unindexed`.
    QList<Candidate> indexed(const QList<Candidate>& candidates, QList<Candidate>& unindexed);
    // The entry of a listed meeting, its folded title as the title stands.
    Entry& entryOf(const library::ListedMeeting& meeting);
    // The summaries of the stored candidates that have none kept yet.
    void readSummaries(const QList<Candidate>& stored);

    library::MeetingStore& store_;
    // Node-based, so that an entry stays where it is while others come.
    std::unordered_map<QString, Entry> entries_;
    QHash<QString, Details> details_;
};

} // namespace talvo::desk
