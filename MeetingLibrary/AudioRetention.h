#pragma once

// How long the audio of a delivered meeting stays on this machine: the
// user's choice, which only the manual pruning applies. Plain values, any thread.

#include <QtGlobal>

#include <optional>

namespace talvo::library {

// Days; `keepForever` never prunes ("forever" is taken by a Qt macro).
enum class AudioRetention { keepForever = 0, oneWeek = 7, oneMonth = 30, threeMonths = 90 };

namespace AudioRetentions {
// Exactly 0, 7, 30 or 90.
std::optional<AudioRetention> fromRawValue(qint64 days);
// The stored setting: absent or any unknown number reads as three months.
AudioRetention fromSetting(const std::optional<qint64>& days);
// Seconds; nothing for `keepForever`.
std::optional<double> period(AudioRetention retention);
} // namespace AudioRetentions

} // namespace talvo::library
