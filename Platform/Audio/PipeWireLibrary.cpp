#include "Platform/Audio/PipeWireLibrary.h"

#include "PipeWireSoname.h"
#include "Support/Log.h"

#include <QString>

#include <iterator>

namespace talvo::platform::pipewire {

TALVO_LOG_CATEGORY(lcPipeWireLibrary, "PipeWire")

namespace {

const char*& processSoname()
{
    static const char* soname = TALVO_PIPEWIRE_SONAME;
    return soname;
}

// Opened once and kept to the end of the process: the streams' loop threads
// run its code, and the library keeps state it allocated once.
const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process([](Functions* functions, QString* error) {
        const bool opened = open(processSoname(), functions, error);
        if (!opened)
            qCWarning(lcPipeWireLibrary).noquote() << *error;
        return opened;
    });
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    static constexpr const char* names[] = {TALVO_PIPEWIRE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    void* found[std::size(names)];
    if (!openRuntimeLibrary("PipeWire", soname, names, found, error))
        return false;
    std::size_t next = 0;
#define TALVO_PIPEWIRE_TAKE(name) functions->name = reinterpret_cast<decltype(&::name)>(found[next++]);
    TALVO_PIPEWIRE_FUNCTIONS(TALVO_PIPEWIRE_TAKE)
#undef TALVO_PIPEWIRE_TAKE
    return true;
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::pipewire
