#pragma once

// The log categories of the application shell.

#include "Support/Log.h"

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcAppLifecycle, "AppLifecycle")
TALVO_LOG_CATEGORY(lcBackend, "Backend")
TALVO_LOG_CATEGORY(lcTrash, "Trash")
TALVO_LOG_CATEGORY(lcLegacyAppCleanup, "LegacyAppCleanup")
TALVO_LOG_CATEGORY(lcLocalTranscription, "LocalTranscription")
TALVO_LOG_CATEGORY(lcLaunchRecovery, "LaunchRecovery")

} // namespace talvo::desk
