/*
 * Cleans up pacing values and decides from arrival times whether the other party holds the floor:
 * the list form picks each side's newest arrival, the two-date form compares them with the margin.
 */
#include "CallCoach/State/CopilotPacing.h"

#include <cmath>

namespace talvo::coach {

namespace {
// NaN needs its own test, since NaN < 0 is false.
double nonNegativeSeconds(double seconds) { return std::isnan(seconds) || seconds < 0 ? 0 : seconds; }
} // namespace

CopilotPacing CopilotPacing::make(int maxSuggestionsPerMeeting, double minimumGap, double startupSilence,
                                  double counterpartFloorMargin)
{
    return {maxSuggestionsPerMeeting < 0 ? 0 : maxSuggestionsPerMeeting, nonNegativeSeconds(minimumGap),
            nonNegativeSeconds(startupSilence), nonNegativeSeconds(counterpartFloorMargin)};
}

bool CopilotPacing::counterpartHoldsFloor(std::optional<Date> lastCounterpart, std::optional<Date> lastSeller,
                                          Date now) const
{
    if (!lastCounterpart)
        return false;
    // With a margin of 2.5 and the seller at 10, a counterpart at 12.5 does not hold the floor;
    // one at 13 holds it until just before 15.5.
    if (lastSeller && !(*lastCounterpart > lastSeller->addingSeconds(counterpartFloorMargin)))
        return false;
    return now < lastCounterpart->addingSeconds(counterpartFloorMargin);
}

bool CopilotPacing::counterpartHoldsFloor(const QList<SpeechArrival>& arrivals, Date now) const
{
    return counterpartHoldsFloor(SpeechArrival::latest(arrivals, SpeechArrival::Speaker::counterpart),
                                 SpeechArrival::latest(arrivals, SpeechArrival::Speaker::seller), now);
}

std::optional<Date> SpeechArrival::latest(const QList<SpeechArrival>& arrivals, std::optional<Speaker> speaker)
{
    std::optional<Date> result;
    for (const auto& arrival : arrivals) {
        if (speaker && arrival.speaker != *speaker)
            continue;
        // Compares every entry, so the list need not be sorted.
        if (!result || arrival.at > *result)
            result = arrival.at;
    }
    return result;
}

} // namespace talvo::coach
