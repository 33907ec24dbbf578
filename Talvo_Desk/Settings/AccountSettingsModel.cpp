/*
 * Turns the environment's sign-in state into the texts and flags of the account tab. Nothing is
 * cached: each getter asks the environment again, and its accountChanged signal is passed on as
 * changed() so that the view reads the values anew.
 */
#include "Talvo_Desk/Settings/AccountSettingsModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

namespace talvo::desk {

AccountSettingsModel::AccountSettingsModel(SettingsEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
    connect(&environment_, &SettingsEnvironment::accountChanged, this, &AccountSettingsModel::changed);
}

bool AccountSettingsModel::signedIn() const { return environment_.signedInUser().has_value(); }

QString AccountSettingsModel::userText() const
{
    // One reading serves the tests and the result. An empty name or e-mail counts as absent, so
    // the subject is shown when neither holds text.
    const auto user = environment_.signedInUser();
    if (!user)
        return {};
    if (user->name && !user->name->isEmpty())
        return *user->name;
    if (user->email && !user->email->isEmpty())
        return *user->email;
    return user->subject;
}

QString AccountSettingsModel::email() const
{
    const auto user = environment_.signedInUser();
    return user && user->email ? *user->email : QString();
}

bool AccountSettingsModel::canSignIn() const { return !environment_.signInUnavailableReason().has_value(); }

QString AccountSettingsModel::signedOutNote() const
{
    return canSignIn() ? text("mac.settings.signedOutNote")
                       : signInUnavailableNote(environment_.signInUnavailableReason());
}

void AccountSettingsModel::signIn()
{
    // Checked again here, so a call made where signing in is unavailable does nothing.
    if (canSignIn())
        environment_.signIn();
}

void AccountSettingsModel::signOut() { environment_.signOut(); }

} // namespace talvo::desk

#include "moc_AccountSettingsModel.cpp"
