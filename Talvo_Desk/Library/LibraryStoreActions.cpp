#include "Talvo_Desk/Library/LibraryStoreActions.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Clock.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryLog.h"

namespace talvo::desk {

namespace {

template <class Body>
TrashActionResult attemptStoreAction(const char* what, Body body)
{
    try {
        body();
    } catch (const library::MeetingTrashError& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("%1 non riuscito: %2").arg(QLatin1String(what), error.message());
        return TrashActionResult::failed(error.message());
    } catch (const library::StoreError& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("%1 non riuscito: %2").arg(QLatin1String(what), error.description());
        return TrashActionResult::failed(error.description());
    }
    return TrashActionResult::done();
}

} // namespace

LibraryStoreActions::LibraryStoreActions(library::MeetingStore& store, library::MeetingTrash::Environment trash,
                                         const Clock& clock, BusyReasonOf busyReason)
    : store_(store), trash_(std::move(trash)), clock_(clock), busyReason_(std::move(busyReason))
{
}

QList<library::DeletionCandidate>
LibraryStoreActions::deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const
{
    QList<library::DeletionCandidate> candidates;
    candidates.reserve(meetings.size());
    for (const library::StoredMeetingPtr& meeting : meetings)
        candidates.append(library::DeletionCandidate::of(*meeting, busyReason_ ? busyReason_(*meeting) : std::nullopt));
    return candidates;
}

std::optional<library::MeetingBusyReason>
LibraryStoreActions::blocker(const QList<library::StoredMeetingPtr>& meetings) const
{
    if (const auto blocked = library::DeletionSummary::of(deletionCandidates(meetings)).blocked)
        return blocked->reason;
    return std::nullopt;
}

TrashActionResult LibraryStoreActions::moveToTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    if (const auto reason = blocker(meetings))
        return TrashActionResult::blocked(*reason);
    return attemptStoreAction("Spostamento nel cestino",
                              [&] { library::MeetingTrash::moveToTrash(meetings, store_, clock_.now(), trash_); });
}

TrashActionResult LibraryStoreActions::restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    return attemptStoreAction("Ripristino dal cestino",
                              [&] { library::MeetingTrash::restore(meetings, store_, trash_); });
}

TrashActionResult LibraryStoreActions::purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    if (const auto reason = blocker(meetings))
        return TrashActionResult::blocked(*reason);
    return attemptStoreAction("Eliminazione definitiva",
                              [&] { library::MeetingTrash::purge(meetings, store_, trash_); });
}

TrashActionResult LibraryStoreActions::takeOverMeetings(const library::ForeignAccount& account,
                                                        const std::optional<QString>& currentSubject,
                                                        const std::optional<QString>& verifiedEmail)
{
    if (!currentSubject || !account.canTakeOver)
        return TrashActionResult::failed(text("mac.library.otherAccounts.takeOver.refused"));
    try {
        library::MeetingOwnershipActions::takeOverMeetings(account.subject, store_, *currentSubject, verifiedEmail);
    } catch (const library::MeetingOwnershipActions::NotSamePerson&) {
        return TrashActionResult::failed(text("mac.library.otherAccounts.takeOver.refused"));
    } catch (const library::StoreError& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Presa in carico non riuscita: %1").arg(error.description());
        return TrashActionResult::failed(error.description());
    }
    return TrashActionResult::done();
}

} // namespace talvo::desk
