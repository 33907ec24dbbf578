/*
 * Keeps one open flag per sheet; each setter ignores a repeated value, stores a new one, informs
 * the sheet's model where it has one, then signals. The flags are independent: opening one sheet
 * closes no other.
 */
#include "Talvo_Desk/Library/LibrarySheetsModel.h"

#include "Talvo_Desk/Library/OtherAccountsModel.h"
#include "Talvo_Desk/Library/TrashSheetModel.h"

namespace talvo::desk {

LibrarySheetsModel::LibrarySheetsModel(TrashSheetModel& trash, OtherAccountsModel& otherAccounts, QObject* parent)
    : QObject(parent), trash_(trash), otherAccounts_(otherAccounts)
{
}

void LibrarySheetsModel::setTrashShown(bool shown)
{
    if (shown == trashShown_)
        return;
    trashShown_ = shown;
    // Only on opening, and before the signal, so views told of it find the reset already called.
    if (shown)
        trash_.reset();
    emit trashShownChanged();
}

void LibrarySheetsModel::setOtherAccountsShown(bool shown)
{
    if (shown == otherAccountsShown_)
        return;
    otherAccountsShown_ = shown;
    // Told of closing as well as opening, unlike the trash.
    otherAccounts_.setActive(shown);
    emit otherAccountsShownChanged();
}

void LibrarySheetsModel::setPaletteShown(bool shown)
{
    if (shown == paletteShown_)
        return;
    paletteShown_ = shown;
    emit paletteShownChanged();
}

} // namespace talvo::desk

#include "moc_LibrarySheetsModel.cpp"
