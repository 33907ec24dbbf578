#pragma once

// How much and when the coach may speak during one meeting, and who holds the
// floor. Plain values, no clock: every test is given "now".

#include "Support/Date.h"

#include <QList>

#include <optional>

namespace talvo::coach {

struct CopilotPacing {
    int maxSuggestionsPerMeeting = 4;
    double minimumGap = 75;
    double startupSilence = 300;
    double counterpartFloorMargin = 2.5;

    // Negative counts and negative or NaN durations become 0.
    static CopilotPacing make(int maxSuggestionsPerMeeting, double minimumGap, double startupSilence,
                              double counterpartFloorMargin);
    static CopilotPacing defaultPacing() { return {}; }

    // The other party spoke clearly after the seller (by more than the
    // margin) and within the last margin seconds; both limits are strict.
    bool counterpartHoldsFloor(std::optional<Date> lastCounterpart, std::optional<Date> lastSeller, Date now) const;
    bool counterpartHoldsFloor(const QList<struct SpeechArrival>& arrivals, Date now) const;

    friend bool operator==(const CopilotPacing&, const CopilotPacing&) = default;
};

struct SpeechArrival {
    enum class Speaker { seller, counterpart };

    Speaker speaker = Speaker::seller;
    Date at;

    // The latest arrival of that speaker (of anyone without one); none for an empty selection.
    static std::optional<Date> latest(const QList<SpeechArrival>& arrivals, std::optional<Speaker> speaker);

    friend bool operator==(const SpeechArrival&, const SpeechArrival&) = default;
};

} // namespace talvo::coach
