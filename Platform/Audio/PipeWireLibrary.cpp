#include "Platform/Audio/PipeWireLibrary.h"

#include "PipeWireSoname.h"
#include "Support/Log.h"

#include <QString>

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
    return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_PIPEWIRE_FUNCTIONS, "PipeWire", soname, functions, error);
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::pipewire
