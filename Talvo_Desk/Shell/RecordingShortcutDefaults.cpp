/*
 * Reads an optional setting as on, unless its trimmed text is NO in any letter case.
 */
#include "MeetingCapture/RecordingShortcutDefaults.h"

#include "Support/TextRules.h"

namespace talvo::capture {

bool RecordingShortcutDefaults::parse(const std::optional<QString>& value)
{
    if (!value)
        return true;
    return trimmedOfSpacesAndTabs(*value).toUpper() != QStringLiteral("NO");
}

} // namespace talvo::capture
