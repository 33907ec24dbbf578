/*
 * Makes the three home models once, in the constructor, each with this object as parent so that Qt
 * deletes them with it; the pointers then stay the same, as their CONSTANT properties need.
 */
#include "Talvo_Desk/Library/LibraryHome.h"

#include "Talvo_Desk/Home/AccountMenuModel.h"
#include "Talvo_Desk/Library/LibraryStagesModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Library/WelcomePanelModel.h"

namespace talvo::desk {

LibraryHome::LibraryHome(HomeEnvironment& environment, LibraryViewModel& library, const Clock& clock, QLocale locale,
                         QObject* parent)
    : QObject(parent)
    , stages_(new LibraryStagesModel(environment, library, this))
    , welcome_(new WelcomePanelModel(environment, library, clock, std::move(locale), this))
    , account_(new AccountMenuModel(environment, *library.navigation(), this))
{
}

} // namespace talvo::desk

#include "moc_LibraryHome.cpp"
