#pragma once

// When the assistant may open a thread with a first message of its own, how
// long it waits, and which answer tier a turn names: only one the user picked
// over the default.

#include "Models/Chat/ChatModelOptions.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace talvo::models {

namespace ChatThreadOpening {
// Never over text already present; otherwise only when neither blocker is set.
bool shouldOpen(const std::optional<QString>& text, bool blockerA, bool blockerB);
std::chrono::milliseconds delay(bool isShort);
} // namespace ChatThreadOpening

namespace ChatTierSelection {
// Absent unless there is a real choice (two tiers or more) and the selected
// tier is one of them other than the default.
std::optional<QString> tierIdToSend(const std::optional<QString>& selected, const QList<ChatTierOption>& tiers);
} // namespace ChatTierSelection

} // namespace talvo::models
