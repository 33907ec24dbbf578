#pragma once

// The log category of the tray window.

#include "Support/Log.h"

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcMenuBar, "MenuBar")

} // namespace talvo::desk
