#pragma once

#include <chrono>
#include <optional>

namespace talvo::quit {

// How a protected quit ended. Its owner clears the gate when the protected quit
// begins; the save finishing and the safety limit running out both try to
// resolve it, and only the first one counts.
struct TerminationGate {
    using Duration = std::chrono::nanoseconds;

    enum class Outcome {
        saved,              // the stop-and-save finished
        safetyLimitReached, // the limit ran out first
    };

    static constexpr Duration safetyLimit = std::chrono::seconds(20);

    std::optional<Outcome> outcome;

    // Exactly the limit counts as reached.
    static constexpr bool hasReachedSafetyLimit(Duration elapsed) { return elapsed >= safetyLimit; }

    // What is left of the limit, never negative.
    static constexpr Duration remaining(Duration elapsed)
    {
        if (elapsed >= safetyLimit)
            return Duration::zero();
        // A negative elapsed time far enough in the past would overflow the subtraction.
        if (elapsed < safetyLimit - Duration::max())
            return Duration::max();
        return safetyLimit - elapsed;
    }

    // Stores the outcome and reports true on the first resolution; a later one
    // leaves the first outcome in place and reports false.
    constexpr bool resolve(Outcome resolved)
    {
        if (outcome)
            return false;
        outcome = resolved;
        return true;
    }

    friend constexpr bool operator==(const TerminationGate&, const TerminationGate&) = default;
};

} // namespace talvo::quit
