#pragma once

#include "Support/Log.h"

namespace talvo::auth {

TALVO_LOG_CATEGORY(lcAuth, "auth")
TALVO_LOG_CATEGORY(lcKeychain, "keychain")

} // namespace talvo::auth
