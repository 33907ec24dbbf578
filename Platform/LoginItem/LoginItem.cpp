/*
 * Turns the service's exceptions into a logged message and a plain true or false for the caller,
 * whether they come from the status check or the change itself.
 */
#include "Platform/LoginItem/LoginItem.h"

#include "Support/Log.h"

namespace talvo::platform {

namespace {
TALVO_LOG_CATEGORY(lcLoginItem, "LoginItem")
}

bool LoginItem::setEnabled(bool enabled)
{
    try {
        if (enabled) {
            if (service_.status() == LoginItemStatus::enabled)
                return true;
            service_.registerApp();
        } else {
            service_.unregisterApp();
        }
        return true;
    } catch (const std::exception& error) {
        // LoginItemError stores its text through toStdString(), hence the reading as UTF-8.
        qCCritical(lcLoginItem).noquote()
            << QStringLiteral("Login item non aggiornato: %1").arg(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace talvo::platform
