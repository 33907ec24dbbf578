#pragma once

// The signed-in account as the library's meetings see it: its subject and
// e-mail, the groups of meetings other accounts recorded on this machine,
// and the owner's e-mail stamped on a meeting the account recorded. Main
// thread only.

#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MeetingOwnership {
public:
    MeetingOwnership(const auth::DesktopAuthStore& auth, library::MeetingStore& store);

    // The signed-in subject, when signed in with a non-empty one.
    std::optional<QString> currentOwnerSubject() const;
    // The signed-in account's e-mail, when signed in.
    std::optional<QString> currentEmail() const;
    // That e-mail only when the identity provider verified it: the only one
    // that may say two accounts are the same person, or stamp an owner.
    std::optional<QString> verifiedEmail() const;

    QList<library::ForeignAccount> otherAccountGroups(const QList<library::StoredMeetingPtr>& meetings) const;
    // The address that may name the owner of a meeting of that subject: the
    // signed-in account's, once the identity provider has verified it, and
    // only for a meeting of that account.
    std::optional<QString> ownerEmailFor(const std::optional<QString>& ownerSubject) const;

private:
    const auth::DesktopAuthStore& auth_;
    library::MeetingStore& store_;
};

} // namespace talvo::desk
