/*
 * Reads the release held by the environment's update checker and refreshes whenever that checker
 * signals a change. The link passes the same test when it is shown and when it is opened.
 */
#include "Talvo_Desk/MenuBar/MenuBarUpdateModel.h"

#include "Networking/ServerAddress.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QUrl>

namespace talvo::desk {

MenuBarUpdateModel::MenuBarUpdateModel(MenuBarEnvironment& environment, QObject* parent)
    : MenuBarPartModel(environment, parent)
{
    connect(&environment_.updates(), &UpdateChecker::availableChanged, this, &MenuBarUpdateModel::refresh);
    takeFirstLook();
}

bool MenuBarUpdateModel::showsUpdate() const { return environment_.updates().available().has_value(); }

QString MenuBarUpdateModel::updateTitle() const
{
    const auto& release = environment_.updates().available();
    return release ? text("mac.update.available %@", release->version) : QString();
}

QString MenuBarUpdateModel::updateNotes() const
{
    const auto& release = environment_.updates().available();
    return release ? release->notes.value_or(QString()) : QString();
}

bool MenuBarUpdateModel::showsUpdateLink() const
{
    const auto& release = environment_.updates().available();
    // Trimming serves only the blank test; the address is parsed untrimmed, in strict mode, which
    // rejects malformed text instead of repairing it.
    if (!release || release->url.trimmed().isEmpty())
        return false;
    const QUrl address(release->url, QUrl::StrictMode);
    return address.isValid() && net::isAcceptableServerAddress(address);
}

void MenuBarUpdateModel::openUpdateLink()
{
    // QML can invoke this whatever the window shows, so the test is repeated; passing it also
    // guarantees a release to dereference below.
    if (!showsUpdateLink())
        return;
    environment_.openAddress(QUrl(environment_.updates().available()->url, QUrl::StrictMode));
}

} // namespace talvo::desk

#include "moc_MenuBarUpdateModel.cpp"
