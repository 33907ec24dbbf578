#include "Platform/Calendar/ICalLibrary.h"

#include "ICalSoname.h"

#include <QString>

namespace talvo::platform::ical {

namespace {

const char*& processSoname()
{
    static const char* soname = TALVO_ICAL_SONAME;
    return soname;
}

// Opened once and kept to the end of the process: its built-in zones and
// their tables of changes are allocated once and shared by every reader.
const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process(
        [](Functions* functions, QString* error) { return open(processSoname(), functions, error); });
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_ICAL_FUNCTIONS, "libical", soname, functions, error);
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::ical
