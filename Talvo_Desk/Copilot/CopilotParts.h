#pragma once

// What the parts of the in-call coach share inside the Copilot folder: the
// log category, how a service call becomes an outcome, and how a part's task
// slot announces that a task started or ended. Included only by the
// coordinator's and its parts' own units.

#include "Talvo_Desk/Copilot/CopilotSession.h"

#include "CallCoach/Service/CopilotService.h"

#include "Support/Coding/Enum.h"
#include "Support/Log.h"
#include "Support/Observed.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>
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

// A task slot notifies `changed` when a task starts or ends.
template <class Object>
void setTask(Object& object, std::optional<TaskHandle>& field, std::optional<TaskHandle> value,
             void (Object::*changed)())
{
    setObserved(object, field, std::move(value), changed);
}

template <class Object>
void cancelTask(Object& object, std::optional<TaskHandle>& field, void (Object::*changed)())
{
    if (field)
        field->cancel();
    setTask(object, field, std::nullopt, changed);
}

} // namespace copilotparts

} // namespace talvo::desk
