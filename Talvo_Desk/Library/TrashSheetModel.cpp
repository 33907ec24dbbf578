/*
 * Turns the trashed meetings of a listing into rows, and restores or purges them. setMeetings
 * filters and sorts the listing and rebuildRows joins it with the stored records; the actions
 * fetch the records anew through shownRecords, which passes over ids no longer in the list. A
 * purge goes out as a prompt and comes back through confirm(), which asks once more for a strong
 * one. The actions do not touch the rows themselves: those follow at the next setMeetings or
 * reset.
 */
#include "Talvo_Desk/Library/TrashSheetModel.h"

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/TrashDialogs.h"

#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace talvo::desk {

using library::ListedMeeting;
using library::StoredMeetingPtr;

TrashSheetModel::TrashSheetModel(library::MeetingStore& store, LibraryEnvironment& environment, const Clock& clock,
                                 QObject* parent)
    : QObject(parent)
    , store_(store)
    , environment_(environment)
    , clock_(clock)
    , dialogs_(new TrashDialogs(
          clock, [this](const DeletionPrompt& prompt) { confirm(prompt); }, this))
{
}

QString TrashSheetModel::subtitle()
{
    // Rounded to whole days of 86400 seconds: a period of 2592000 would read as 30.
    return text("mac.trash.subtitle %lld", qint64(std::lround(library::TrashPolicy::retentionPeriod / 86400.0)));
}

void TrashSheetModel::setMeetings(const QList<ListedMeeting>& all, const LibraryScope& scope)
{
    QList<ListedMeeting> trashed;
    for (const ListedMeeting& meeting : all)
        if (meeting.deletedAt && scope.includes(meeting.ownerSubject))
            trashed.append(meeting);
    // Last deleted first; meetings deleted at the same moment keep the order of the listing.
    std::stable_sort(trashed.begin(), trashed.end(), [](const ListedMeeting& a, const ListedMeeting& b) {
        return a.deletedAt.value_or(Date()) > b.deletedAt.value_or(Date());
    });
    // An unchanged list costs no reading of records, but its rows also keep the days left computed
    // earlier.
    if (trashed == trashed_)
        return;
    trashed_ = std::move(trashed);
    rebuildRows();
}

void TrashSheetModel::reset()
{
    dialogs_->reset();
    // Rebuilt even though the list is the same, because the days left depend on the current time.
    rebuildRows();
}

QStringList TrashSheetModel::trashedIDs() const
{
    QStringList ids;
    for (const ListedMeeting& meeting : trashed_)
        ids.append(meeting.id);
    return ids;
}

QString TrashSheetModel::daysLeftText(const std::optional<Date>& deletedAt, Date now, bool keptByThePurge)
{
    if (!deletedAt)
        return {};
    // A count of days for a meeting the purge will keep would contradict the
    // header's exceptions: it stays until the user decides, from the start.
    const int days = keptByThePurge ? 0 : library::TrashPolicy::daysLeft(*deletedAt, now);
    // Zero stands for both cases without a count: a meeting the purge keeps, and one with no whole
    // day left.
    return days >= 1 ? text("mac.trash.daysLeft %lld", days) : text("mac.trash.keptUntilDecision");
}

void TrashSheetModel::rebuildRows()
{
    const Date now = clock_.now();
    const DateSkeletonFormat dates(QStringLiteral("dMMMjmm"), QLocale());
    const QList<StoredMeetingPtr> records = shownRecords(trashedIDs());
    QVariantList rows;
    for (const ListedMeeting& meeting : trashed_) {
        // Looked up by id and not by position, as records may be shorter than trashed_. A meeting
        // without a record still gets its row, with onlyLocal false.
        const auto record = std::find_if(records.cbegin(), records.cend(),
                                         [&](const StoredMeetingPtr& r) { return r->id() == meeting.id; });
        const bool notDelivered = meeting.deliveryState != library::DeliveryState::delivered;
        const bool onlyLocal = record != records.cend() && (*record)->hasOnlyLocalAudio();
        rows.append(QVariantMap{
            {QStringLiteral("id"), meeting.id},
            {QStringLiteral("title"), meeting.title.isEmpty() ? text("mac.trash.untitled") : meeting.title},
            {QStringLiteral("dateText"), dates.format(meeting.startedAt.toQDateTime().toLocalTime())},
            {QStringLiteral("durationText"), library::LibrarySelection::durationText(meeting.durationSeconds)},
            {QStringLiteral("daysLeftText"), daysLeftText(meeting.deletedAt, now, notDelivered || onlyLocal)},
            {QStringLiteral("notDelivered"), notDelivered},
            {QStringLiteral("onlyLocal"), onlyLocal},
        });
    }
    rows_.setRows(rows);
    emit rowsChanged();
}

// The result follows the order of trashed_, not of ids, and may be shorter than ids or empty.
QList<StoredMeetingPtr> TrashSheetModel::shownRecords(const QStringList& ids) const
{
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QList<StoredMeetingPtr> found;
    for (const ListedMeeting& meeting : trashed_) {
        if (!wanted.contains(meeting.id))
            continue;
        try {
            if (StoredMeetingPtr record = store_.mainContext().fetch(meeting.id))
                found.append(std::move(record));
        } catch (const std::exception&) {
            // A meeting that cannot be read is left out, as one no longer shown.
        }
    }
    return found;
}

// The row to select after a change: the meeting's own if it is still listed, else the one now at
// its former place. With the last of three rows gone, former row 2 is clamped to 1; an empty list
// gives -1.
int TrashSheetModel::rowAfterChange(const QString& id, int formerRow) const
{
    for (qsizetype row = 0; row < trashed_.size(); ++row)
        if (trashed_[row].id == id)
            return int(row);
    if (trashed_.isEmpty())
        return -1;
    return int(std::clamp<qsizetype>(formerRow, 0, trashed_.size() - 1));
}

void TrashSheetModel::restore(const QString& id)
{
    // Set at once, since no alert has to close first, unlike the notice after a purge.
    if (const auto notice = TrashNotice::of(environment_.restoreFromTrash(shownRecords({id}))))
        dialogs_->setNotice(*notice);
}

void TrashSheetModel::purge(const QString& id)
{
    dialogs_->present(
        DeletionPrompt::make(DeletionPrompt::Kind::purge, environment_.deletionCandidates(shownRecords({id}))));
}

void TrashSheetModel::confirm(const DeletionPrompt& prompt)
{
    // Read again, since the list may have changed while the question was open.
    const QList<StoredMeetingPtr> meetings = shownRecords(prompt.meetingIDs);
    switch (prompt.kind) {
    // Nothing to do: this sheet asks only about purges.
    case DeletionPrompt::Kind::trash:
        return;
    case DeletionPrompt::Kind::purge:
        // A strong prompt purges nothing at the first answer. Its second question comes back as
        // purgeFinal, which goes straight on to the purge, so there is no third.
        if (prompt.isStrong) {
            // Asked again, with the busy check made anew, once this alert has gone.
            dialogs_->presentLater(
                DeletionPrompt::make(DeletionPrompt::Kind::purgeFinal, environment_.deletionCandidates(meetings)),
                alertGap);
            return;
        }
        break;
    case DeletionPrompt::Kind::purgeFinal:
        break;
    }
    if (const auto notice = TrashNotice::of(environment_.purgeFromTrash(meetings)))
        dialogs_->postNotice(*notice, alertGap);
}

} // namespace talvo::desk

#include "moc_TrashSheetModel.cpp"
