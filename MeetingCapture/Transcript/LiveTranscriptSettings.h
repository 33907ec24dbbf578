#pragma once

// The live transcript panel's preferences and the geometry rules that go with
// them: whether it opens at the start of a recording, where it sits, its text
// size, partial text, glass, fading and screen-sharing exclusion, kept under
// eight keys of the user's settings.

#include "Support/Coding/Enum.h"

#include <QRectF>
#include <QString>

#include <array>
#include <optional>

namespace talvo {
class SettingsStore;
}

namespace talvo::capture {

// Where the transcript goes relative to the notes.
enum class LiveTranscriptPlacement { automatic, side, below };

inline const EnumTable<LiveTranscriptPlacement>& enumTable(LiveTranscriptPlacement)
{
    static const auto table = EnumTable<LiveTranscriptPlacement>::strict({
        {LiveTranscriptPlacement::automatic, "automatic"},
        {LiveTranscriptPlacement::side, "side"},
        {LiveTranscriptPlacement::below, "below"},
    });
    return table;
}

// The placement resolved for the space available.
enum class LiveTranscriptLayout { side, bottom };

inline const EnumTable<LiveTranscriptLayout>& enumTable(LiveTranscriptLayout)
{
    static const auto table = EnumTable<LiveTranscriptLayout>::strict({
        {LiveTranscriptLayout::side, "side"},
        {LiveTranscriptLayout::bottom, "bottom"},
    });
    return table;
}

// Transparency of the panel glass.
enum class LiveGlassLevel { full, glass, clear };

inline const EnumTable<LiveGlassLevel>& enumTable(LiveGlassLevel)
{
    static const auto table = EnumTable<LiveGlassLevel>::strict({
        {LiveGlassLevel::full, "full"},
        {LiveGlassLevel::glass, "glass"},
        {LiveGlassLevel::clear, "clear"},
    });
    return table;
}

struct LiveTranscriptSettings {
    struct Key {
        static constexpr const char* openAtStart = "liveTranscript.openAtStart";
        static constexpr const char* placement = "liveTranscript.placement";
        static constexpr const char* textSize = "liveTranscript.textSize";
        static constexpr const char* showPartials = "liveTranscript.showPartials";
        static constexpr const char* glassLevel = "liveTranscript.glassLevel";
        static constexpr const char* lightweightCalls = "lightweightCalls";
        static constexpr const char* fadeOnHover = "liveTranscript.fadeOnHover";
        static constexpr const char* excludeFromScreenSharing = "liveTranscript.excludeFromScreenSharing";
        static constexpr std::array<const char*, 8> all{
            openAtStart, placement,        textSize,    showPartials,
            glassLevel,  lightweightCalls, fadeOnHover, excludeFromScreenSharing};
    };

    // The allowed text sizes, in points.
    static constexpr std::array<double, 3> textSizes{15, 17, 19};

    bool openAtStart = false;
    LiveTranscriptPlacement placement = LiveTranscriptPlacement::automatic;
    double textSize = 15;
    bool showPartials = true;
    LiveGlassLevel glassLevel = LiveGlassLevel::full;
    bool fadeOnHover = false;
    bool excludeFromScreenSharing = true;

    static LiveTranscriptSettings defaults() { return {}; }

    // Never fails: missing keys and values of the wrong type give the defaults,
    // text sizes are snapped. A stored "glass" or "clear" level only counts
    // while "lightweightCalls" is stored as false.
    static LiveTranscriptSettings load(const SettingsStore& store);
    // Writes all eight keys (the text size snapped).
    void store(SettingsStore& store) const;

    // The glass level seen as a switch: on exactly at `full`. Switching it off
    // turns `full` into `glass` and leaves the other levels alone.
    bool lightweightCalls() const { return glassLevel == LiveGlassLevel::full; }
    void setLightweightCalls(bool on);

    // The nearest allowed size; ties go to the smaller one, NaN gives 15.
    static double snappedTextSize(double size);
    // The allowed size `steps` places further, held at the ends of the list.
    static double steppedTextSize(double from, qint64 steps);

    friend bool operator==(const LiveTranscriptSettings&, const LiveTranscriptSettings&) = default;
};

// Geometry of the live transcript beside or below the notes. Frames are in
// screen coordinates; only the horizontal position, the width and the height
// are adjusted, so the direction of the vertical axis does not matter.
struct LiveTranscriptLayoutPolicy {
    // From this available width up, automatic placement puts the transcript
    // beside the notes; the notes keep at least this width meanwhile.
    static constexpr double sideLayoutMinimumWidth = 640;
    // Added to the notes panel when the transcript column opens beside it.
    static constexpr double transcriptColumnWidth = 440;
    // The widest default width of the panel with the column beside the notes.
    static constexpr double maximumSideWidth = 860;
    static constexpr double minimumWidth = 320;

    static LiveTranscriptLayout layout(LiveTranscriptPlacement placement, double availableWidth);
    static double sideWidth(double currentWidth);
    // The frame made to fit the visible frame: no wider or taller than it, moved inside it.
    static QRectF clamp(const QRectF& frame, const QRectF& visible);
    // A new width (at least the minimum, at most the visible width) and left
    // edge, kept inside the visible frame horizontally; vertical position and
    // height stay.
    static QRectF clampWidth(const QRectF& frame, std::optional<double> originX, double wantedWidth,
                             const QRectF& visible);
};

} // namespace talvo::capture
