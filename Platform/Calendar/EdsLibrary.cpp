#include "Platform/Calendar/EdsLibrary.h"

#include "EdsSonames.h"

#include <QString>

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
    // Each function from the library that exports it, so that a library of
    // another version that lacks one is named as it is; the table is filled
    // only once all three have opened.
    Functions opened = *functions;
    if (!TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_ECAL_FUNCTIONS, "libecal", sonames.ecal, &opened, error)
        || !TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_EDATASERVER_FUNCTIONS, "libedataserver", sonames.edataserver, &opened,
                                         error)
        || !TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_ICAL_GLIB_FUNCTIONS, "libical-glib", sonames.icalGlib, &opened, error))
        return false;
    *functions = opened;
    return true;
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const Sonames& sonames) { processSonames() = sonames; }

} // namespace talvo::platform::eds
