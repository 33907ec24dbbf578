#include "Platform/Speech/SphinxLibrary.h"

#include "PocketSphinxSoname.h"

#include <QString>

namespace talvo::platform::sphinx {

namespace {

// Opened once and kept to the end of the process: decoders on several
// threads use it, and a library unloaded under one would take its code away.
const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process(
        [](Functions* functions, QString* error) { return open(TALVO_POCKETSPHINX_SONAME, functions, error); });
    return process;
}

} // namespace

bool open(const char* soname, Functions* functions, QString* error)
{
    // sphinxbase comes with it: a lookup through its handle reaches the
    // libraries it needs.
    return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_SPHINX_FUNCTIONS, "PocketSphinx", soname, functions, error);
}

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

} // namespace talvo::platform::sphinx
