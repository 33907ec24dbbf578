/*
 * Presents the sign-in state of the home environment and the popover flag of the library
 * navigation as properties for QML. It keeps no copy of either: getters ask the two objects on
 * each read, and their signals are passed on as changed and presentedChanged. The static text
 * helpers work on a given user, while the members of the same name apply them to the current one.
 */
#include "Talvo_Desk/Home/AccountMenuModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Home/HomeEnvironment.h"

#include <QRegularExpression>

namespace talvo::desk {

AccountMenuModel::AccountMenuModel(HomeEnvironment& environment, LibraryNavigation& navigation, QObject* parent)
    : QObject(parent), environment_(environment), navigation_(navigation)
{
    // State, busy flag and the account texts share this one signal, so a binding to any of them is
    // refreshed only when the environment emits signInChanged.
    connect(&environment_, &HomeEnvironment::signInChanged, this, &AccountMenuModel::changed);
    connect(&navigation_, &LibraryNavigation::isAccountPresentedChanged, this, &AccountMenuModel::presentedChanged);
}

QString AccountMenuModel::displayName(const auth::AuthUser& user)
{
    if (user.name)
        return *user.name;
    if (user.email)
        return *user.email;
    return user.subject;
}

QString AccountMenuModel::emailLine(const auth::AuthUser& user)
{
    // Without a name, displayName already falls back to the e-mail or the subject, so a second
    // line would add nothing.
    if (!user.name || !user.email || *user.email == *user.name)
        return {};
    return *user.email;
}

QString AccountMenuModel::initials(const auth::AuthUser& user)
{
    // Unlike displayName, a name of blanks alone does not count here, since it would yield no
    // letters.
    QString source = user.name.value_or(QString()).trimmed();
    if (source.isEmpty())
        source = user.email.value_or(user.subject);
    // For "mia.berg@host" the head is "mia.berg", its words are "mia" and "berg", and the result
    // is "MB". A source of "@" alone leaves no pieces, is used whole, yields no words and ends as
    // "?".
    const QStringList atPieces = source.split(QLatin1Char('@'), Qt::SkipEmptyParts);
    const QString head = atPieces.isEmpty() ? source : atPieces.first();
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList words = head.split(separators, Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        result += words.at(i).left(1).toUpper();
    return result.isEmpty() ? QStringLiteral("?") : result;
}

std::optional<auth::AuthUser> AccountMenuModel::user() const
{
    // The environment's user is consulted only in the signedIn state, so one still held in another
    // state is not shown.
    if (environment_.signInState() != SignIn::signedIn)
        return std::nullopt;
    return environment_.signedInUser();
}

QString AccountMenuModel::state() const
{
    switch (environment_.signInState()) {
    case SignIn::unknown:
        return QStringLiteral("unknown");
    case SignIn::signedOut:
        return QStringLiteral("signedOut");
    case SignIn::signedIn:
        break;
    }
    // Signed in without a user reads as signed out: there is nobody to show.
    return user() ? QStringLiteral("signedIn") : QStringLiteral("signedOut");
}

bool AccountMenuModel::isBusy() const { return environment_.isSignInBusy(); }

bool AccountMenuModel::canSignIn() const { return !environment_.signInUnavailableReason().has_value(); }

QString AccountMenuModel::signedOutSubtitle() const
{
    // The stage beside it says why; the footer says what is left.
    return canSignIn() ? text("mac.nav.signedOut.subtitle") : text("auth.unavailable.localOnly");
}

QString AccountMenuModel::displayName() const
{
    const auto current = user();
    return current ? displayName(*current) : QString();
}

QString AccountMenuModel::emailLine() const
{
    const auto current = user();
    return current ? emailLine(*current) : QString();
}

QString AccountMenuModel::initials() const
{
    const auto current = user();
    return current ? initials(*current) : QStringLiteral("?");
}

bool AccountMenuModel::isAccountPresented() const { return navigation_.isAccountPresented(); }

void AccountMenuModel::setAccountPresented(bool presented) { navigation_.setAccountPresented(presented); }

void AccountMenuModel::openSettings() { environment_.openSettings(); }

void AccountMenuModel::signIn()
{
    // A second click while a sign-in runs starts nothing.
    if (!isBusy() && canSignIn())
        environment_.signIn();
}

void AccountMenuModel::popoverSignIn()
{
    // The popover closes even when signIn then declines because it is busy or unavailable.
    setAccountPresented(false);
    signIn();
}

void AccountMenuModel::popoverOpenSettings()
{
    setAccountPresented(false);
    environment_.openSettings();
}

void AccountMenuModel::popoverReviewOnboarding()
{
    setAccountPresented(false);
    environment_.openOnboarding();
}

void AccountMenuModel::popoverSignOut()
{
    setAccountPresented(false);
    environment_.signOut();
}

} // namespace talvo::desk

#include "moc_AccountMenuModel.cpp"
