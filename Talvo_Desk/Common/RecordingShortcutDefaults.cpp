/*
 * Reads the hot-key default loosely: " no" turns it off, while "false" and "0" leave it on.
 */
#include "Talvo_Desk/Common/RecordingShortcutDefaults.h"

#include "Support/TextRules.h"

namespace talvo::desk {

bool RecordingShortcutDefaults::parse(const std::optional<QString>& value)
{
    if (!value)
        return true;
    return trimmedOfSpacesAndTabs(*value).toUpper() != QStringLiteral("NO");
}

} // namespace talvo::desk
