/*
 * Reads the stored meetings, groups those of foreign accounts and turns both into maps for the
 * pages of a sheet. refresh() replaces the sorted records and then the accounts derived from them;
 * the page functions compute their answer from these lists at each call, so they are as fresh as
 * the last refresh. A take-over goes through candidate_: requestTakeOver stores a copy of a
 * qualifying account, and confirmTakeOver hands that copy to the environment. It ends either in a
 * notice, or back on the root page with the lists read again.
 */
#include "Talvo_Desk/Library/OtherAccountsModel.h"

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryLog.h"
#include "Talvo_Desk/Library/TrashDialogs.h"

#include <algorithm>

namespace talvo::desk {

using library::ForeignAccount;
using library::StoredMeetingPtr;

namespace {

// The prefixes let one list of strings hold both kinds of page: showAccount with "a1" appends
// "account:a1".
const QString accountRoute = QStringLiteral("account:");
const QString meetingRoute = QStringLiteral("meeting:");

QString titleOrUntitled(const QString& title) { return title.isEmpty() ? text("mac.trash.untitled") : title; }

} // namespace

// The dialogs get an empty confirm handler, as this model only posts notices through them; its own
// question lives in candidate_. Being a child of this object, they are deleted with it.
OtherAccountsModel::OtherAccountsModel(library::MeetingStore& store, LibraryEnvironment& environment,
                                       const Clock& clock, QObject* parent)
    : QObject(parent), store_(store), environment_(environment), dialogs_(new TrashDialogs(clock, {}, this))
{
}

void OtherAccountsModel::setActive(bool active)
{
    // Activating an open sheet again changes nothing, so the page and the pending question survive
    // a repeated call.
    if (active == active_)
        return;
    active_ = active;
    if (active) {
        // This also drops a notice still queued from the former opening.
        dialogs_->reset();
        candidate_.reset();
        emit takeOverChanged();
        setPath({});
        // Needs active_ set beforehand, as refresh() returns at once on an inactive sheet.
        refresh();
    } else {
        // Nothing is kept of a closed sheet.
        meetings_.clear();
        accounts_.clear();
    }
}

void OtherAccountsModel::refresh()
{
    if (!active_)
        return;
    // meetings_ is replaced only after both the fetch and the sort have succeeded. When the read
    // throws, the former records stay and the accounts below are derived from them.
    try {
        QList<StoredMeetingPtr> meetings = store_.mainContext().fetchAll();
        std::stable_sort(meetings.begin(), meetings.end(), [](const StoredMeetingPtr& a, const StoredMeetingPtr& b) {
            return a->startedAt() > b->startedAt();
        });
        meetings_ = std::move(meetings);
    } catch (const std::exception& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Riunioni degli altri account non lette: %1").arg(QString::fromUtf8(error.what()));
    }
    QList<library::OwnedMeetingFacts> facts;
    facts.reserve(meetings_.size());
    for (const StoredMeetingPtr& meeting : meetings_)
        facts.append(library::OwnedMeetingFacts::of(*meeting));
    // The signed-in subject and the verified address are asked for at each refresh, so a change of
    // either regroups the accounts even when the records are the same.
    accounts_ = library::OwnershipPolicy::foreignAccounts(facts, environment_.currentOwnerSubject(),
                                                          environment_.verifiedEmail());
    // Raised before the signal, so that whoever reads it on changed() gets the new number.
    ++revision_;
    emit changed();
}

// The one filter behind the cards, the account pages and the take-over requests: an account it
// leaves out can be reached by none of them.
QList<ForeignAccount> OtherAccountsModel::takeOverableAccounts() const
{
    QList<ForeignAccount> accounts;
    for (const ForeignAccount& account : accounts_)
        if (account.canTakeOver)
            accounts.append(account);
    return accounts;
}

QVariantList OtherAccountsModel::accountCards() const
{
    QVariantList cards;
    for (const ForeignAccount& account : takeOverableAccounts()) {
        cards.append(QVariantMap{
            {QStringLiteral("subject"), account.subject},
            {QStringLiteral("label"), account.displayName()},
            {QStringLiteral("countText"), text("mac.library.otherAccounts.count %lld", account.meetingIDs.size())},
        });
    }
    return cards;
}

// Counts meetings, not accounts: with one account of 3 that can be taken over and two others of 2
// and 4, the result is 6.
int OtherAccountsModel::privateMeetingCount() const
{
    int count = 0;
    for (const ForeignAccount& account : accounts_)
        if (!account.canTakeOver)
            count += int(account.meetingIDs.size());
    return count;
}

QString OtherAccountsModel::privateText() const
{
    return text("mac.library.otherAccounts.others %lld", privateMeetingCount());
}

void OtherAccountsModel::setPath(QStringList path)
{
    // An equal path sends no signal, so going to the root from the root is silent.
    if (path == path_)
        return;
    path_ = std::move(path);
    emit pathChanged();
}

void OtherAccountsModel::showAccount(const QString& subject) { setPath(path_ + QStringList{accountRoute + subject}); }

void OtherAccountsModel::showMeeting(const QString& id) { setPath(path_ + QStringList{meetingRoute + id}); }

void OtherAccountsModel::goBack()
{
    // Drops the last page only: "account:a1", "meeting:m1" becomes "account:a1". On the root page
    // there is nothing to drop.
    if (!path_.isEmpty())
        setPath(path_.mid(0, path_.size() - 1));
}

// Null when no record read at the last refresh has this id; callers must check.
StoredMeetingPtr OtherAccountsModel::meeting(const QString& id) const
{
    const auto found = std::find_if(meetings_.cbegin(), meetings_.cend(),
                                    [&](const StoredMeetingPtr& meeting) { return meeting->id() == id; });
    return found == meetings_.cend() ? nullptr : *found;
}

QVariantMap OtherAccountsModel::accountPage(const QString& subject) const
{
    // Checked at each call and not only when the page is opened, since a refresh may take the
    // account out of the list while its page is on the path.
    const QList<ForeignAccount> accounts = takeOverableAccounts();
    const bool found = std::any_of(accounts.cbegin(), accounts.cend(),
                                   [&](const ForeignAccount& account) { return account.subject == subject; });
    if (!found) {
        return {{QStringLiteral("readable"), false},
                {QStringLiteral("icon"), QStringLiteral("lock")},
                {QStringLiteral("hint"), text("mac.library.otherAccounts.notReadable")}};
    }
    // Made once, outside the loop, and used for each row.
    const DateSkeletonFormat dates(QStringLiteral("dMMMyjmm"), QLocale());
    QVariantList rows;
    // meetings_ holds trashed records too, so they are skipped here. The rows inherit its order
    // and need no sort of their own.
    for (const StoredMeetingPtr& meeting : meetings_) {
        if (meeting->ownerSubject() != subject || meeting->deletedAt())
            continue;
        rows.append(QVariantMap{
            {QStringLiteral("id"), meeting->id()},
            {QStringLiteral("title"), titleOrUntitled(meeting->title())},
            {QStringLiteral("detail"),
             dates.format(meeting->startedAt().toQDateTime().toLocalTime()) + QStringLiteral(" \u00B7 ")
                 + library::LibrarySelection::durationText(meeting->durationSeconds())},
        });
    }
    return {{QStringLiteral("readable"), true},
            {QStringLiteral("title"), text("mac.library.otherAccounts.title")},
            {QStringLiteral("meetings"), rows}};
}

QVariantMap OtherAccountsModel::meetingPage(const QString& id) const
{
    const StoredMeetingPtr found = meeting(id);
    // The null check has to come first, as the rest reads the record. Visibility is judged by the
    // meeting's own owner and the current sign-in, so an id put on the path directly opens nothing
    // that the policy refuses.
    if (!found
        || !library::OwnershipPolicy::isVisible(found->ownerSubject(), found->ownerEmail(),
                                                environment_.currentOwnerSubject(), environment_.verifiedEmail())) {
        return {{QStringLiteral("readable"), false},
                {QStringLiteral("icon"), QStringLiteral("doc")},
                {QStringLiteral("hint"), text("mac.library.otherAccounts.noText")}};
    }
    const QString date =
        formatDateSkeleton(found->startedAt().toQDateTime().toLocalTime(), QStringLiteral("EEEEdMMMMyjmm"), QLocale());
    // The two titles differ for an untitled meeting: navigationTitle stays empty, while title gets
    // the replacement text. A missing summary becomes an empty string.
    return {
        {QStringLiteral("readable"), true},
        {QStringLiteral("navigationTitle"), found->title()},
        {QStringLiteral("title"), titleOrUntitled(found->title())},
        {QStringLiteral("dateLine"),
         date + QStringLiteral(" \u00B7 ") + library::LibrarySelection::durationText(found->durationSeconds())},
        {QStringLiteral("summary"), found->aiSummary().value_or(QString())},
        {QStringLiteral("transcript"), found->rawText()},
        {QStringLiteral("noTextHint"), text("mac.library.otherAccounts.noText")},
    };
}

QString OtherAccountsModel::takeOverTitle() const
{
    if (!candidate_)
        return {};
    return text("mac.library.otherAccounts.takeOver.title %lld %@", candidate_->meetingIDs.size(),
                candidate_->displayName());
}

void OtherAccountsModel::requestTakeOver(const QString& subject)
{
    // A subject that does not qualify leaves everything as it was, an earlier candidate included.
    for (const ForeignAccount& account : takeOverableAccounts()) {
        if (account.subject == subject) {
            candidate_ = account;
            emit takeOverChanged();
            return;
        }
    }
}

void OtherAccountsModel::cancelTakeOver()
{
    if (!candidate_)
        return;
    candidate_.reset();
    emit takeOverChanged();
}

void OtherAccountsModel::confirmTakeOver()
{
    if (!candidate_)
        return;
    // Copied first, because cancelTakeOver() empties candidate_ and the account is still needed
    // after it.
    const ForeignAccount account = *candidate_;
    cancelTakeOver();
    const TrashActionResult result = environment_.takeOverMeetings(account);
    // With a notice to show, the path and the lists stay as they are.
    if (const auto notice = TrashNotice::of(result)) {
        // Once the confirmation has closed.
        dialogs_->postNotice(*notice);
        return;
    }
    // The path is emptied before the lists are read again, so that the page of the account just
    // taken over is not rebuilt as one that no longer qualifies.
    setPath({});
    refresh();
}

} // namespace talvo::desk

#include "moc_OtherAccountsModel.cpp"
