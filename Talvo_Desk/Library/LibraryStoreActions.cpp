/*
 * Runs the trash operations and the account take-over against the store and turns any
 * std::exception they throw into a TrashActionResult. The trash actions share one path: an empty
 * list is done at once, moving and purging then ask blocker(), and attemptStoreAction() runs the
 * operation. On failure one text goes to the log and another to the user. The take-over has
 * handlers of its own, since a refusal there needs its own answer, and it writes the claimed set
 * before ownership changes.
 */
#include "Talvo_Desk/Library/LibraryStoreActions.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Clock.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryLog.h"

namespace talvo::desk {

namespace {

// The failure the trash or the store threw, as the log keeps it: the
// store's own Italian sentence, with the file and SQLite's words.
QString loggedFailureText(const std::exception& error)
{
    // The sidecar failure is looked up in Italian whatever language the interface uses; the other
    // trash errors bring their own message.
    if (const auto* trash = dynamic_cast<const library::MeetingTrashError*>(&error))
        return trash->kind() == library::MeetingTrashError::Kind::sidecarsNotArchived
            ? textFor(QLocale::Italian, "mac.trash.failed.sidecars")
            : trash->message();
    if (const auto* store = dynamic_cast<const library::StoreError*>(&error))
        return store->description();
    return QString::fromUtf8(error.what());
}

// The same failure in the interface's words: what it did to the meetings,
// never the store's text (a path, SQLite's English, the log's Italian).
QString shownFailureText(const std::exception& error)
{
    if (const auto* trash = dynamic_cast<const library::MeetingTrashError*>(&error)) {
        switch (trash->kind()) {
        case library::MeetingTrashError::Kind::sidecarsNotArchived:
            // The journals could not be archived: nothing was deleted.
            return text("mac.trash.failed.sidecars");
        case library::MeetingTrashError::Kind::fileMove:
            return text("mac.trash.failed.fileMove");
        case library::MeetingTrashError::Kind::persist:
            return text("mac.trash.failed.persist");
        }
    }
    // Whatever is not a trash error, a StoreError included, reads the same as a trash error of the
    // persist kind.
    return text("mac.trash.failed.persist");
}

// A change the library could not write because its file is damaged: which
// meetings it was for, and what the user can do about it.
QString damagedLibraryText(const QList<library::StoredMeetingPtr>& meetings)
{
    // One meeting is named by its title, and a title of spaces alone counts as untitled. Otherwise
    // only the number is given, so an empty list would read as zero meetings; the caller rules
    // that out first.
    if (meetings.size() == 1) {
        const QString title = meetings.first()->title().trimmed();
        return text("mac.library.failed.damaged %@", title.isEmpty() ? text("mac.trash.untitled") : title);
    }
    return countedText("mac.library.failed.damagedMany %lld", meetings.size());
}

// Done unless body throws. The name in what goes through QLatin1String, so it must stay Latin-1,
// and the meetings serve only to word the damaged-library text.
template <class Body>
TrashActionResult attemptStoreAction(const char* what, library::MeetingStore& store,
                                     const QList<library::StoredMeetingPtr>& meetings, Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("%1 non riuscito: %2").arg(QLatin1String(what), loggedFailureText(error));
        // Tells a failed write of the library from a failed file operation: a trash error counts
        // as a write only with the persist kind, any other exception does in any case. A fileMove
        // failure on a damaged store therefore keeps its own text.
        const auto* trash = dynamic_cast<const library::MeetingTrashError*>(&error);
        const bool persisting = !trash || trash->kind() == library::MeetingTrashError::Kind::persist;
        if (persisting && store.isDamaged() && !meetings.isEmpty())
            return TrashActionResult::failed(damagedLibraryText(meetings));
        return TrashActionResult::failed(shownFailureText(error));
    }
    return TrashActionResult::done();
}

} // namespace

LibraryStoreActions::LibraryStoreActions(library::MeetingStore& store, library::MeetingTrash::Environment trash,
                                         const Clock& clock, BusyReasonOf busyReason, Hooks hooks)
    : store_(store)
    , trash_(std::move(trash))
    , clock_(clock)
    , busyReason_(std::move(busyReason))
    , hooks_(std::move(hooks))
{
}

QList<library::DeletionCandidate>
LibraryStoreActions::deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const
{
    QList<library::DeletionCandidate> candidates;
    candidates.reserve(meetings.size());
    // An empty busyReason_ means no meeting is busy; it is tested because calling an empty
    // std::function throws std::bad_function_call.
    for (const library::StoredMeetingPtr& meeting : meetings)
        candidates.append(library::DeletionCandidate::of(*meeting, busyReason_ ? busyReason_(*meeting) : std::nullopt));
    return candidates;
}

std::optional<library::MeetingBusyReason>
LibraryStoreActions::blocker(const QList<library::StoredMeetingPtr>& meetings) const
{
    // DeletionSummary picks which busy meeting counts, and only its reason is passed on; nullopt
    // lets the action go ahead.
    if (const auto blocked = library::DeletionSummary::of(deletionCandidates(meetings)).blocked)
        return blocked->reason;
    return std::nullopt;
}

TrashActionResult LibraryStoreActions::moveToTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    // Asked before the countdowns are stopped, so a refused move leaves them as they were.
    if (const auto reason = blocker(meetings))
        return TrashActionResult::blocked(*reason);
    // A meeting in the trash is not delivered behind the user's back.
    if (hooks_.cancelAutoDelivery)
        for (const library::StoredMeetingPtr& meeting : meetings)
            hooks_.cancelAutoDelivery(meeting);
    // If the move fails, the countdowns stopped above are not started again here. One clock
    // reading serves the whole batch.
    return attemptStoreAction("Spostamento nel cestino", store_, meetings,
                              [&] { library::MeetingTrash::moveToTrash(meetings, store_, clock_.now(), trash_); });
}

TrashActionResult LibraryStoreActions::restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    return attemptStoreAction("Ripristino dal cestino", store_, meetings,
                              [&] { library::MeetingTrash::restore(meetings, store_, trash_); });
}

TrashActionResult LibraryStoreActions::purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings)
{
    if (meetings.isEmpty())
        return TrashActionResult::done();
    if (const auto reason = blocker(meetings))
        return TrashActionResult::blocked(*reason);
    return attemptStoreAction("Eliminazione definitiva", store_, meetings,
                              [&] { library::MeetingTrash::purge(meetings, store_, trash_); });
}

void LibraryStoreActions::claimMeetingsOf(const QString& subject)
{
    // With no way to write the set back, reading the whole library would be wasted.
    if (!hooks_.saveClaimedMeetings)
        return;
    QSet<QString> claimed = hooks_.claimedMeetings ? hooks_.claimedMeetings() : QSet<QString>();
    QList<library::StoredMeetingPtr> meetings;
    try {
        meetings = store_.mainContext().fetchAll();
    } catch (const std::exception& error) {
        // Counts as no meetings: the take-over itself reports the store's failure.
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Riunioni dell'account non lette: %1").arg(loggedFailureText(error));
    }
    // Owners are compared while the meetings still belong to the old account. Ids are added to the
    // earlier claims: with a and b claimed and the subject owning b and c, the set becomes a, b,
    // c.
    for (const library::StoredMeetingPtr& meeting : std::as_const(meetings))
        if (meeting->ownerSubject() == subject)
            claimed.insert(meeting->id());
    // After a failed read this writes back the earlier claims unchanged.
    hooks_.saveClaimedMeetings(claimed);
}

TrashActionResult LibraryStoreActions::takeOverMeetings(const library::ForeignAccount& account,
                                                        const std::optional<QString>& currentSubject,
                                                        const std::optional<QString>& verifiedEmail)
{
    // Must come first: it guards the dereference of currentSubject below and keeps a refused
    // take-over from claiming anything.
    if (!currentSubject || !account.canTakeOver)
        return TrashActionResult::failed(text("mac.library.otherAccounts.takeOverRefused"));
    // Marked before the take-over: none of them leaves without the user's own send.
    claimMeetingsOf(account.subject);
    try {
        library::MeetingOwnershipActions::takeOverMeetings(account.subject, store_, *currentSubject, verifiedEmail);
    } catch (const library::MeetingOwnershipActions::NotSamePerson&) {
        // Same text as the early refusal, and nothing logged, but by now the claims are saved and
        // they stay.
        return TrashActionResult::failed(text("mac.library.otherAccounts.takeOverRefused"));
    } catch (const std::exception& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Presa in carico non riuscita: %1").arg(loggedFailureText(error));
        return TrashActionResult::failed(shownFailureText(error));
    }
    return TrashActionResult::done();
}

} // namespace talvo::desk
