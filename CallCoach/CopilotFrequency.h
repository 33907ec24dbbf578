#pragma once

#include <QString>

#include <optional>

namespace talvo::coach {

// How often the copilot asks the service during a call; stored by case name.
enum class CopilotFrequency { everyPause, everyTwoMinutes, onRequestOnly };

QString caseName(CopilotFrequency frequency);
std::optional<CopilotFrequency> copilotFrequencyFromCaseName(const QString& name);

} // namespace talvo::coach
