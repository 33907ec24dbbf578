/*
 * Snaps and steps text sizes along the fixed ascending list, and reads or changes the glass that
 * two stored preferences decide together. The lightweight switch functions go through glassLevel
 * and chooseGlassLevel, so the rule that joins the two preferences stands in one place.
 */
#include "Talvo_Desk/Common/LiveTranscriptLook.h"

#include <algorithm>
#include <cmath>

namespace talvo::desk::LiveTranscriptLook {

double snappedTextSize(double size)
{
    double chosen = textSizes[0];
    for (std::size_t i = 1; i < textSizes.size(); ++i) {
        // A NaN distance is never strictly closer.
        if (std::abs(textSizes[i] - size) < std::abs(chosen - size))
            chosen = textSizes[i];
    }
    return chosen;
}

double steppedTextSize(double from, qint64 steps)
{
    // Snapping first makes the value an exact element of the list, so the find below hits: 16 ties
    // and snaps to 15, and one step from there gives 17.
    const double snapped = snappedTextSize(from);
    const auto found = std::find(textSizes.begin(), textSizes.end(), snapped);
    const qint64 place = found - textSizes.begin();
    const qint64 last = static_cast<qint64>(textSizes.size()) - 1;
    // Clamp before adding so that a huge step count cannot overflow.
    const qint64 moved = steps > last ? last : steps < -last ? -last : steps;
    return textSizes[static_cast<std::size_t>(std::clamp<qint64>(place + moved, 0, last))];
}

GlassLevel glassLevel(const LiveTranscriptPreferences& preferences)
{
    return preferences.lightweightCalls() ? LiveTranscriptPreferences::Full : preferences.chosenGlassLevel();
}

void chooseGlassLevel(LiveTranscriptPreferences& preferences, GlassLevel level)
{
    // The comparison is with the glass shown, not the stored choice: while the switch is on,
    // choosing full stops here and the stored choice survives.
    if (level < LiveTranscriptPreferences::Full || level > LiveTranscriptPreferences::Clear
        || level == glassLevel(preferences))
        return;
    // The choice first: the switch's signal then finds the glass it shows.
    preferences.setChosenGlassLevel(level);
    preferences.setLightweightCalls(level == LiveTranscriptPreferences::Full);
}

bool lightweightCalls(const LiveTranscriptPreferences& preferences)
{
    return glassLevel(preferences) == LiveTranscriptPreferences::Full;
}

void setLightweightCalls(LiveTranscriptPreferences& preferences, bool on)
{
    if (on)
        chooseGlassLevel(preferences, LiveTranscriptPreferences::Full);
    else if (glassLevel(preferences) == LiveTranscriptPreferences::Full)
        chooseGlassLevel(preferences, LiveTranscriptPreferences::Glass);
}

} // namespace talvo::desk::LiveTranscriptLook
