#pragma once

// The long-running tasks of one recording and the streams they read, and
// the recording's progress as the session's parts read it: shared by the
// meeting session and its parts.

#include "Support/Async/AsyncStream.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Async/WorkCompletion.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace talvo::desk {

// Where the recording stands. The session writes both fields; a part only
// reads them, so that a late result of an older recording finds it is no
// longer the current one.
struct SessionProgress {
    const RecordingPhase& state;
    const QString& sessionID;

    bool isRecording() const { return state == RecordingPhase::recording; }
    bool isCurrent(const QString& id) const { return !id.isEmpty() && id == sessionID && isRecording(); }
};

// One long-running task of a recording: asked to stop through `cancel`,
// awaited through `done`.
struct SessionTaskSlot {
    CancellationSource cancel;
    WorkCompletion done;
};

// Asks the task to stop and forgets it.
inline void cancelSlot(std::optional<SessionTaskSlot>& slot)
{
    if (slot)
        slot->cancel.cancel();
    slot.reset();
}

// A stream whose reader can be called away: cancelling the token drops the
// stream, which wakes a waiting reader with the end. Reader and canceller
// are both on the main thread.
template <class T>
class SessionStreamReader {
public:
    SessionStreamReader(AsyncStream<T> stream, const CancellationToken& token)
        : holder_(std::make_shared<std::optional<AsyncStream<T>>>(std::move(stream)))
    {
        registration_ = token.onCancel([holder = holder_] { holder->reset(); });
    }

    QCoro::Task<std::optional<T>> next()
    {
        if (!holder_->has_value())
            co_return std::nullopt;
        auto waiting = (*holder_)->next();
        co_return co_await waiting;
    }

private:
    std::shared_ptr<std::optional<AsyncStream<T>>> holder_;
    CancellationRegistration registration_;
};

} // namespace talvo::desk
