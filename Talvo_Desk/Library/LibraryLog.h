#pragma once

#include "Support/Log.h"

namespace talvo::desk {

// Everything the library window logs.
TALVO_LOG_CATEGORY(lcLibraryView, "LibraryView")

} // namespace talvo::desk
