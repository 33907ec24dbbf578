#pragma once

#include <QString>

#include <optional>

namespace talvo::coach {

// How often the copilot asks the service during a call; stored by case name.
enum class CopilotFrequency { everyPause, everyTwoMinutes, onRequestOnly };

QString caseName(CopilotFrequency frequency);
std::optional<CopilotFrequency> copilotFrequencyFromCaseName(const QString& name);

// The shortest time between two automatic analyses: 15 s, 30 s (the name
// says two minutes; the pause after an evaluated analysis spaces them
// further), none when nothing is automatic.
std::optional<double> minimumInterval(CopilotFrequency frequency);
// New transcript characters an automatic analysis needs by default: 40, 80, none.
std::optional<int> defaultMinNewCharacters(CopilotFrequency frequency);

} // namespace talvo::coach
