#pragma once

// GLib's values as the parts of the calendar service's store hold them
// (EdsCalendarStore.cpp, EdsSourceRegistry, EdsCalendarView): a GObject
// reference and a string of GLib's, each freed with its holder; a text of the
// client's as a trimmed QString; and the count of the client's calls still to
// answer. Include only from those parts.

#include <QString>

// GLib's headers name a structure member "signals", which Qt defines away.
#pragma push_macro("signals")
#undef signals
#include <glib-object.h>
#pragma pop_macro("signals")

#include <memory>

namespace talvo::platform::eds {

struct GCharDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GCharDeleter>;

template <class T>
struct ObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GRef = std::unique_ptr<T, ObjectDeleter<T>>;

inline QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text).trimmed() : QString(); }

// The client's calls in flight whose answers point back into the store's
// thread: the thread runs its context until each has answered (cancelled
// calls answer too) before it frees what they point to.
class CallsInFlight {
public:
    void started() { count_ += 1; }
    void answered() { count_ -= 1; }
    bool any() const { return count_ > 0; }

private:
    int count_ = 0;
};

} // namespace talvo::platform::eds
