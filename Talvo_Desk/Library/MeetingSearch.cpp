#include "Talvo_Desk/Library/MeetingSearch.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Models/Common/TextFolding.h"
#include "Models/Meeting/TranscriptText.h"
#include "Talvo_Desk/Library/LibraryLog.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace talvo::desk {

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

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

QByteArray MeetingSearch::folded(const QString& text)
{
    // Most of a transcript is plain ASCII: lower case is all its folding.
    if (isAscii(text))
        return text.toLower().toLatin1();
    // The rest is folded run by run: each run of other characters with the
    // ASCII letter before it, which its accents may follow. No folding
    // joins anything across an ASCII character, so the runs fold as the
    // whole text would, at a fraction of the cost.
    QByteArray folded;
    folded.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const bool plain = text[i].unicode() < 0x80;
        if (plain && (i + 1 == size || text[i + 1].unicode() < 0x80)) {
            folded.append(char(text[i].toLower().unicode()));
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && text[end].unicode() >= 0x80)
            ++end;
        folded.append(models::foldedCaseAndAccents(text.mid(i, end - i)).toUtf8());
        i = end;
    }
    return folded;
}

qsizetype MeetingSearch::keptCount() const
{
    return std::count_if(texts_.cbegin(), texts_.cend(), [](const Texts& texts) { return texts.hasDetails; });
}

void MeetingSearch::forget(const QStringList& ids)
{
    for (const QString& id : ids)
        texts_.remove(id);
}

void MeetingSearch::loadDetails(const QList<const library::ListedMeeting*>& meetings)
{
    if (meetings.isEmpty())
        return;
    library::MeetingContext& context = store_.mainContext();
    const auto keep = [this](const library::StoredMeeting& record) {
        Texts& texts = texts_[record.id()];
        texts.summary = folded(record.aiSummary().value_or(QString()));
        texts.transcript = folded(meeting::transcriptTextWithoutNotes(record.rawText()));
        texts.runs = {};
        texts.runs.add(texts.summary);
        texts.runs.add(texts.transcript);
        texts.hasDetails = true;
    };
    try {
        if (meetings.size() > wholeStoreThreshold) {
            QSet<QString> wanted;
            for (const library::ListedMeeting* meeting : meetings)
                wanted.insert(meeting->id);
            for (const library::StoredMeetingPtr& record : context.fetchAll())
                if (wanted.contains(record->id()))
                    keep(*record);
        } else {
            for (const library::ListedMeeting* meeting : meetings)
                if (const library::StoredMeetingPtr record = context.fetch(meeting->id))
                    keep(*record);
        }
    } catch (const std::exception& error) {
        // A meeting whose texts cannot be read is found by its title alone.
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Testi delle riunioni non letti per la ricerca: %1").arg(QString::fromUtf8(error.what()));
    }
}

QStringList MeetingSearch::matches(const QList<library::ListedMeeting>& meetings, const QString& query)
{
    const QByteArray needle = folded(query);
    Runs needleRuns;
    needleRuns.add(needle);
    QStringList found;
    QList<const library::ListedMeeting*> unread;
    // Titles first: what only a title search finds needs nothing from the store.
    QList<bool> titleMatch(meetings.size(), false);
    for (qsizetype i = 0; i < meetings.size(); ++i) {
        const library::ListedMeeting& meeting = meetings[i];
        Texts& texts = texts_[meeting.id];
        if (texts.foldedTitle.isNull() || texts.title != meeting.title) {
            texts.title = meeting.title;
            texts.foldedTitle = folded(meeting.title);
            // Never empty once made, so that an empty title is not made again.
            if (texts.foldedTitle.isNull())
                texts.foldedTitle = QByteArray("");
        }
        titleMatch[i] = foldedTextHolds(texts.foldedTitle, needle);
        if (!titleMatch[i] && !texts.hasDetails)
            unread.append(&meeting);
    }
    loadDetails(unread);
    for (qsizetype i = 0; i < meetings.size(); ++i) {
        const library::ListedMeeting& meeting = meetings[i];
        if (titleMatch[i]) {
            found.append(meeting.id);
            continue;
        }
        const Texts& texts = texts_[meeting.id];
        if (!texts.runs.mayHold(needleRuns))
            continue;
        if (foldedTextHolds(texts.summary, needle) || foldedTextHolds(texts.transcript, needle))
            found.append(meeting.id);
    }
    return found;
}

} // namespace talvo::desk
