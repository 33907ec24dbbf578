#pragma once

// The live transcript's preferences as its views show them: the text sizes
// there are, and the glass, which two stored preferences decide together
// (the one chosen, and the lightweight switch that keeps the panel opaque).
// Main thread only, as the preferences.

#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"

#include <QtGlobal>

#include <array>

namespace talvo::desk::LiveTranscriptLook {

// The text sizes there are, in points.
inline constexpr std::array<double, 3> textSizes{15, 17, 19};

// The nearest of the sizes; ties go to the smaller one, NaN gives 15.
double snappedTextSize(double size);
// The size `steps` places further, held at the ends of the list.
double steppedTextSize(double from, qint64 steps);

using GlassLevel = LiveTranscriptPreferences::GlassLevel;

// The signals of the two preferences the glass is read from: whoever shows
// the glass follows both.
inline constexpr std::array<void (LiveTranscriptPreferences::*)(), 2> glassSignals{
    &LiveTranscriptPreferences::chosenGlassLevelChanged, &LiveTranscriptPreferences::lightweightCallsChanged};

// Full while the lightweight switch is not stored off; the chosen glass otherwise.
GlassLevel glassLevel(const LiveTranscriptPreferences& preferences);
// The glass the panel is to show: full turns the lightweight switch on, any
// other turns it off and is kept as the choice. The glass shown already
// changes nothing.
void chooseGlassLevel(LiveTranscriptPreferences& preferences, GlassLevel level);
// The lightweight switch as the settings window shows it: on exactly at full
// glass. Switching it off turns full into glass and leaves the other levels
// alone.
bool lightweightCalls(const LiveTranscriptPreferences& preferences);
void setLightweightCalls(LiveTranscriptPreferences& preferences, bool on);

} // namespace talvo::desk::LiveTranscriptLook
