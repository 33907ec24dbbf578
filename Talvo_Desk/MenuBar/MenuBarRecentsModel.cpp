/*
 * Keeps a short list of the signed-in account's latest meetings, read from the store at the first
 * question and cached. After that, store saves and sign-in changes lead to a new read, which
 * replaces the cache and signals only when the result differs. Saves go through a queued call,
 * while a sign-in change reads at once. The rows for the view are built from the cache at each
 * call, so their time texts are as of that moment.
 */
#include "Talvo_Desk/MenuBar/MenuBarRecentsModel.h"

#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/Library/LibraryLists.h"
#include "Talvo_Desk/Library/MeetingDeliveryStatusLabel.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"
#include "Talvo_Desk/MenuBar/MenuBarLog.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

namespace talvo::desk {

using library::ListedMeeting;

MenuBarRecentsModel::MenuBarRecentsModel(MenuBarEnvironment& environment, library::MeetingStore& store,
                                         const Clock& clock, QObject* parent)
    : QObject(parent), environment_(environment), store_(store), clock_(clock)
{
    connect(&store_, &library::MeetingStore::meetingsSaved, this, [this] { scheduleRecentsReload(); });
}

void MenuBarRecentsModel::signInChanged()
{
    // Unread, the first question reads them for the account signed in by then.
    if (recentsRead_)
        reloadRecents();
}

void MenuBarRecentsModel::scheduleRecentsReload()
{
    // Before the first read there is nothing to renew, and a read already queued will pick up this
    // save too.
    if (!recentsRead_ || recentsReloadPending_)
        return;
    recentsReloadPending_ = true;
    // One read for the saves of one turn.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct reload in the meantime, such as after a sign-in change, clears the flag,
            // and this queued call then has nothing left to do.
            if (recentsReloadPending_)
                reloadRecents();
        },
        Qt::QueuedConnection);
}

const QList<ListedMeeting>& MenuBarRecentsModel::recentMeetings() const
{
    if (!recentsRead_) {
        // The first read tells nobody: no one has seen the recents before, and a view asking from a binding must not
        // be told of a change in the middle of its read.
        recentsRead_ = true;
        // A failed first read leaves the list empty but marked as read, so a view's repeated
        // questions do not repeat the failure; the next save or sign-in change tries again.
        if (std::optional<QList<ListedMeeting>> recents = readRecents())
            recents_ = std::move(*recents);
    }
    return recents_;
}

std::optional<QList<ListedMeeting>> MenuBarRecentsModel::readRecents() const
{
    QList<ListedMeeting> all;
    try {
        all = store_.mainContext().fetchListing();
    } catch (const std::exception& error) {
        qCWarning(lcMenuBar).noquote()
            << QStringLiteral("Riunioni recenti non lette: %1").arg(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    return recentMeetings(std::move(all), environment_.currentOwnerSubject());
}

void MenuBarRecentsModel::reloadRecents()
{
    recentsReloadPending_ = false;
    // A reload called before any question counts as the first read, so the next question uses this
    // list.
    recentsRead_ = true;
    std::optional<QList<ListedMeeting>> recents = readRecents();
    // When the store cannot be read, the list stays as it was.
    if (!recents || *recents == recents_)
        return;
    recents_ = std::move(*recents);
    Q_EMIT changed();
}

QList<ListedMeeting> MenuBarRecentsModel::recentMeetings(QList<ListedMeeting> all,
                                                         const std::optional<QString>& subject)
{
    QList<ListedMeeting> recents;
    if (!subject || subject->isEmpty())
        return recents;
    // Sorting must come before the loop, which stops at the first three matches and would
    // otherwise keep arbitrary ones.
    LibraryLists::sortNewestFirst(all);
    for (ListedMeeting& meeting : all) {
        if (recents.size() == recentCount)
            break;
        // With the newest first as another account's, own, own in the trash, own, own, own, the
        // loop keeps the second, fourth and fifth and stops at the sixth.
        if (meeting.ownerSubject != subject || meeting.isInCapture() || meeting.deletedAt)
            continue;
        recents.append(std::move(meeting));
    }
    return recents;
}

QVariantList MenuBarRecentsModel::recentMeetingRows() const
{
    const Date now = clock_.now();
    // One moment serves all rows, so their times are worded against the same now.
    const MeetingRowTimes times(QDateTime::fromMSecsSinceEpoch(qint64(now.milliseconds())), QLocale());
    QVariantList rows;
    for (const ListedMeeting& meeting : recentMeetings()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), meeting.id},
            {QStringLiteral("title"), meeting.title},
            {QStringLiteral("timeText"), times.text(meeting.startedAt)},
            {QStringLiteral("deliverySymbol"), MeetingDeliveryStatusLabel::symbolName(meeting.deliveryState)},
            {QStringLiteral("deliveryText"), MeetingDeliveryStatusLabel::text(meeting.deliveryState)},
            {QStringLiteral("deliveryFailed"), MeetingDeliveryStatusLabel::isFailure(meeting.deliveryState)},
        });
    }
    return rows;
}

void MenuBarRecentsModel::openRecent(const QString& meetingID) { environment_.openLibrary(meetingID); }

} // namespace talvo::desk

#include "moc_MenuBarRecentsModel.cpp"
