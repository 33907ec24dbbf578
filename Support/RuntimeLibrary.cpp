/*
 * Loads a shared library at run time and looks up a list of its functions by name. The addresses
 * are gathered in a local list and handed over only when the last one has been found, so a caller
 * never sees a half-filled table. A failure is told through an Italian sentence that ends with the
 * loader's own words.
 */
#include "Support/RuntimeLibrary.h"

#include <QString>

#include <algorithm>
#include <cassert>
#include <vector>

#include <dlfcn.h>

namespace talvo {

namespace {

QString loaderError()
{
    const char* text = ::dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("motivo sconosciuto");
}

} // namespace

bool openRuntimeLibrary(const char* what, const char* soname, std::span<const char* const> names,
                        std::span<void*> addresses, QString* error)
{
    assert(names.size() == addresses.size());
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        *error = QStringLiteral("%1 non disponibile: la libreria %2 non si apre: %3")
                     .arg(QLatin1String(what), QLatin1String(soname), loaderError());
        return false;
    }
    std::vector<void*> found(names.size(), nullptr);
    for (std::size_t index = 0; index < names.size(); ++index) {
        ::dlerror();
        // The dlerror() call above drops any older message, so loaderError() can only report this
        // look-up.
        found[index] = ::dlsym(handle, names[index]);
        if (found[index] == nullptr) {
            *error = QStringLiteral("%1 non disponibile: la libreria %2 non ha la funzione %3: %4")
                         .arg(QLatin1String(what), QLatin1String(soname), QLatin1String(names[index]), loaderError());
            // Gives the reference back; the library stays mapped.
            ::dlclose(handle);
            return false;
        }
    }
    // On success the handle is never closed, which keeps the addresses valid.
    std::copy(found.begin(), found.end(), addresses.begin());
    return true;
}

} // namespace talvo
