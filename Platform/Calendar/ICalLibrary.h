#pragma once

// libical, opened when a calendar is first read (a file of the user's, or
// what the desktop's calendar service hands out) rather than when the app
// starts: a start without calendar access reads none. Every function the
// calendar reader calls goes through the table here, resolved once.
//
//     QString why;
//     if (!ical::load(&why))
//         return refuse(why);
//     icalcomponent* root = ical::icalparser_parse_string(text);
//
// Loading is thread-safe and happens once per process; a failure is final
// and every later load() reports it again, for the caller to name. The
// headers' types and macros are used as they are. Include only from .cpp
// files.

#include "Support/RuntimeLibrary.h"

#include <libical/ical.h>

class QString;

namespace talvo::platform::ical {

#define TALVO_ICAL_FUNCTIONS(X)                                                                                        \
    X(icalcomponent_free)                                                                                              \
    X(icalcomponent_get_first_component)                                                                               \
    X(icalcomponent_get_first_property)                                                                                \
    X(icalcomponent_get_next_component)                                                                                \
    X(icalcomponent_get_next_property)                                                                                 \
    X(icalcomponent_get_timezone)                                                                                      \
    X(icalcomponent_get_uid)                                                                                           \
    X(icalcomponent_isa)                                                                                               \
    X(icaldurationtype_as_int)                                                                                         \
    X(icaldurationtype_is_null_duration)                                                                               \
    X(icalparameter_get_cn)                                                                                            \
    X(icalparameter_get_tzid)                                                                                          \
    X(icalparser_parse_string)                                                                                         \
    X(icalproperty_get_attendee)                                                                                       \
    X(icalproperty_get_description)                                                                                    \
    X(icalproperty_get_dtend)                                                                                          \
    X(icalproperty_get_dtstamp)                                                                                        \
    X(icalproperty_get_dtstart)                                                                                        \
    X(icalproperty_get_duration)                                                                                       \
    X(icalproperty_get_exdate)                                                                                         \
    X(icalproperty_get_first_parameter)                                                                                \
    X(icalproperty_get_lastmodified)                                                                                   \
    X(icalproperty_get_location)                                                                                       \
    X(icalproperty_get_organizer)                                                                                      \
    X(icalproperty_get_rdate)                                                                                          \
    X(icalproperty_get_recurrenceid)                                                                                   \
    X(icalproperty_get_rrule)                                                                                          \
    X(icalproperty_get_sequence)                                                                                       \
    X(icalproperty_get_status)                                                                                         \
    X(icalproperty_get_summary)                                                                                        \
    X(icalproperty_get_tzid)                                                                                           \
    X(icalproperty_get_tzoffsetfrom)                                                                                   \
    X(icalproperty_get_uid)                                                                                            \
    X(icalproperty_get_url)                                                                                            \
    X(icalproperty_get_x)                                                                                              \
    X(icalproperty_get_x_name)                                                                                         \
    X(icalproperty_get_xlicerror)                                                                                      \
    X(icalproperty_kind_to_value_kind)                                                                                 \
    X(icalproperty_string_to_kind)                                                                                     \
    X(icalrecur_iterator_free)                                                                                         \
    X(icalrecur_iterator_new)                                                                                          \
    X(icalrecur_iterator_next)                                                                                         \
    X(icalrecur_iterator_set_start)                                                                                    \
    X(icaltime_as_timet)                                                                                               \
    X(icaltime_from_timet_with_zone)                                                                                   \
    X(icaltime_is_null_time)                                                                                           \
    X(icaltime_is_utc)                                                                                                 \
    X(icaltime_is_valid_time)                                                                                          \
    X(icaltime_normalize)                                                                                              \
    X(icaltime_null_time)                                                                                              \
    X(icaltimezone_get_builtin_timezone)                                                                               \
    X(icaltimezone_get_builtin_timezone_from_tzid)                                                                     \
    X(icaltimezone_get_component)                                                                                      \
    X(icaltimezone_get_utc_offset_of_utc_time)                                                                         \
    X(icaltimezone_get_utc_timezone)

// A pointer per function.
struct Functions {
    TALVO_ICAL_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
};

// Opens `soname` into `functions`; false, with the reason in `error` (the
// library that did not open or the function missing, and the loader's
// words), when it does not open or lacks one; then `functions` is left as
// it was. Used by load() for the process and by tests; an opened library
// stays mapped.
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

// Each function under its own name: ical::icalparser_parse_string() calls the
// library's through the table. Only after load() said true.
TALVO_ICAL_FUNCTIONS(TALVO_RUNTIME_FUNCTION_FORWARD)

} // namespace talvo::platform::ical
