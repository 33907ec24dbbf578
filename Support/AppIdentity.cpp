/*
 * Resolves the per-user data location that applications share, with no application-specific folder
 * appended.
 */
#include "Support/AppIdentity.h"

#include <QStandardPaths>

namespace talvo {

QString applicationSupportDirectory() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

} // namespace talvo
