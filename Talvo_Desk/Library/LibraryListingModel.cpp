/*
 * Gives the sidebar's views the library's list state as bindable values and hands their clicks and
 * keys straight on to the library. Its own work is listState(), which boils several facts down to
 * one word, and refresh(), which signals one change for all notifying properties together. It
 * keeps no selection, count or rename of its own, so a getter's answer is as current as the
 * library's.
 */
#include "Talvo_Desk/Library/LibraryListingModel.h"

#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QLocale>

namespace talvo::desk {

LibraryListingModel::LibraryListingModel(LibraryViewModel& library, QObject* parent)
    : QObject(parent), library_(library)
{
}

LibraryMeetingList* LibraryListingModel::meetings() const { return library_.meetingList(); }

QString LibraryListingModel::listState() const
{
    // The order of the tests matters: a listed count of zero means "no meetings" only once the
    // sign-in is known and the first listing has come, so both are settled before "empty" can be
    // answered.
    if (library_.scope().signIn == SignIn::unknown)
        return QStringLiteral("skeleton");
    // The list's first rows may be made before the rest of the window's
    // first listing comes (LibraryViewModel::finishListing), in a list that
    // shows, as it lays out nothing hidden; no frame comes between.
    if (library_.isListingPending())
        return library_.meetingList()->count() > 0 ? QStringLiteral("list") : QStringLiteral("loading");
    const bool listsNothing = library_.listedCount() == 0;
    // A search that finds something still reads "list"; only zero rows with a search text become
    // "emptySearch".
    if (listsNothing && !library_.searchText().isEmpty())
        return QStringLiteral("emptySearch");
    return listsNothing ? QStringLiteral("empty") : QStringLiteral("list");
}

int LibraryListingModel::listedCount() const { return library_.listedCount(); }

QString LibraryListingModel::listedCountText() const { return QLocale().toString(listedCount()); }

bool LibraryListingModel::hasSelection() const { return library_.hasSelection(); }

int LibraryListingModel::keyboardRow() const { return library_.keyboardRow(); }

void LibraryListingModel::handleRowClick(const QString& id, int modifiers) { library_.handleRowClick(id, modifiers); }

void LibraryListingModel::moveSelection(int direction) { library_.moveSelection(direction); }

void LibraryListingModel::openKeyboardRow() { library_.openKeyboardRow(); }

bool LibraryListingModel::handleExitCommand() { return library_.handleExitCommand(); }

void LibraryListingModel::trashSelection() { library_.trashSelection(); }

void LibraryListingModel::goHome() { library_.goHome(); }

void LibraryListingModel::beginRename(const QString& id) { library_.beginRename(id); }

// Both arguments are strings, so swapping them would still compile: the draft comes first, then
// the id.
void LibraryListingModel::commitRename(const QString& draft, const QString& id) { library_.commitRename(draft, id); }

void LibraryListingModel::cancelRename() { library_.cancelRename(); }

void LibraryListingModel::renameSelection() { library_.renameSelection(); }

void LibraryListingModel::refresh(bool quietly)
{
    if (library_.viewReadsDifferently(shown_, *this, quietly))
        emit changed();
}

} // namespace talvo::desk

#include "moc_LibraryListingModel.cpp"
