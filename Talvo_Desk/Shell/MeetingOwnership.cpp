/*
 * Reads the auth store's state at each call, so a sign-in or sign-out counts at once, and gives
 * nothing about the account unless a user is signed in. Grouping and owner naming build on these
 * reads and leave the matching rules to OwnershipPolicy.
 */
#include "Talvo_Desk/Shell/MeetingOwnership.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"

namespace talvo::desk {

MeetingOwnership::MeetingOwnership(const auth::DesktopAuthStore& auth, library::MeetingStore& store)
    : auth_(auth), store_(store)
{
}

std::optional<QString> MeetingOwnership::currentOwnerSubject() const
{
    const auth::AuthState& state = auth_.state();
    if (!state.isSignedIn() || !state.user || state.user->subject.isEmpty())
        return std::nullopt;
    return state.user->subject;
}

std::optional<QString> MeetingOwnership::currentEmail() const
{
    const auth::AuthState& state = auth_.state();
    if (!state.isSignedIn() || !state.user)
        return std::nullopt;
    return state.user->email;
}

std::optional<QString> MeetingOwnership::verifiedEmail() const
{
    const auth::AuthState& state = auth_.state();
    // An unverified address gives nothing here, while currentEmail() still returns it.
    if (!state.isSignedIn() || !state.user || !state.user->emailVerified)
        return std::nullopt;
    return state.user->email;
}

QList<library::ForeignAccount>
MeetingOwnership::otherAccountGroups(const QList<library::StoredMeetingPtr>& meetings) const
{
    QList<library::OwnedMeetingFacts> facts;
    facts.reserve(meetings.size());
    for (const auto& meeting : meetings)
        facts.append(library::OwnedMeetingFacts::of(*meeting));
    // When signed out, both account values are empty and the policy gets the meetings' facts
    // alone.
    return library::OwnershipPolicy::foreignAccounts(facts, currentOwnerSubject(), verifiedEmail());
}

std::optional<QString> MeetingOwnership::ownerEmailFor(const std::optional<QString>& ownerSubject) const
{
    // An empty current subject never equals a filled one, so being signed out ends here too. A
    // meeting of subject A while B is signed in gets no address.
    if (!ownerSubject || ownerSubject->isEmpty() || ownerSubject != currentOwnerSubject())
        return std::nullopt;
    // Only an address the identity provider vouches for may name the owner.
    return library::OwnershipPolicy::normalizedEmail(verifiedEmail());
}

} // namespace talvo::desk
