#include "Talvo_Desk/Library/MeetingSearch.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/Store/Sqlite.h"
#include "Models/Common/TextFolding.h"
#include "Talvo_Desk/Library/LibraryLog.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace talvo::desk {

namespace {

// Beyond this many meetings to read, one pass over the whole store costs
// less than a look-up per meeting.
constexpr qsizetype wholeStoreThreshold = 64;

// Whether a folded text holds the folded query. glibc's search reads far
// faster than a byte-by-byte one through the megabytes of transcripts.
bool foldedTextHolds(const QByteArray& text, const QByteArray& needle)
{
    if (needle.isEmpty())
        return true;
    return memmem(text.constData(), size_t(text.size()), needle.constData(), size_t(needle.size())) != nullptr;
}

// The bit of a three-byte run among the 4096 of a sketch.
unsigned runBit(unsigned char a, unsigned char b, unsigned char c)
{
    return ((quint32(a) << 16 | quint32(b) << 8 | quint32(c)) * 2654435761u) >> 20;
}

} // namespace

void MeetingSearch::Runs::add(const QByteArray& folded)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(folded.constData());
    for (qsizetype i = 0; i + 2 < folded.size(); ++i) {
        const unsigned bit = runBit(bytes[i], bytes[i + 1], bytes[i + 2]);
        bits_[bit / 64] |= quint64(1) << (bit % 64);
    }
}

bool MeetingSearch::Runs::mayHold(const Runs& query) const
{
    for (std::size_t word = 0; word < bits_.size(); ++word)
        if (query.bits_[word] & ~bits_[word])
            return false;
    return true;
}

MeetingSearch::MeetingSearch(library::MeetingStore& store) : store_(store) {}

QByteArray MeetingSearch::folded(const QString& text) { return models::foldedForSearch(text); }

auto MeetingSearch::entryOf(const library::ListedMeeting& meeting) -> Entry&
{
    Entry& entry = entries_[meeting.id];
    if (entry.foldedTitle.isNull() || entry.title != meeting.title) {
        entry.title = meeting.title;
        entry.foldedTitle = folded(meeting.title);
        // Never empty once made, so that an empty title is not made again.
        if (entry.foldedTitle.isNull())
            entry.foldedTitle = QByteArray("");
    }
    return entry;
}

void MeetingSearch::keepListing(const QList<library::ListedMeeting>& meetings)
{
    QList<Candidate> candidates;
    candidates.reserve(meetings.size());
    entries_.reserve(std::size_t(meetings.size()));
    for (const library::ListedMeeting& meeting : meetings)
        candidates.append({&meeting, &entryOf(meeting)});
    // Every listed meeting has its entry now: more entries than meetings
    // means some of them are of meetings gone (deleted, trashed, another
    // account's).
    if (entries_.size() > std::size_t(meetings.size())) {
        QSet<QString> listed;
        listed.reserve(meetings.size());
        for (const library::ListedMeeting& meeting : meetings)
            listed.insert(meeting.id);
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (listed.contains(entry->first)) {
                ++entry;
                continue;
            }
            details_.remove(entry->first);
            entry = entries_.erase(entry);
        }
    }
    try {
        QList<Candidate> unindexed;
        readSummaries(indexed(candidates, unindexed));
    } catch (const std::exception& error) {
        // The first search reads them, or falls back on the texts.
        qCWarning(lcLibraryView).noquote() << QStringLiteral("Riassunti delle riunioni non letti per la ricerca: %1")
                                                  .arg(QString::fromUtf8(error.what()));
    }
}

std::optional<QByteArray> MeetingSearch::keptTitle(const QString& id) const
{
    const auto entry = entries_.find(id);
    if (entry == entries_.end() || entry->second.foldedTitle.isNull())
        return std::nullopt;
    return entry->second.foldedTitle;
}

std::optional<QByteArray> MeetingSearch::keptSummary(const QString& id) const
{
    const auto entry = entries_.find(id);
    if (entry == entries_.end() || !entry->second.hasSummary)
        return std::nullopt;
    return entry->second.summary;
}

void MeetingSearch::forget(const QStringList& ids)
{
    for (const QString& id : ids) {
        entries_.erase(id);
        details_.remove(id);
    }
}

auto MeetingSearch::indexed(const QList<Candidate>& candidates, QList<Candidate>& unindexed) -> QList<Candidate>
{
    library::MeetingContext& context = store_.mainContext();
    // Changes not on disk are not in the index either.
    const QSet<QString> unsaved = context.unsavedMeetingIDs();
    QStringList unknown;
    for (const Candidate& candidate : candidates)
        if (candidate.entry->row == 0 && !unsaved.contains(candidate.meeting->id))
            unknown.append(candidate.meeting->id);
    if (!unknown.isEmpty()) {
        const QHash<QString, qint64> rows = context.storedRows(unknown);
        for (const Candidate& candidate : candidates)
            if (candidate.entry->row == 0 && !unsaved.contains(candidate.meeting->id))
                candidate.entry->row = rows.value(candidate.meeting->id, -1);
    }
    QList<Candidate> found;
    found.reserve(candidates.size());
    // Mostly nothing is unsaved: no id of a whole library hashed for it.
    const bool allSaved = unsaved.isEmpty();
    for (const Candidate& candidate : candidates) {
        if (candidate.entry->row > 0 && (allSaved || !unsaved.contains(candidate.meeting->id)))
            found.append(candidate);
        else
            unindexed.append(candidate);
    }
    return found;
}

void MeetingSearch::loadDetails(const QList<Candidate>& candidates)
{
    if (candidates.isEmpty())
        return;
    const auto keep = [this](const QString& id, QByteArray summary, QByteArray transcript) {
        Details& details = details_[id];
        details.summary = std::move(summary);
        details.transcript = std::move(transcript);
        details.runs = {};
        details.runs.add(details.summary);
        details.runs.add(details.transcript);
    };
    library::MeetingContext& context = store_.mainContext();
    try {
        // Folded already in the index; the rest from the records.
        QList<Candidate> unread;
        const QList<Candidate> stored = indexed(candidates, unread);
        QList<qint64> rows;
        rows.reserve(stored.size());
        for (const Candidate& candidate : stored)
            rows.append(candidate.entry->row);
        QHash<qint64, library::textindex::Texts> texts =
            library::textindex::texts(context.container().connection(), rows);
        for (const Candidate& candidate : stored) {
            if (const auto found = texts.find(candidate.entry->row); found != texts.end())
                keep(candidate.meeting->id, std::move(found->summary), std::move(found->transcript));
            else
                unread.append(candidate);
        }
        const auto keepRecord = [&](const library::StoredMeeting& record) {
            library::textindex::Texts folded = library::textindex::textsOf(record);
            keep(record.id(), std::move(folded.summary), std::move(folded.transcript));
        };
        if (unread.size() > wholeStoreThreshold) {
            QSet<QString> wanted;
            for (const Candidate& candidate : std::as_const(unread))
                wanted.insert(candidate.meeting->id);
            for (const library::StoredMeetingPtr& record : context.fetchAll())
                if (wanted.contains(record->id()))
                    keepRecord(*record);
        } else {
            for (const Candidate& candidate : std::as_const(unread))
                if (const library::StoredMeetingPtr record = context.fetch(candidate.meeting->id))
                    keepRecord(*record);
        }
    } catch (const std::exception& error) {
        // A meeting whose texts cannot be read is found by its title alone.
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Testi delle riunioni non letti per la ricerca: %1").arg(QString::fromUtf8(error.what()));
    }
}

void MeetingSearch::textMatches(const QList<Candidate>& candidates, const QByteArray& needle, QList<bool>& found)
{
    QList<Candidate> unread;
    for (const Candidate& candidate : candidates)
        if (!details_.contains(candidate.meeting->id))
            unread.append(candidate);
    loadDetails(unread);
    Runs needleRuns;
    needleRuns.add(needle);
    for (const Candidate& candidate : candidates) {
        const auto details = details_.constFind(candidate.meeting->id);
        if (details == details_.cend() || !details->runs.mayHold(needleRuns))
            continue;
        if (foldedTextHolds(details->summary, needle) || foldedTextHolds(details->transcript, needle))
            found[candidate.position] = true;
    }
}

void MeetingSearch::readSummaries(const QList<Candidate>& stored)
{
    QList<qint64> unread;
    for (const Candidate& candidate : stored)
        if (!candidate.entry->hasSummary)
            unread.append(candidate.entry->row);
    if (unread.isEmpty())
        return;
    QHash<qint64, QByteArray> read =
        library::textindex::summaries(store_.mainContext().container().connection(), unread);
    for (const Candidate& candidate : stored) {
        if (const auto summary = read.find(candidate.entry->row); summary != read.end()) {
            candidate.entry->summary = std::move(*summary);
            candidate.entry->hasSummary = true;
        }
    }
}

void MeetingSearch::indexMatches(const QList<Candidate>& candidates, const QByteArray& needle, QList<bool>& found)
{
    library::sqlite::Connection& connection = store_.mainContext().container().connection();
    QList<Candidate> unindexed;
    const QList<Candidate> stored = indexed(candidates, unindexed);
    // Summaries first, kept in memory: a meeting they find needs no look at
    // its transcript.
    readSummaries(stored);
    QList<Candidate> rest;
    for (const Candidate& candidate : stored) {
        if (!candidate.entry->hasSummary)
            unindexed.append(candidate); // no index rows yet: a capture that has just ended
        else if (foldedTextHolds(candidate.entry->summary, needle))
            found[candidate.position] = true;
        else
            rest.append(candidate);
    }
    textMatches(unindexed, needle, found);
    if (rest.size() > wholeStoreThreshold) {
        const QSet<qint64> transcripts = library::textindex::transcriptMatches(connection, needle);
        for (const Candidate& candidate : std::as_const(rest))
            if (transcripts.contains(candidate.entry->row))
                found[candidate.position] = true;
    } else {
        for (const Candidate& candidate : std::as_const(rest))
            if (library::textindex::transcriptHolds(connection, candidate.entry->row, needle))
                found[candidate.position] = true;
    }
}

QStringList MeetingSearch::matches(const QList<library::ListedMeeting>& meetings, const QString& query)
{
    const QByteArray needle = folded(query);
    // Titles first: what only a title search finds needs nothing from the store.
    QList<bool> titleMatch(meetings.size(), false);
    QList<Candidate> others;
    for (qsizetype i = 0; i < meetings.size(); ++i) {
        const library::ListedMeeting& meeting = meetings[i];
        Entry& entry = entryOf(meeting);
        titleMatch[i] = foldedTextHolds(entry.foldedTitle, needle);
        if (!titleMatch[i])
            others.append({&meeting, &entry, i});
    }
    // The index narrows a query by its runs of three characters, or a shorter
    // one by the characters; one of three or more with a character GLOB
    // reads as its own reads the texts.
    const bool indexable = library::textindex::characterCount(needle) < library::textindex::shortestQuery
        || (!needle.contains('*') && !needle.contains('?') && !needle.contains('['));
    // The titles' matches, and then the texts' marked beside them.
    QList<bool>& found = titleMatch;
    if (indexable && !others.isEmpty()) {
        try {
            indexMatches(others, needle, found);
        } catch (const std::exception& error) {
            qCWarning(lcLibraryView).noquote() << QStringLiteral("Indice di ricerca non letto, si leggono i testi: %1")
                                                      .arg(QString::fromUtf8(error.what()));
            textMatches(others, needle, found);
        }
    } else {
        textMatches(others, needle, found);
    }
    QStringList ids;
    for (qsizetype i = 0; i < meetings.size(); ++i)
        if (found[i])
            ids.append(meetings[i].id);
    return ids;
}

} // namespace talvo::desk
