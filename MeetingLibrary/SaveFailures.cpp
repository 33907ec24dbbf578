#include "MeetingLibrary/SaveFailures.h"

#include "MeetingLibrary/MeetingStoreLog.h"

#include <QStringList>

namespace talvo::library {

void SaveFailures::refused(const StoredMeetingPtr& meeting, const StoreError& error)
{
    failures_.append({meeting, error});
    qCCritical(lcMeetingStore).noquote()
        << QStringLiteral("Riunione %1 non salvabile (%2): le altre si salvano").arg(meeting->id(), error.logText());
}

void SaveFailures::sharedWriteFailed(const StoreError& error)
{
    qCWarning(lcMeetingStore).noquote()
        << QStringLiteral("Salvataggio comune fallito (%1): le riunioni si salvano una per una").arg(error.logText());
    loggedEach_ = true;
}

void SaveFailures::failedAlone(const StoredMeetingPtr& meeting, const StoreError& error)
{
    failures_.append({meeting, error});
    if (tracking(*meeting).failureReported)
        qCWarning(lcMeetingStore).noquote() << QStringLiteral("Riunione %1 ancora non salvata (%2): resta da salvare")
                                                   .arg(meeting->id(), error.logText());
    else
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Riunione %1 non salvata (%2): resta da salvare").arg(meeting->id(), error.logText());
}

void SaveFailures::failedWhole(const StoreError& error, qsizetype kept)
{
    failures_.resize(kept);
    whole_ = error;
}

void SaveFailures::conclude(const QList<StoredMeetingPtr>& stillPending)
{
    // What the save left unwritten, and whether any of it is news. A change
    // that failed an earlier save and has not changed since was reported by
    // that save; it stays pending and is tried again with every save (the
    // fault may pass: a full disk, say), but it fails none of them: the
    // others they wrote are on disk, and nothing they were asked for failed.
    QList<StoredMeetingPtr> unsaved;
    for (const auto& [meeting, error] : std::as_const(failures_))
        unsaved.append(meeting);
    if (whole_)
        for (const StoredMeetingPtr& meeting : stillPending)
            if (!unsaved.contains(meeting))
                unsaved.append(meeting);
    if (unsaved.isEmpty())
        return;
    QStringList ids;
    bool news = false;
    for (const StoredMeetingPtr& meeting : std::as_const(unsaved)) {
        ids.append(meeting->id());
        news = !std::exchange(tracking(*meeting).failureReported, true) || news;
    }
    if (!news) {
        if (!loggedEach_) {
            const QString cause = (whole_ ? *whole_ : failures_.first().second).logText();
            qCWarning(lcMeetingStore).noquote()
                << (ids.size() == 1 ? QStringLiteral("Riunione %1 ancora non salvata (%2): resta da salvare")
                                          .arg(ids.first(), cause)
                                    : QStringLiteral("Riunioni %1 ancora non salvate (%2): restano da salvare")
                                          .arg(ids.join(QStringLiteral(", ")), cause));
        }
        return;
    }
    if (whole_)
        throw StoreError(*whole_).withUnsavedMeetings(ids);
    const StoreError& first = failures_.first().second;
    const QString text = ids.size() == 1
        ? QStringLiteral("La riunione %1 non si può salvare: %2").arg(ids.first(), first.description())
        : QStringLiteral("Le riunioni %1 non si possono salvare: %2")
              .arg(ids.join(QStringLiteral(", ")), first.description());
    throw StoreError(first.domain(), first.code(), text, first.path()).withUnderlying(first).withUnsavedMeetings(ids);
}

} // namespace talvo::library
