/*
 * Each setter compares, stores, then signals, so a slot that reads the property back sees the new
 * value.
 */
#include "Talvo_Desk/Common/LibraryNavigation.h"

namespace talvo::desk {

LibraryNavigation::LibraryNavigation(QObject* parent) : QObject(parent) {}

void LibraryNavigation::setSelectedMeetingID(const std::optional<QString>& id)
{
    if (id == selectedMeetingID_)
        return;
    selectedMeetingID_ = id;
    emit selectedMeetingIDChanged();
}

void LibraryNavigation::setSelectedMeetingIDText(const QString& id)
{
    // An empty text kept as it is would differ from nullopt and count as a selection.
    setSelectedMeetingID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void LibraryNavigation::setAccountPresented(bool presented)
{
    if (presented == isAccountPresented_)
        return;
    isAccountPresented_ = presented;
    emit isAccountPresentedChanged();
}

} // namespace talvo::desk

#include "moc_LibraryNavigation.cpp"
