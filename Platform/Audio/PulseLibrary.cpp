#include "Platform/Audio/PulseLibrary.h"

#include "PulseAudioSoname.h"
#include "Support/Log.h"

#include <QString>

#include <dlfcn.h>

namespace talvo::platform::pulse {

TALVO_LOG_CATEGORY(lcPulseLibrary, "PulseAudio")

namespace {

struct Loaded {
    Functions functions;
    QString error;
    bool ok = false;
};

QString loaderError()
{
    const char* text = ::dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("motivo sconosciuto");
}

const char*& processSoname()
{
    static const char* soname = TALVO_PULSE_SONAME;
    return soname;
}

// Opened once and kept to the end of the process: the sessions' main loop
// threads run its code, and the library keeps state it allocated once.
const Loaded& loaded()
{
    static const Loaded process = [] {
        Loaded result;
        result.ok = open(processSoname(), &result.functions, &result.error);
        if (!result.ok)
            qCWarning(lcPulseLibrary).noquote() << result.error;
        return result;
    }();
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    // Local: its symbols reach the app only through the table. Never
    // unloaded: its threads and the state it keeps must not outlive its code.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        *error = QStringLiteral("PulseAudio non disponibile: la libreria %1 non si apre: %2")
                     .arg(QLatin1String(soname), loaderError());
        return false;
    }
    Functions resolved;
#define TALVO_PULSE_RESOLVE(name)                                                                                      \
    {                                                                                                                  \
        ::dlerror();                                                                                                   \
        void* symbol = ::dlsym(handle, #name);                                                                         \
        if (!symbol) {                                                                                                 \
            *error = QStringLiteral("PulseAudio non disponibile: la libreria %1 non ha la funzione %2: %3")            \
                         .arg(QLatin1String(soname), QLatin1String(#name), loaderError());                             \
            ::dlclose(handle);                                                                                         \
            return false;                                                                                              \
        }                                                                                                              \
        resolved.name = reinterpret_cast<decltype(&::name)>(symbol);                                                   \
    }
    TALVO_PULSE_FUNCTIONS(TALVO_PULSE_RESOLVE)
#undef TALVO_PULSE_RESOLVE
    *functions = resolved;
    return true;
}

bool load(QString* why)
{
    const Loaded& library = loaded();
    if (!library.ok && why)
        *why = library.error;
    return library.ok;
}

const Functions& functions() { return loaded().functions; }

void openInsteadForTesting(const char* soname) { processSoname() = soname; }

} // namespace talvo::platform::pulse
