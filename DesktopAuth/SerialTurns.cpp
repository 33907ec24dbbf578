#include "DesktopAuth/SerialTurns.h"

#include "Support/Async/ThreadAnchor.h"

namespace talvo::auth {

void SerialTurns::release()
{
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The turn passes straight to the next in line: nobody arriving before
    // it resumes may slip in.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    postResumption(threadAnchor(), next);
}

} // namespace talvo::auth
