/*
 * Logging categories that networking code shares by including this header.
 */
#pragma once

#include "Support/Log.h"

namespace talvo::net {

TALVO_LOG_CATEGORY(lcAPIClient, "APIClient")
TALVO_LOG_CATEGORY(lcResilientDecode, "ResilientDecode")

} // namespace talvo::net
