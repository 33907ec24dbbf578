#include "Platform/Calendar/ICalLibrary.h"

#include "ICalSoname.h"

#include <QString>

#include <iterator>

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
    static constexpr const char* names[] = {TALVO_ICAL_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    void* found[std::size(names)];
    if (!openRuntimeLibrary("libical", soname, names, found, error))
        return false;
    std::size_t next = 0;
#define TALVO_ICAL_TAKE(name) functions->name = reinterpret_cast<decltype(&::name)>(found[next++]);
    TALVO_ICAL_FUNCTIONS(TALVO_ICAL_TAKE)
#undef TALVO_ICAL_TAKE
    return true;
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::ical
