#pragma once

#include <QString>

#include <optional>

namespace talvo::desk {

// Whether the two global hot keys are on by default, from the build configuration.
struct RecordingShortcutDefaults {
    static constexpr const char* key = "GLOBAL_HOTKEYS_DEFAULT";

    // Absent means on. A text is trimmed of spaces and tabs (not line breaks) and
    // upper-cased: "NO" means off, anything else (the empty text too) means on.
    static bool parse(const std::optional<QString>& value);
};

} // namespace talvo::desk
