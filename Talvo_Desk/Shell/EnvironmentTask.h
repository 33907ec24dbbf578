#pragma once

// A piece of work the app started and may cancel (a probe of the backend, a
// countdown): copies refer to the same work, and two handles are equal only
// when they do.

#include "Support/Async/CancellationToken.h"
#include "Support/Async/WorkCompletion.h"

#include <memory>

namespace talvo::desk {

class EnvironmentTask {
public:
    EnvironmentTask() : state_(std::make_shared<State>()) {}

    CancellationToken token() const { return state_->cancel.token(); }
    void cancel() const { state_->cancel.cancel(); }
    bool isCancelled() const { return state_->cancel.isCancelled(); }
    const WorkCompletion& done() const { return state_->done; }

    friend bool operator==(const EnvironmentTask& a, const EnvironmentTask& b) { return a.state_ == b.state_; }

private:
    struct State {
        CancellationSource cancel;
        WorkCompletion done;
    };
    std::shared_ptr<State> state_;
};

} // namespace talvo::desk
