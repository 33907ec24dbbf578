#pragma once

// How the coach's enumerations read in the interface: a checklist topic's
// short and long name, an objection type's name and the reason the coach is
// unavailable. The strip, its pane, the finished-meeting panel, the meeting
// detail and the settings window all name these the same way. Texts follow
// the interface's language. Main thread (the text tables).

#include "CallCoach/Protocol/CoachEnums.h"
#include "CallCoach/Protocol/CoachErrors.h"

#include <QString>

namespace talvo::desk {

QString copilotKeyShortLabel(coach::CopilotKey key);
QString copilotKeyLabel(coach::CopilotKey key);
QString copilotObjectionTypeLabel(coach::CopilotObjectionType type);
QString copilotUnavailableMessage(coach::CopilotUnavailableReason reason);

} // namespace talvo::desk
