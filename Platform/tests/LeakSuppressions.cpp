// The calendar service's client library keeps what its registry's bus
// thread sets up (the object manager's interface tables) for the life of the
// process; a leak check is told about that alone. Its name only shows in
// full allocation stacks, which the fast unwinder cannot take through GLib,
// and the full unwinder costs every other suite too much: only the calendar
// service's suite, which runs in a process of its own, takes it. When the
// service comes back, the same thread sets those tables up again outside the
// construction that names them, from GDBus's own answer, where no frame
// names the library: that suite alone is told about what GIO's synchronous
// constructions keep. The store makes none of its own.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Asked before the sanitizer's own set-up: system calls only, no library
// function it intercepts.
__attribute__((no_sanitize("address", "undefined"))) bool runsTheCalendarServiceSuite()
{
    static char arguments[8192];
    const long file = ::syscall(SYS_openat, AT_FDCWD, "/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const long size = ::syscall(SYS_read, file, arguments, sizeof arguments);
    ::syscall(SYS_close, file);
    constexpr char wanted[] = "EdsCalendarStoreTest";
    constexpr long length = sizeof wanted - 1;
    for (long start = 0; start + length <= size; ++start) {
        long matched = 0;
        while (matched < length && arguments[start + matched] == wanted[matched])
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}

} // namespace

extern "C" {

__attribute__((no_sanitize("address", "undefined"))) const char* __lsan_default_suppressions()
{
    return runsTheCalendarServiceSuite()
        ? "leak:e_dbus_object_manager_client_new_for_bus_sync\nleak:g_initable_new_valist\n"
        : "leak:e_dbus_object_manager_client_new_for_bus_sync\n";
}

__attribute__((no_sanitize("address", "undefined"))) const char* __asan_default_options()
{
    return runsTheCalendarServiceSuite() ? "fast_unwind_on_malloc=0" : "";
}
}
