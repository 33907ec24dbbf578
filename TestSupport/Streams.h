#pragma once

#include "Support/Async/AsyncStream.h"

#include <vector>

namespace talvo::testing {

// What a stream holds right now, without waiting and without running the
// event loop: the test sees exactly what was delivered so far.
template <class T>
std::vector<T> available(AsyncStream<T>& stream)
{
    std::vector<T> out;
    for (;;) {
        auto next = stream.next();
        if (!next.await_ready())
            break;
        auto value = next.await_resume();
        if (!value)
            break;
        out.push_back(std::move(*value));
    }
    return out;
}

} // namespace talvo::testing
