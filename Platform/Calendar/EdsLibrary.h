#pragma once

// The client of the desktop's calendar service (Evolution Data Server:
// libecal, libedataserver and libical-glib), opened when the service is
// first read rather than when the app starts: with libsoup, NSS, libxml2 and
// libsecret they are linked against it is near two megabytes of memory, and
// a start without calendar access never talks to the service. Every function
// the calendar service's store calls goes through the table here, resolved
// once.
//
//     QString why;
//     if (!eds::load(&why))
//         return unavailable(why);
//     eds::e_source_registry_new(cancellable, opened, this);
//
// Loading is thread-safe and happens once per process; a failure is final
// and every later load() reports it again, for the caller to name. GObject's
// cast and check macros of these headers (E_SOURCE(), E_CLIENT_ERROR, ...)
// call each type's *_get_type() by name, past the table: the store casts
// with eds::cast() and names the error domain with
// eds::e_client_error_quark() instead. Include only from the store
// (EdsCalendarStore.cpp) and its parts (EdsSourceRegistry, EdsCalendarView),
// never from outside Platform/Calendar/.

#include "Support/RuntimeLibrary.h"

// GLib's headers name a structure member "signals", which Qt defines away.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#pragma pop_macro("signals")

class QString;

namespace talvo::platform::eds {

// libecal's functions.
#define TALVO_ECAL_FUNCTIONS(X)                                                                                        \
    X(e_cal_client_connect)                                                                                            \
    X(e_cal_client_connect_finish)                                                                                     \
    X(e_cal_client_get_objects_for_uid)                                                                                \
    X(e_cal_client_get_objects_for_uid_finish)                                                                         \
    X(e_cal_client_get_timezone_sync)                                                                                  \
    X(e_cal_client_get_type)                                                                                           \
    X(e_cal_client_get_view)                                                                                           \
    X(e_cal_client_get_view_finish)                                                                                    \
    X(e_cal_client_view_start)                                                                                         \
    X(e_cal_client_view_stop)                                                                                          \
    X(e_cal_component_get_icalcomponent)                                                                               \
    X(e_cal_component_get_type)                                                                                        \
    X(e_cal_component_id_get_rid)                                                                                      \
    X(e_cal_component_id_get_uid)                                                                                      \
    X(e_cal_util_component_get_recurid_as_string)

// libedataserver's.
#define TALVO_EDATASERVER_FUNCTIONS(X)                                                                                 \
    X(e_client_error_quark)                                                                                            \
    X(e_source_authentication_get_type)                                                                                \
    X(e_source_authentication_get_user)                                                                                \
    X(e_source_collection_get_identity)                                                                                \
    X(e_source_collection_get_type)                                                                                    \
    X(e_source_get_connection_status)                                                                                  \
    X(e_source_get_display_name)                                                                                       \
    X(e_source_get_extension)                                                                                          \
    X(e_source_get_last_credentials_required_arguments)                                                                \
    X(e_source_get_last_credentials_required_arguments_finish)                                                         \
    X(e_source_get_parent)                                                                                             \
    X(e_source_get_type)                                                                                               \
    X(e_source_get_uid)                                                                                                \
    X(e_source_has_extension)                                                                                          \
    X(e_source_mail_identity_get_address)                                                                              \
    X(e_source_mail_identity_get_type)                                                                                 \
    X(e_source_registry_check_enabled)                                                                                 \
    X(e_source_registry_find_extension)                                                                                \
    X(e_source_registry_list_enabled)                                                                                  \
    X(e_source_registry_list_sources)                                                                                  \
    X(e_source_registry_new)                                                                                           \
    X(e_source_registry_new_finish)                                                                                    \
    X(e_source_registry_ref_source)                                                                                    \
    X(e_source_selectable_get_color)                                                                                   \
    X(e_source_selectable_get_type)                                                                                    \
    X(e_source_webdav_get_email_address)                                                                               \
    X(e_source_webdav_get_type)

// libical-glib's.
#define TALVO_ICAL_GLIB_FUNCTIONS(X)                                                                                   \
    X(i_cal_component_as_ical_string)                                                                                  \
    X(i_cal_component_count_properties)                                                                                \
    X(i_cal_component_get_uid)                                                                                         \
    X(i_cal_component_isa)                                                                                             \
    X(i_cal_timezone_get_component)

#define TALVO_EDS_FUNCTIONS(X)                                                                                         \
    TALVO_ECAL_FUNCTIONS(X)                                                                                            \
    TALVO_EDATASERVER_FUNCTIONS(X)                                                                                     \
    TALVO_ICAL_GLIB_FUNCTIONS(X)

// A pointer per function.
struct Functions {
    TALVO_EDS_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
};

// The three libraries, each by its SONAME.
struct Sonames {
    const char* ecal;
    const char* edataserver;
    const char* icalGlib;
};

// The SONAMEs of the libraries the build found.
Sonames builtSonames();

// Opens the libraries into `functions`; false, with the reason in `error`
// (the library that did not open or the function missing, and the loader's
// words), when one does not open or lacks one; then `functions` is left as
// it was. Used by load() for the process and by tests; an opened library
// stays mapped.
bool open(const Sonames& sonames, Functions* functions, QString* error);

// Opens the libraries the build found, once for the process; false, with the
// reason, when they cannot be used.
bool load(QString* why = nullptr);
// The resolved functions; only after load() said true.
const Functions& functions();

// Makes the process's load() open `sonames` instead of the build's libraries,
// so that a test can see what a machine without one does. Only before the
// first load(), in a process of its own.
void openInsteadForTesting(const Sonames& sonames);

// Each function under its own name: eds::e_source_get_uid() calls the
// library's through the table. Only after load() said true.
TALVO_EDS_FUNCTIONS(TALVO_RUNTIME_FUNCTION_FORWARD)

// The GType of a class the store casts to, from the table.
template <class T>
GType typeOf() = delete;
#define TALVO_EDS_TYPE(type, function)                                                                                 \
    template <>                                                                                                        \
    inline GType typeOf<type>()                                                                                        \
    {                                                                                                                  \
        return function();                                                                                             \
    }
TALVO_EDS_TYPE(ECalClient, e_cal_client_get_type)
TALVO_EDS_TYPE(ECalComponent, e_cal_component_get_type)
TALVO_EDS_TYPE(ESource, e_source_get_type)
TALVO_EDS_TYPE(ESourceAuthentication, e_source_authentication_get_type)
TALVO_EDS_TYPE(ESourceCollection, e_source_collection_get_type)
TALVO_EDS_TYPE(ESourceMailIdentity, e_source_mail_identity_get_type)
TALVO_EDS_TYPE(ESourceSelectable, e_source_selectable_get_type)
TALVO_EDS_TYPE(ESourceWebdav, e_source_webdav_get_type)
#undef TALVO_EDS_TYPE

// GObject's checked cast, as E_SOURCE(object) and the like: eds::cast<ESource>(object).
template <class T>
T* cast(gpointer object)
{
    return G_TYPE_CHECK_INSTANCE_CAST(object, typeOf<T>(), T);
}

} // namespace talvo::platform::eds
