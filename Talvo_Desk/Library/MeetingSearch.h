#pragma once

// Finds the meetings a typed query names: in the title, or else in the AI
// summary, or else in the transcript text (notes are not searched), with
// letter case and accents ignored alike in every language. The titles come
// with the listing; summaries and transcripts are read from the store the
// first time a search needs them and kept, folded, until a save touches the
// meeting (forget). Main thread only.

#include "MeetingLibrary/ListedMeeting.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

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

private:
    struct Texts {
        QString title;
        QByteArray foldedTitle;
        bool hasDetails = false;
        QByteArray summary;
        QByteArray transcript;
    };
    void loadDetails(const QList<const library::ListedMeeting*>& meetings);

    library::MeetingStore& store_;
    QHash<QString, Texts> texts_;
};

} // namespace talvo::desk
