/*
 * Reads the account texts and command states of the tray window from the environment at every call
 * and keeps no copy, so a getter is as fresh as the environment. The inherited refresh compares
 * the properties with the last look and signals a change, upon which a view reads them again.
 * Commands go straight on to the environment, except quitting, which checks its condition first.
 */
#include "Talvo_Desk/MenuBar/MenuBarAccountModel.h"

#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace talvo::desk {

namespace {

// The first character of a word, a surrogate pair kept whole.
QString menuBarFirstCharacter(const QString& word)
{
    if (word.isEmpty())
        return {};
    return word.left(word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1);
}

std::optional<QString> menuBarNonEmpty(const std::optional<QString>& value)
{
    return value && !value->isEmpty() ? value : std::nullopt;
}

} // namespace

MenuBarAccountModel::MenuBarAccountModel(MenuBarEnvironment& environment, QObject* parent)
    : MenuBarPartModel(environment, parent)
{
    // Done here, not in the base constructor, where the object does not yet act as this class.
    takeFirstLook();
}

bool MenuBarAccountModel::showsAccount() const { return environment_.signedInUser().has_value(); }

// Takes the first letters of at most two words: "Ada Maria Rossi" gives "AM", and without a name
// an e-mail starting "ada.rossi@" gives "AR". A name that is present but empty still wins over the
// e-mail and gives an empty result.
QString MenuBarAccountModel::initials(const auth::AuthUser& user)
{
    QString source = user.subject;
    if (user.name) {
        source = *user.name;
    } else if (user.email) {
        const QStringList pieces = user.email->split(u'@', Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            source = pieces.first();
    }
    static const QRegularExpression separators(QStringLiteral("[ ._-]"));
    const QStringList words = source.split(separators, Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        result += menuBarFirstCharacter(words.at(i));
    // A source made only of separators has no words: "--" falls back to "-".
    if (result.isEmpty())
        result = menuBarFirstCharacter(source);
    return result.toUpper();
}

QString MenuBarAccountModel::accountInitials() const
{
    const auto user = environment_.signedInUser();
    // A blank name leaves no letter: the avatar then shows the person symbol.
    return user ? initials(*user).trimmed() : QString();
}

QString MenuBarAccountModel::accountText() const
{
    const auto user = environment_.signedInUser();
    if (!user)
        return {};
    // An empty address or name counts as missing, so the next one is tried.
    return menuBarNonEmpty(user->email).value_or(menuBarNonEmpty(user->name).value_or(user->subject));
}

QString MenuBarAccountModel::accountHelp() const
{
    const auto user = environment_.signedInUser();
    if (!user)
        return {};
    return menuBarNonEmpty(user->name).value_or(menuBarNonEmpty(user->email).value_or(user->subject));
}

bool MenuBarAccountModel::showsSettings() const { return environment_.canOpenSettings(); }

bool MenuBarAccountModel::canQuit() const { return !environment_.isSavingBeforeQuit(); }

void MenuBarAccountModel::signOut() { environment_.signOut(); }

void MenuBarAccountModel::openLibrary() { environment_.openLibrary(std::nullopt); }

void MenuBarAccountModel::openAccount() { environment_.openAccount(); }

void MenuBarAccountModel::openSettings() { environment_.openSettings(); }

void MenuBarAccountModel::quit()
{
    // Asked again here because a view may act on an older value of canQuit.
    if (environment_.isSavingBeforeQuit())
        return;
    environment_.quit();
}

} // namespace talvo::desk

#include "moc_MenuBarAccountModel.cpp"
