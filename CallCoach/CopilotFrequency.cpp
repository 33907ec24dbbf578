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
    return QStringLiteral("everyTwoMinutes");
}

std::optional<CopilotFrequency> copilotFrequencyFromCaseName(const QString& name)
{
    for (auto f : {CopilotFrequency::everyPause, CopilotFrequency::everyTwoMinutes, CopilotFrequency::onRequestOnly})
        if (caseName(f) == name)
            return f;
    return std::nullopt;
}

} // namespace talvo::coach
