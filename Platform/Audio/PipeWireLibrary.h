#pragma once

// PipeWire's client library, opened when the app first captures the system
// audio through it rather than when it starts: a first start and the tray at
// rest never do, and mapping it costs them memory for nothing. Every function
// the sink stream calls goes through the table here, resolved once.
//
//     QString why;
//     if (!pipewire::load(&why))
//         throw PipeWireError(PipeWireError::Kind::noDaemon, why);
//     pw_thread_loop* loop = pipewire::pw_thread_loop_new("name", nullptr);
//
// Loading is thread-safe and happens once per process; a failure is final
// (logged once, category "PipeWire") and every later load() reports it
// again. The headers' inline functions and macros (spa_format_parse,
// pw_core_add_listener and the like) are used as they are. Include only from
// .cpp files that see PipeWire's headers.

#include "Support/RuntimeLibrary.h"

#include <pipewire/pipewire.h>

class QString;

namespace talvo::platform::pipewire {

#define TALVO_PIPEWIRE_FUNCTIONS(X)                                                                                    \
    X(pw_context_connect)                                                                                              \
    X(pw_context_destroy)                                                                                              \
    X(pw_context_new)                                                                                                  \
    X(pw_core_disconnect)                                                                                              \
    X(pw_init)                                                                                                         \
    X(pw_properties_new)                                                                                               \
    X(pw_stream_add_listener)                                                                                          \
    X(pw_stream_connect)                                                                                               \
    X(pw_stream_dequeue_buffer)                                                                                        \
    X(pw_stream_destroy)                                                                                               \
    X(pw_stream_disconnect)                                                                                            \
    X(pw_stream_new)                                                                                                   \
    X(pw_stream_queue_buffer)                                                                                          \
    X(pw_thread_loop_destroy)                                                                                          \
    X(pw_thread_loop_get_loop)                                                                                         \
    X(pw_thread_loop_get_time)                                                                                         \
    X(pw_thread_loop_lock)                                                                                             \
    X(pw_thread_loop_new)                                                                                              \
    X(pw_thread_loop_signal)                                                                                           \
    X(pw_thread_loop_start)                                                                                            \
    X(pw_thread_loop_stop)                                                                                             \
    X(pw_thread_loop_timed_wait_full)                                                                                  \
    X(pw_thread_loop_unlock)

// A pointer per function.
struct Functions {
    TALVO_PIPEWIRE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
};

// The library opened by `soname`, every function resolved into `functions`;
// false, with the reason in `error` (the library or the function that is
// missing, and the loader's words), when it does not open or lacks one; then
// `functions` is left as it was. Used by load() for the process and by tests;
// an opened library stays mapped.
bool open(const char* soname, Functions* functions, QString* error);

// Opens the library the build found, once for the process; false, with the
// reason, when it cannot be used.
bool load(QString* why = nullptr);
// The resolved functions; only after load() said true.
const Functions& functions();

// Makes the process's load() open `soname` instead of the build's library, so
// that a test can see what a machine without it does. Only before the first
// load(), in a process of its own.
void openInsteadForTesting(const char* soname);

// Each function under its own name: pipewire::pw_stream_new() calls the
// library's through the table. Only after load() said true. The variadic
// pw_properties_new is called through functions(), where the compiler still
// sees its closing nullptr.
TALVO_PIPEWIRE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_FORWARD)

} // namespace talvo::platform::pipewire
