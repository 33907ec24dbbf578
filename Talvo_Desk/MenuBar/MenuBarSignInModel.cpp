#include "Talvo_Desk/MenuBar/MenuBarSignInModel.h"

#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

namespace talvo::desk {

MenuBarSignInModel::MenuBarSignInModel(MenuBarEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
    shown_.update(*this);
}

void MenuBarSignInModel::refresh()
{
    if (shown_.update(*this))
        Q_EMIT changed();
}

bool MenuBarSignInModel::isSignInBusy() const { return environment_.isSignInBusy(); }

QString MenuBarSignInModel::signInErrorText() const { return environment_.signInError().value_or(QString()); }

void MenuBarSignInModel::signIn() { environment_.signIn(); }

} // namespace talvo::desk
