#pragma once

#include <coroutine>

class QObject;

namespace talvo {

// An object that lives on the calling thread for as long as the thread runs
// its event loop: the target for work that must come back to "this thread"
// when no object of the caller's own is at hand (a timer without a context, a
// coroutine waiting for an element). Created on first use; deleted with the
// application on the main thread and when a QThread finishes elsewhere.
QObject* threadAnchor();

// Resumes a suspended coroutine on the thread of `target` through its event
// loop (a queued call). If `target` is destroyed before the call is delivered
// the coroutine stays suspended: there is nobody left on that thread to run it.
void postResumption(QObject* target, std::coroutine_handle<> coroutine);

} // namespace talvo
