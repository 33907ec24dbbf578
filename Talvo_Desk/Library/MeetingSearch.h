#pragma once

// Finds the meetings a typed query names: in the title, or else in the AI
// summary, or else in the transcript text (notes are not searched), with
// letter case and accents ignored alike in every language. The titles come
// with the listing; summaries and transcripts are read from the store the
// first time a search needs them and kept, folded, until a save touches the
// meeting (forget). With them is kept a sketch of the three-byte runs they
// hold, so that a search reads through only the texts that may hold every
// run of the query. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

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

    // What these meetings hold changed: read them again at the next search.
    void forget(const QStringList& ids);
    void forgetAll() { texts_.clear(); }

    // How many meetings' summaries and transcripts are kept.
    qsizetype keptCount() const;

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
    struct Texts {
        QString title;
        QByteArray foldedTitle;
        bool hasDetails = false;
        QByteArray summary;
        QByteArray transcript;
        Runs runs; // of the summary and the transcript
    };
    void loadDetails(const QList<const library::ListedMeeting*>& meetings);

    library::MeetingStore& store_;
    QHash<QString, Texts> texts_;
};

} // namespace talvo::desk
