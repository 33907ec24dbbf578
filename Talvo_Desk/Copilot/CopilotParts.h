#pragma once

// What the parts of the in-call coach share inside the Copilot folder: the
// log category, how a service call becomes an outcome, and the coordinator's
// change notification. Included only by the coordinator's own units.

#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include "Support/Coding/Enum.h"
#include "Support/Log.h"

#include <variant>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcCopilot, "Copilot")

namespace copilotparts {

inline const QString sellerLabel = QStringLiteral("Io");
inline const QString counterpartLabel = QStringLiteral("Interlocutore");

// A reason that concerns this run, account or deal: everything but a method
// not enabled and a server that could not be reached.
inline bool blocksRun(const coach::CopilotServiceError& error)
{
    return error.kind == coach::CopilotServiceError::Kind::unavailable
        && error.reason != coach::CopilotUnavailableReason::salesMethodNotEnabled
        && error.reason != coach::CopilotUnavailableReason::serverUnavailable;
}

inline bool isCancelled(const coach::CopilotServiceError& error)
{
    return error.kind == coach::CopilotServiceError::Kind::cancelled;
}

inline QString wire(auto value) { return QString::fromUtf8(wireText(value)); }

template <class T>
using Outcome = std::variant<T, coach::CopilotServiceError>;

// Runs a service call and turns its failure into the outcome.
template <class T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> call)
{
    try {
        co_return Outcome<T>(co_await std::move(call));
    } catch (const coach::CopilotServiceError& error) {
        co_return Outcome<T>(error);
    }
}

} // namespace copilotparts

template <class T>
void CopilotCoordinator::setObserved(T& field, T value, void (CopilotCoordinator::*changed)())
{
    if (field == value) {
        field = std::move(value);
        return;
    }
    field = std::move(value);
    Q_EMIT(this->*changed)();
}

} // namespace talvo::desk
