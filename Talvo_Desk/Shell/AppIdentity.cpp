/*
 * Sets the desktop entry's name and the window icon from the single constant appDesktopName, with
 * a built-in image when the icon theme has none.
 */
#include "Talvo_Desk/Shell/AppIdentity.h"

#include <QGuiApplication>

namespace talvo::desk {

QIcon appIcon()
{
    return QIcon::fromTheme(QString::fromLatin1(appDesktopName),
                            QIcon(QStringLiteral(":/qt/qml/TalvoDesk/resources/talvo-desk.svg")));
}

void setAppIdentity()
{
    QGuiApplication::setDesktopFileName(QString::fromLatin1(appDesktopName));
    QGuiApplication::setWindowIcon(appIcon());
}

} // namespace talvo::desk
