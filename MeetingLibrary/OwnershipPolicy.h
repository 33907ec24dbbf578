#pragma once

// Which account a stored meeting belongs to, and what follows from it: whose
// meetings may be delivered in the signed-in account's name, which ones the
// signed-in person may read, how the other accounts' meetings are grouped,
// which meetings are due for delivery again, and the two operations that
// change owners (claiming unowned meetings, taking over an earlier account
// of the same person). Subjects compare exactly; e-mail addresses only in
// normalized form. Store operations run on the main thread.

#include "MeetingLibrary/StoredMeeting.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace talvo::library {

class MeetingStore;

enum class MeetingOwnership { mine, unowned, otherAccount };

struct OwnedMeetingFacts {
    QString id;
    std::optional<QString> ownerSubject;
    std::optional<QString> ownerEmail;
    bool isTrashed = false;

    static OwnedMeetingFacts of(const StoredMeeting& meeting);

    friend bool operator==(const OwnedMeetingFacts&, const OwnedMeetingFacts&) = default;
};

struct ForeignAccount {
    QString subject;
    std::optional<QString> email;
    QStringList meetingIDs;
    bool canTakeOver = false;

    // Subjects of 15 characters or more: the first 8, "…", the last 4.
    static QString shortSubject(const QString& subject);
    QString displayName() const { return email ? *email : shortSubject(subject); }

    friend bool operator==(const ForeignAccount&, const ForeignAccount&) = default;
};

namespace OwnershipPolicy {

std::optional<QString> normalizedEmail(const std::optional<QString>& email);
// Whose a meeting is, for the account signed in (none: signed out). Only
// its own goes to the CRM in that account's name (the delivery refuses the
// rest); one without owner becomes the account's when it signs in; one of
// another account waits for that account, whoever is signed in meanwhile.
MeetingOwnership ownership(const std::optional<QString>& ownerSubject, const std::optional<QString>& currentSubject);
bool isMine(const std::optional<QString>& ownerSubject, bool isTrashed, const std::optional<QString>& currentSubject);
bool isMine(const StoredMeeting& meeting, const std::optional<QString>& currentSubject);
bool canDeliver(const std::optional<QString>& ownerSubject, bool isTrashed, const std::optional<QString>& subject,
                const std::optional<QString>& currentSubject);
// Also false once the meeting was deleted or left its context during the delivery.
bool canDeliver(const StoredMeeting& meeting, const std::optional<QString>& subject,
                const std::optional<QString>& currentSubject);
bool canTakeOver(const std::optional<QString>& subject, const std::optional<QString>& email,
                 const std::optional<QString>& currentSubject, const std::optional<QString>& currentEmail);
bool isVisible(const std::optional<QString>& ownerSubject, const std::optional<QString>& ownerEmail,
               const std::optional<QString>& subject, const std::optional<QString>& email);
QList<ForeignAccount> foreignAccounts(const QList<OwnedMeetingFacts>& facts,
                                      const std::optional<QString>& currentSubject,
                                      const std::optional<QString>& currentEmail);

} // namespace OwnershipPolicy

// The one rule of what goes to the CRM without anyone asking: the countdown
// after a stop, the resumption of deliveries and its second look before each
// send all ask it.
namespace DeliveryQueue {

struct Terms {
    // The account signed in; none when signed out.
    std::optional<QString> subject;
    // Meetings that go only when the user sends them (those claimed from no owner).
    QSet<QString> excluding;
    // The "autoDeliverAfterMeeting" setting.
    bool includePending = true;
};

enum class SelfSend {
    no,
    // Never sent: goes by itself when the setting is on (counted down after
    // its stop, or by the resumption).
    first,
    // Its send failed: the resumption sends it again, setting or not.
    again,
};

// No for a meeting in capture, a recovered one never sent (it waits for the
// user's look), one in the trash, one that is not the signed-in account's,
// an excluded one, one being sent or delivered, and one with nothing to send
// (no raw text, no audio file).
SelfSend selfSend(const StoredMeeting& meeting, const Terms& terms);

// The meetings whose answer is not no, in input order.
QList<StoredMeetingPtr> meetingsToDeliver(const QList<StoredMeetingPtr>& meetings, const Terms& terms);

} // namespace DeliveryQueue

namespace MeetingOwnershipActions {

struct ClaimResult {
    QStringList claimedIDs;
    QStringList allClaimedIDs;
    int emailsBackfilled = 0;

    friend bool operator==(const ClaimResult&, const ClaimResult&) = default;
};

// The meetings of the other account do not carry the signed-in person's e-mail.
class NotSamePerson : public std::runtime_error {
public:
    NotSamePerson() : std::runtime_error("notSamePerson") {}
};

// Throws the store's error when the save fails; the claimed values stay in memory.
ClaimResult claimUnownedMeetings(MeetingStore& store, const QString& subject, const std::optional<QString>& email);
// Throws NotSamePerson before changing anything, or the store's error after
// writing every target's earlier owner back.
QStringList takeOverMeetings(const QString& otherSubject, MeetingStore& store, const QString& subject,
                             const std::optional<QString>& email);

} // namespace MeetingOwnershipActions

} // namespace talvo::library
