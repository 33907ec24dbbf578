#include "Platform/Audio/PulseLibrary.h"

#include "PulseAudioSoname.h"
#include "Support/Log.h"

#include <QString>

#include <iterator>

namespace talvo::platform::pulse {

TALVO_LOG_CATEGORY(lcPulseLibrary, "PulseAudio")

namespace {

const char*& processSoname()
{
    static const char* soname = TALVO_PULSE_SONAME;
    return soname;
}

// Opened once and kept to the end of the process: the sessions' main loop
// threads run its code, and the library keeps state it allocated once.
const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process([](Functions* functions, QString* error) {
        const bool opened = open(processSoname(), functions, error);
        if (!opened)
            qCWarning(lcPulseLibrary).noquote() << *error;
        return opened;
    });
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    static constexpr const char* names[] = {TALVO_PULSE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
    void* found[std::size(names)];
    if (!openRuntimeLibrary("PulseAudio", soname, names, found, error))
        return false;
    std::size_t next = 0;
#define TALVO_PULSE_TAKE(name) functions->name = reinterpret_cast<decltype(&::name)>(found[next++]);
    TALVO_PULSE_FUNCTIONS(TALVO_PULSE_TAKE)
#undef TALVO_PULSE_TAKE
    return true;
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::pulse
