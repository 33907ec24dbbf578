/*
 * Keeps the list of meetings whose save failed, each with its error text and the outcome of its
 * rescue copy. add() writes the copy first and then records the meeting, writeRescueFiles()
 * refreshes the copies of the whole list, and retry() tries the saves again and keeps only those
 * that fail. The query methods derive their answers from the list on each call, and entriesChanged
 * follows every change to it.
 */
#include "MeetingLibrary/UnsavedMeetings.h"

#include "MeetingLibrary/Store/StoreError.h"
#include "MeetingLibrary/StoredMeetingRescue.h"
#include "Support/Log.h"

namespace talvo::library {

TALVO_LOG_CATEGORY(lcUnsavedMeetings, "UnsavedMeetings")

namespace {

QString describeSaveFailure(const std::exception_ptr& failure)
{
    // Rethrowing is how an exception_ptr gets its type back. StoreError comes first so that its
    // own description is used, and the last handler gives a text even for a thrown value that is
    // no std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const StoreError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Errore sconosciuto durante il salvataggio");
    }
}

} // namespace

UnsavedMeetings::UnsavedMeetings(QObject* parent) : QObject(parent) {}

void UnsavedMeetings::setEntries(QList<Entry> entries)
{
    entries_ = std::move(entries);
    emit entriesChanged();
}

std::optional<QString> UnsavedMeetings::lastError() const
{
    // Goes by position: the error of the entry at the end of the list, or nullopt when the list is
    // empty.
    return entries_.isEmpty() ? std::nullopt : std::optional<QString>(entries_.last().error);
}

QStringList UnsavedMeetings::reducedRescueIDs() const
{
    QStringList ids;
    // A reduced copy written beside an earlier full one (reducedBesideFull) is not counted,
    // because the full copy still exists.
    for (const Entry& entry : entries_)
        if (entry.rescue && entry.rescue->kind() == MeetingRescueFile::WriteOutcome::Kind::reduced)
            ids.append(entry.meeting->id());
    return ids;
}

QStringList UnsavedMeetings::missingRescueIDs() const
{
    QStringList ids;
    // An entry with no outcome yet is not reported as missing; only an attempted write that failed
    // is.
    for (const Entry& entry : entries_)
        if (entry.rescue && entry.rescue->kind() == MeetingRescueFile::WriteOutcome::Kind::failed)
            ids.append(entry.meeting->id());
    return ids;
}

bool UnsavedMeetings::contains(const QString& meetingID) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.meeting->id() == meetingID; });
}

MeetingRescueFile::WriteOutcome UnsavedMeetings::writeRescue(const StoredMeeting& meeting, const QString& folder,
                                                             Date now, const MeetingRescueFile::Writer& write)
{
    const MeetingRescueFile::WriteOutcome outcome = rescueSnapshot(meeting, now).write(folder, write);
    const QString id = meeting.id();
    // The outcome is logged here and also returned, so a failed copy is reported as a value for
    // the caller to store. Anything short of a new full copy is logged as critical.
    switch (outcome.kind()) {
    case MeetingRescueFile::WriteOutcome::Kind::full:
        qCInfo(lcUnsavedMeetings).noquote() << QStringLiteral("Copia di emergenza scritta per %1").arg(id);
        break;
    case MeetingRescueFile::WriteOutcome::Kind::reduced:
        qCCritical(lcUnsavedMeetings).noquote()
            << QStringLiteral("Copia di emergenza RIDOTTA (senza trascrizione) per %1").arg(id);
        break;
    case MeetingRescueFile::WriteOutcome::Kind::reducedBesideFull:
        qCCritical(lcUnsavedMeetings).noquote()
            << QStringLiteral("Copia intera precedente mantenuta, ridotta scritta accanto per %1").arg(id);
        break;
    case MeetingRescueFile::WriteOutcome::Kind::failed:
        qCCritical(lcUnsavedMeetings).noquote()
            << QStringLiteral("Copia di emergenza non scritta per %1: %2").arg(id, outcome.failure());
        break;
    }
    return outcome;
}

MeetingRescueFile::WriteOutcome UnsavedMeetings::add(const StoredMeetingPtr& meeting, const QString& error,
                                                     const QString& folder, Date now,
                                                     const MeetingRescueFile::Writer& write)
{
    // Written before the list is touched, so an exception here leaves the entries as they were and
    // emits nothing.
    const MeetingRescueFile::WriteOutcome outcome = writeRescue(*meeting, folder, now, write);
    // Meetings are matched by id, not by pointer, so a second failure of the same meeting does not
    // raise the count.
    const auto same = std::find_if(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.meeting->id() == meeting->id(); });
    if (same != entries_.end()) {
        same->error = error;
        same->rescue = outcome;
    } else {
        entries_.append(Entry{meeting, error, outcome});
    }
    emit entriesChanged();
    return outcome;
}

bool UnsavedMeetings::writeRescueFiles(const QString& folder, Date now, const MeetingRescueFile::Writer& write)
{
    for (Entry& entry : entries_)
        entry.rescue = writeRescue(*entry.meeting, folder, now, write);
    emit entriesChanged();
    // Each entry has just received an outcome, so this is false exactly when a write failed.
    // Reduced copies still count as success, and an empty list gives true.
    return missingRescueIDs().isEmpty();
}

bool UnsavedMeetings::retry(const Save& save, const Save& onSaved)
{
    // Failed entries are collected here in their old order, with their rescue outcome unchanged;
    // saved ones are dropped by not being added. With three entries of which the second fails,
    // left holds just that one and the result is false. The callbacks must not change the list,
    // which is being iterated and is replaced at the end.
    QList<Entry> left;
    for (Entry& entry : entries_) {
        try {
            save(entry.meeting);
        } catch (...) {
            entry.error = describeSaveFailure(std::current_exception());
            left.append(std::move(entry));
            continue;
        }
        // Outside the try block, so an exception from onSaved is not recorded as a save failure.
        if (onSaved)
            onSaved(entry.meeting);
    }
    setEntries(std::move(left));
    return entries_.isEmpty();
}

} // namespace talvo::library
