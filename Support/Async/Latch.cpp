/*
 * Raises the flag before posting the waiters, so a second set() finds nothing to resume.
 */
#include "Support/Async/Latch.h"

#include "Support/Async/ThreadAnchor.h"

#include <utility>

namespace talvo {

void Latch::set()
{
    if (set_)
        return;
    set_ = true;
    for (auto handle : std::exchange(waiters_, {}))
        postResumption(threadAnchor(), handle);
}

} // namespace talvo
