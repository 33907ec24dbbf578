#pragma once

// The log categories of the tray window and the update check.

#include "Support/Log.h"

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcUpdateChecker, "UpdateChecker")
TALVO_LOG_CATEGORY(lcMenuBar, "MenuBar")

} // namespace talvo::desk
