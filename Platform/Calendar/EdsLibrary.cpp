#include "Platform/Calendar/EdsLibrary.h"

#include "EdsSonames.h"

#include <QString>

#include <iterator>

namespace talvo::platform::eds {

namespace {

Sonames& processSonames()
{
    static Sonames sonames = builtSonames();
    return sonames;
}

// Opened once and kept to the end of the process: the registry and the
// clients leave threads and GObject types behind that must not outlive their
// code.
const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process(
        [](Functions* functions, QString* error) { return open(processSonames(), functions, error); });
    return process;
}

} // namespace

Sonames builtSonames() { return {TALVO_ECAL_SONAME, TALVO_EDATASERVER_SONAME, TALVO_ICAL_GLIB_SONAME}; }

bool open(const Sonames& sonames, Functions* functions, QString* error)
{
    static constexpr const char* ecalNames[] = {TALVO_ECAL_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    static constexpr const char* edataserverNames[] = {TALVO_EDATASERVER_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    static constexpr const char* icalGlibNames[] = {TALVO_ICAL_GLIB_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    void* ecal[std::size(ecalNames)];
    void* edataserver[std::size(edataserverNames)];
    void* icalGlib[std::size(icalGlibNames)];
    // Each function from the library that exports it, so that a library of
    // another version that lacks one is named as it is.
    if (!openRuntimeLibrary("libecal", sonames.ecal, ecalNames, ecal, error)
        || !openRuntimeLibrary("libedataserver", sonames.edataserver, edataserverNames, edataserver, error)
        || !openRuntimeLibrary("libical-glib", sonames.icalGlib, icalGlibNames, icalGlib, error))
        return false;
    std::size_t next = 0;
#define TALVO_EDS_TAKE_FROM(found, name) functions->name = reinterpret_cast<decltype(&::name)>(found[next++]);
#define TALVO_EDS_TAKE_ECAL(name) TALVO_EDS_TAKE_FROM(ecal, name)
#define TALVO_EDS_TAKE_EDATASERVER(name) TALVO_EDS_TAKE_FROM(edataserver, name)
#define TALVO_EDS_TAKE_ICAL_GLIB(name) TALVO_EDS_TAKE_FROM(icalGlib, name)
    TALVO_ECAL_FUNCTIONS(TALVO_EDS_TAKE_ECAL)
    next = 0;
    TALVO_EDATASERVER_FUNCTIONS(TALVO_EDS_TAKE_EDATASERVER)
    next = 0;
    TALVO_ICAL_GLIB_FUNCTIONS(TALVO_EDS_TAKE_ICAL_GLIB)
#undef TALVO_EDS_TAKE_ICAL_GLIB
#undef TALVO_EDS_TAKE_EDATASERVER
#undef TALVO_EDS_TAKE_ECAL
#undef TALVO_EDS_TAKE_FROM
    return true;
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const Sonames& sonames) { processSonames() = sonames; }

} // namespace talvo::platform::eds
