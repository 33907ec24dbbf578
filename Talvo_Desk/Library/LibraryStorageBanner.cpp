/*
 * Works out the banner's state from the store each time it is asked and keeps no copy, so the text
 * and the header's shown and dismissable flags all follow from kind().
 */
#include "Talvo_Desk/Library/LibraryStorageBanner.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"

namespace talvo::desk {

LibraryStorageBanner::LibraryStorageBanner(library::MeetingStore& store, QObject* parent)
    : QObject(parent), store_(store)
{
    connect(&store_, &library::MeetingStore::persistFailuresChanged, this, &LibraryStorageBanner::changed);
}

LibraryStorageBanner::Kind LibraryStorageBanner::kind() const
{
    // The order ranks the states: a store waiting for the recovery choice reports that even when
    // it is also not persistent or has failed saves. Failed saves show only when neither of the
    // others holds.
    if (store_.outcome().kind == library::MeetingStoreOutcome::Kind::needsRecoveryChoice)
        return Kind::recoveryChoice;
    if (!store_.isPersistent())
        return Kind::inMemory;
    return store_.persistFailures().isEmpty() ? Kind::none : Kind::persistFailed;
}

QString LibraryStorageBanner::text() const
{
    switch (kind()) {
    case Kind::none:
        return {};
    case Kind::recoveryChoice:
        return talvo::text("mac.library.recovery.banner");
    case Kind::inMemory:
        return talvo::text("mac.library.inMemory.banner");
    case Kind::persistFailed:
        return talvo::text("mac.library.persistFailed.banner");
    }
    return {};
}

void LibraryStorageBanner::dismiss() { store_.clearPersistFailures(); }

} // namespace talvo::desk

#include "moc_LibraryStorageBanner.cpp"
