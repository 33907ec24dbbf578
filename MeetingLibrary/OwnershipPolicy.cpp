/*
 * Decides by subject and e-mail who owns a stored meeting, and rewrites owners when meetings are
 * claimed or taken over. The rules are pure functions over optional texts in which a missing text
 * and an empty one mean the same. The overloads taking a meeting read its fields and hand them to
 * those rules, and the delivery queue builds on the same ownership test. The two owner-changing
 * operations fetch the meetings from the store, alter them in memory and finish with one save.
 * They differ when that save fails: claiming leaves the new values in memory, taking over puts the
 * earlier ones back.
 */
#include "MeetingLibrary/OwnershipPolicy.h"

#include "MeetingLibrary/MeetingStore.h"

#include <QTextBoundaryFinder>

namespace talvo::library {

namespace {

// Callers dereference an optional subject only after this has returned false for it.
bool isEmptyText(const std::optional<QString>& text) { return !text || text->isEmpty(); }

// Two missing or blank addresses do not match: each side must normalize to some text before they
// are compared.
bool emailsMatch(const std::optional<QString>& a, const std::optional<QString>& b)
{
    const auto left = OwnershipPolicy::normalizedEmail(a);
    const auto right = OwnershipPolicy::normalizedEmail(b);
    return left && right && *left == *right;
}

// The user-perceived characters of a text.
QStringList graphemes(const QString& text)
{
    // The finder starts at 0, so the first boundary it reports ends the first character. The end
    // of the text is reported as a boundary too, before -1, so the last character is not lost.
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

// A failed fetch reads as an empty store, so claiming then returns an empty result and taking over
// an empty list, both without a save.
QList<StoredMeetingPtr> fetchAllOrNone(MeetingStore& store)
{
    try {
        return store.mainContext().fetchAll();
    } catch (const StoreError&) {
        return {};
    }
}

} // namespace

OwnedMeetingFacts OwnedMeetingFacts::of(const StoredMeeting& meeting)
{
    return {meeting.id(), meeting.ownerSubject(), meeting.ownerEmail(), meeting.deletedAt().has_value()};
}

// Counts perceived characters, not UTF-16 units, so a cut cannot split a surrogate pair or part a
// letter from its combining accent. A subject of 14 characters comes back whole; one of 15 becomes
// 8 + 1 + 4 = 13.
QString ForeignAccount::shortSubject(const QString& subject)
{
    const QStringList characters = graphemes(subject);
    if (characters.size() < 15)
        return subject;
    return characters.mid(0, 8).join(QString()) + QChar(0x2026) + characters.mid(characters.size() - 4).join(QString());
}

// Trims and lowercases, so addresses differing in case or outer spaces compare equal. Blank text
// gives nullopt, the same as no address.
std::optional<QString> OwnershipPolicy::normalizedEmail(const std::optional<QString>& email)
{
    if (!email)
        return std::nullopt;
    const QString normalized = email->trimmed().toLower();
    return normalized.isEmpty() ? std::nullopt : std::optional<QString>(normalized);
}

MeetingOwnership OwnershipPolicy::ownership(const std::optional<QString>& ownerSubject,
                                            const std::optional<QString>& currentSubject)
{
    // Tested before the current subject, so a meeting without owner is unowned even when signed
    // out, while an owned one then counts as another account's.
    if (isEmptyText(ownerSubject))
        return MeetingOwnership::unowned;
    if (isEmptyText(currentSubject))
        return MeetingOwnership::otherAccount;
    return *ownerSubject == *currentSubject ? MeetingOwnership::mine : MeetingOwnership::otherAccount;
}

// Stricter than ownership(): a trashed meeting is not mine even when the subjects are equal.
bool OwnershipPolicy::isMine(const std::optional<QString>& ownerSubject, bool isTrashed,
                             const std::optional<QString>& currentSubject)
{
    return !isEmptyText(ownerSubject) && !isTrashed && !isEmptyText(currentSubject) && *ownerSubject == *currentSubject;
}

bool OwnershipPolicy::isMine(const StoredMeeting& meeting, const std::optional<QString>& currentSubject)
{
    return isMine(meeting.ownerSubject(), meeting.deletedAt().has_value(), currentSubject);
}

// Owner, requested subject and signed-in subject must all be the same. If a delivery was begun for
// A and B has signed in since, the answer is false even for a meeting owned by A.
bool OwnershipPolicy::canDeliver(const std::optional<QString>& ownerSubject, bool isTrashed,
                                 const std::optional<QString>& subject, const std::optional<QString>& currentSubject)
{
    if (isEmptyText(subject) || isEmptyText(currentSubject) || *subject != *currentSubject || isTrashed
        || isEmptyText(ownerSubject))
        return false;
    return *ownerSubject == *currentSubject;
}

bool OwnershipPolicy::canDeliver(const StoredMeeting& meeting, const std::optional<QString>& subject,
                                 const std::optional<QString>& currentSubject)
{
    // The link to the context is checked first; the owner and trash fields are read only from a
    // meeting still attached.
    if (meeting.isDeletedFromContext() || !meeting.isAttachedToContext())
        return false;
    return canDeliver(meeting.ownerSubject(), meeting.deletedAt().has_value(), subject, currentSubject);
}

// Needs two different subjects sharing one normalized address. An account cannot take over from
// itself, and an address missing on either side refuses.
bool OwnershipPolicy::canTakeOver(const std::optional<QString>& subject, const std::optional<QString>& email,
                                  const std::optional<QString>& currentSubject,
                                  const std::optional<QString>& currentEmail)
{
    return !isEmptyText(subject) && !isEmptyText(currentSubject) && *subject != *currentSubject
        && emailsMatch(email, currentEmail);
}

// Signed out, only unowned meetings are visible. Signed in, a matching owner address is enough
// even under another subject, but an unowned meeting without an address stays hidden until it is
// claimed.
bool OwnershipPolicy::isVisible(const std::optional<QString>& ownerSubject, const std::optional<QString>& ownerEmail,
                                const std::optional<QString>& subject, const std::optional<QString>& email)
{
    if (isEmptyText(subject))
        return isEmptyText(ownerSubject);
    if (!isEmptyText(ownerSubject) && *ownerSubject == *subject)
        return true;
    return emailsMatch(ownerEmail, email);
}

// Groups come out in the order their subjects first appear. Signed out, every owned meeting
// outside the trash is foreign, and none of the groups can be taken over.
QList<ForeignAccount> OwnershipPolicy::foreignAccounts(const QList<OwnedMeetingFacts>& facts,
                                                       const std::optional<QString>& currentSubject,
                                                       const std::optional<QString>& currentEmail)
{
    QList<ForeignAccount> accounts;
    for (const OwnedMeetingFacts& fact : facts) {
        if (fact.isTrashed || isEmptyText(fact.ownerSubject))
            continue;
        if (!isEmptyText(currentSubject) && *fact.ownerSubject == *currentSubject)
            continue;
        auto account = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const ForeignAccount& a) { return a.subject == *fact.ownerSubject; });
        if (account == accounts.end()) {
            accounts.append(ForeignAccount{*fact.ownerSubject, std::nullopt, {}, false});
            // Appending may reallocate the list and invalidate the iterator, so it is taken again.
            account = accounts.end() - 1;
        }
        account->meetingIDs.append(fact.id);
        // The first address that normalizes to some text stands for the whole account; blank ones
        // are passed over.
        if (!account->email)
            account->email = normalizedEmail(fact.ownerEmail);
    }
    // Runs after the grouping because an account's address may come from a later meeting than its
    // first.
    for (ForeignAccount& account : accounts)
        account.canTakeOver = canTakeOver(account.subject, account.email, currentSubject, currentEmail);
    return accounts;
}

DeliveryQueue::SelfSend DeliveryQueue::selfSend(const StoredMeeting& meeting, const Terms& terms)
{
    if (!meeting.isDeliveryCandidate() || !OwnershipPolicy::isMine(meeting, terms.subject)
        || terms.excluding.contains(meeting.id()))
        return SelfSend::no;
    if (meeting.rawText().isEmpty() && meeting.audioFilePaths().isEmpty())
        return SelfSend::no;
    // An unrecognised text reads as pending.
    switch (meeting.deliveryState()) {
    // Does not look at includePending: with the setting off, failed meetings are still due and
    // pending ones are not.
    case DeliveryState::failed:
        return SelfSend::again;
    case DeliveryState::pending:
        return terms.includePending ? SelfSend::first : SelfSend::no;
    case DeliveryState::sending:
    case DeliveryState::delivered:
        return SelfSend::no;
    }
    return SelfSend::no;
}

QList<StoredMeetingPtr> DeliveryQueue::meetingsToDeliver(const QList<StoredMeetingPtr>& meetings, const Terms& terms)
{
    QList<StoredMeetingPtr> due;
    for (const StoredMeetingPtr& meeting : meetings)
        if (selfSend(*meeting, terms) != SelfSend::no)
            due.append(meeting);
    return due;
}

MeetingOwnershipActions::ClaimResult MeetingOwnershipActions::claimUnownedMeetings(MeetingStore& store,
                                                                                   const QString& subject,
                                                                                   const std::optional<QString>& email)
{
    ClaimResult result;
    // An empty subject would be written as an owner that still reads as none.
    if (subject.isEmpty())
        return result;
    const std::optional<QString> normalized = OwnershipPolicy::normalizedEmail(email);
    for (const StoredMeetingPtr& meeting : fetchAllOrNone(store)) {
        // Meetings still being captured are left alone, even for the address backfill; a later
        // call can claim them.
        const std::optional<QString> state = meeting->captureStateRaw();
        if (state == QStringLiteral("recording") || state == QStringLiteral("finishing"))
            continue;
        const std::optional<QString> owner = meeting->ownerSubject();
        if (!isEmptyText(owner)) {
            // Already owned by this subject: only a missing address is filled in, and only this
            // case counts as backfilled. Meetings of other owners stay untouched.
            if (*owner == subject && !meeting->ownerEmail() && normalized) {
                meeting->setOwnerEmail(normalized);
                ++result.emailsBackfilled;
            }
            continue;
        }
        meeting->setOwnerSubject(subject);
        if (!meeting->ownerEmail() && normalized)
            meeting->setOwnerEmail(normalized);
        // Trashed meetings are claimed too but appear only in this list: three claimed with one in
        // the trash give three IDs here and two in claimedIDs.
        result.allClaimedIDs.append(meeting->id());
        if (!meeting->deletedAt())
            result.claimedIDs.append(meeting->id());
    }
    if (!result.allClaimedIDs.isEmpty() || result.emailsBackfilled > 0)
        store.save(QStringLiteral("claim-unowned-meetings"));
    return result;
}

QStringList MeetingOwnershipActions::takeOverMeetings(const QString& otherSubject, MeetingStore& store,
                                                      const QString& subject, const std::optional<QString>& email)
{
    QList<StoredMeetingPtr> targets;
    for (const StoredMeetingPtr& meeting : fetchAllOrNone(store))
        if (meeting->ownerSubject() == otherSubject)
            targets.append(meeting);
    if (targets.isEmpty())
        return {};

    // Targets without an address borrow the first one found among the others, in fetch order. If
    // none has one, the check below throws.
    std::optional<QString> firstEmail;
    for (const StoredMeetingPtr& target : targets)
        if (target->ownerEmail()) {
            firstEmail = target->ownerEmail();
            break;
        }
    // A full pass before the first write: a single target with a different address refuses the
    // whole takeover while all are unchanged.
    for (const StoredMeetingPtr& target : targets) {
        const std::optional<QString> targetEmail = target->ownerEmail() ? target->ownerEmail() : firstEmail;
        if (!OwnershipPolicy::canTakeOver(target->ownerSubject(), targetEmail, subject, email))
            throw NotSamePerson();
    }

    struct Earlier {
        std::optional<QString> subject;
        std::optional<QString> email;
    };
    // Parallel to targets: entry i holds the owner of targets[i], which the rollback relies on.
    QList<Earlier> earlier;
    for (const StoredMeetingPtr& target : targets)
        earlier.append({target->ownerSubject(), target->ownerEmail()});
    const std::optional<QString> normalized = OwnershipPolicy::normalizedEmail(email);
    for (const StoredMeetingPtr& target : targets) {
        target->setOwnerSubject(subject);
        if (!target->ownerEmail())
            target->setOwnerEmail(normalized);
    }
    // Any exception, not just a store error, puts subject and address back, including an address
    // that was missing, and is then passed on.
    try {
        store.save(QStringLiteral("take-over-meetings"));
    } catch (...) {
        for (qsizetype i = 0; i < targets.size(); ++i) {
            targets[i]->setOwnerSubject(earlier[i].subject);
            targets[i]->setOwnerEmail(earlier[i].email);
        }
        throw;
    }
    QStringList ids;
    for (const StoredMeetingPtr& target : targets)
        ids.append(target->id());
    return ids;
}

} // namespace talvo::library
