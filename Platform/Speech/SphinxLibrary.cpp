#include "Platform/Speech/SphinxLibrary.h"

#include "PocketSphinxSoname.h"

#include <QString>

#include <dlfcn.h>

namespace talvo::platform::sphinx {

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

// Opened once and kept to the end of the process: decoders on several
// threads use it, and a library unloaded under one would take its code away.
const Loaded& loaded()
{
    static const Loaded process = [] {
        Loaded result;
        result.ok = open(TALVO_POCKETSPHINX_SONAME, &result.functions, &result.error);
        return result;
    }();
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    // sphinxbase comes with it: a lookup through this handle reaches the
    // libraries it needs.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QStringLiteral("PocketSphinx non si apre (%1): %2").arg(QLatin1String(soname), loaderError());
        return false;
    }
    Functions resolved;
#define TALVO_SPHINX_RESOLVE(name)                                                                                     \
    {                                                                                                                  \
        ::dlerror();                                                                                                   \
        void* symbol = ::dlsym(handle, #name);                                                                         \
        if (!symbol) {                                                                                                 \
            *error = QStringLiteral("PocketSphinx (%1) non ha %2: %3")                                                 \
                         .arg(QLatin1String(soname), QLatin1String(#name), loaderError());                             \
            return false;                                                                                              \
        }                                                                                                              \
        resolved.name = reinterpret_cast<decltype(&::name)>(symbol);                                                   \
    }
    TALVO_SPHINX_FUNCTIONS(TALVO_SPHINX_RESOLVE)
#undef TALVO_SPHINX_RESOLVE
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

} // namespace talvo::platform::sphinx
