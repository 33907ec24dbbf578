/*
 * Fixed lookups that turn a copilot frequency into its stored name and its automatic limits, and a
 * stored name back into a frequency.
 */
#include "CallCoach/CopilotFrequency.h"

namespace talvo::coach {

QString caseName(CopilotFrequency frequency)
{
    switch (frequency) {
    case CopilotFrequency::everyPause:
        return QStringLiteral("everyPause");
    case CopilotFrequency::everyTwoMinutes:
        return QStringLiteral("everyTwoMinutes");
    case CopilotFrequency::onRequestOnly:
        return QStringLiteral("onRequestOnly");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("everyTwoMinutes");
}

std::optional<CopilotFrequency> copilotFrequencyFromCaseName(const QString& name)
{
    // Names are compared exactly, including case, against caseName(), so both directions share one
    // spelling. A new enumerator must join this list, or its stored name reads back as nothing.
    for (auto f : {CopilotFrequency::everyPause, CopilotFrequency::everyTwoMinutes, CopilotFrequency::onRequestOnly})
        if (caseName(f) == name)
            return f;
    return std::nullopt;
}

std::optional<double> minimumInterval(CopilotFrequency frequency)
{
    switch (frequency) {
    case CopilotFrequency::everyPause:
        return 15.0;
    case CopilotFrequency::everyTwoMinutes:
        return 30.0;
    case CopilotFrequency::onRequestOnly:
        // Leaves the switch for the empty result, which is distinct from an interval of zero.
        break;
    }
    return std::nullopt;
}

std::optional<int> defaultMinNewCharacters(CopilotFrequency frequency)
{
    switch (frequency) {
    case CopilotFrequency::everyPause:
        return 40;
    case CopilotFrequency::everyTwoMinutes:
        return 80;
    case CopilotFrequency::onRequestOnly:
        break;
    }
    return std::nullopt;
}

} // namespace talvo::coach
