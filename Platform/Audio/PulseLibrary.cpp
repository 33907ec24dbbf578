#include "Platform/Audio/PulseLibrary.h"

#include "PulseAudioSoname.h"
#include "Support/Log.h"

#include <QString>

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
    return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_PULSE_FUNCTIONS, "PulseAudio", soname, functions, error);
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::pulse
