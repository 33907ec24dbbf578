/*
 * Forwards each read and the sign-in request straight to the environment and keeps no state of its
 * own, so an absent error reads as an empty string.
 */
#include "Talvo_Desk/MenuBar/MenuBarSignInModel.h"

#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

namespace talvo::desk {

MenuBarSignInModel::MenuBarSignInModel(MenuBarEnvironment& environment, QObject* parent)
    : MenuBarPartModel(environment, parent)
{
    takeFirstLook();
}

bool MenuBarSignInModel::isSignInBusy() const { return environment_.isSignInBusy(); }

QString MenuBarSignInModel::signInErrorText() const { return environment_.signInError().value_or(QString()); }

void MenuBarSignInModel::signIn() { environment_.signIn(); }

} // namespace talvo::desk

#include "moc_MenuBarSignInModel.cpp"
