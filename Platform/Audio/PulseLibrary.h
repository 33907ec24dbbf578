#pragma once

// The PulseAudio client library, opened when the app first talks to the sound
// server rather than when it starts: with the sound-file libraries it is
// linked against (libsndfile, FLAC, Vorbis, Opus, LAME, mpg123) it is a
// megabyte of memory, and the tray at rest or a first start on the welcome
// page never talks to the server. Every function the sessions call goes
// through the table here, resolved once.
//
//     QString why;
//     if (!pulse::load(&why))
//         throw AudioServerError(AudioServerError::Kind::noServer, why);
//     pa_threaded_mainloop* loop = pulse::pa_threaded_mainloop_new();
//
// Loading is thread-safe and happens once per process; a failure is final
// (logged once, category "PulseAudio") and every later load() reports it
// again. The headers' inline functions (PA_CONTEXT_IS_GOOD and the like) are
// used as they are. Include only from .cpp files that see PulseAudio's headers.

#include "Support/RuntimeLibrary.h"

#include <pulse/pulseaudio.h>

class QString;

namespace talvo::platform::pulse {

#define TALVO_PULSE_FUNCTIONS(X)                                                                                       \
    X(pa_channel_map_compatible)                                                                                       \
    X(pa_channel_map_init_auto)                                                                                        \
    X(pa_context_connect)                                                                                              \
    X(pa_context_disconnect)                                                                                           \
    X(pa_context_errno)                                                                                                \
    X(pa_context_get_server_info)                                                                                      \
    X(pa_context_get_sink_info_by_index)                                                                               \
    X(pa_context_get_sink_info_by_name)                                                                                \
    X(pa_context_get_source_info_by_index)                                                                             \
    X(pa_context_get_source_info_by_name)                                                                              \
    X(pa_context_get_state)                                                                                            \
    X(pa_context_new_with_proplist)                                                                                    \
    X(pa_context_set_state_callback)                                                                                   \
    X(pa_context_set_subscribe_callback)                                                                               \
    X(pa_context_subscribe)                                                                                            \
    X(pa_context_unref)                                                                                                \
    X(pa_frame_size)                                                                                                   \
    X(pa_gettimeofday)                                                                                                 \
    X(pa_operation_cancel)                                                                                             \
    X(pa_operation_get_state)                                                                                          \
    X(pa_operation_set_state_callback)                                                                                 \
    X(pa_operation_unref)                                                                                              \
    X(pa_proplist_free)                                                                                                \
    X(pa_proplist_new)                                                                                                 \
    X(pa_proplist_sets)                                                                                                \
    X(pa_sample_spec_valid)                                                                                            \
    X(pa_stream_connect_record)                                                                                        \
    X(pa_stream_disconnect)                                                                                            \
    X(pa_stream_drop)                                                                                                  \
    X(pa_stream_get_device_index)                                                                                      \
    X(pa_stream_get_device_name)                                                                                       \
    X(pa_stream_get_state)                                                                                             \
    X(pa_stream_is_suspended)                                                                                          \
    X(pa_stream_new_with_proplist)                                                                                     \
    X(pa_stream_peek)                                                                                                  \
    X(pa_stream_readable_size)                                                                                         \
    X(pa_stream_set_moved_callback)                                                                                    \
    X(pa_stream_set_read_callback)                                                                                     \
    X(pa_stream_set_state_callback)                                                                                    \
    X(pa_stream_set_suspended_callback)                                                                                \
    X(pa_stream_unref)                                                                                                 \
    X(pa_strerror)                                                                                                     \
    X(pa_threaded_mainloop_free)                                                                                       \
    X(pa_threaded_mainloop_get_api)                                                                                    \
    X(pa_threaded_mainloop_in_thread)                                                                                  \
    X(pa_threaded_mainloop_lock)                                                                                       \
    X(pa_threaded_mainloop_new)                                                                                        \
    X(pa_threaded_mainloop_signal)                                                                                     \
    X(pa_threaded_mainloop_start)                                                                                      \
    X(pa_threaded_mainloop_stop)                                                                                       \
    X(pa_threaded_mainloop_unlock)                                                                                     \
    X(pa_threaded_mainloop_wait)                                                                                       \
    X(pa_timeval_add)

// A pointer per function.
struct Functions {
    TALVO_PULSE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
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

// Each function under its own name: pulse::pa_stream_peek() calls the
// library's through the table. Only after load() said true.
TALVO_PULSE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_FORWARD)

} // namespace talvo::platform::pulse
