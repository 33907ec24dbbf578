#pragma once

// Where the meeting session stands: the session's own state, and what every
// window, panel and the coach read of it, so that none converts it.

#include <QtGlobal>

namespace talvo::desk {

enum class RecordingPhase : quint8 { idle, starting, recording, finishing };

} // namespace talvo::desk
