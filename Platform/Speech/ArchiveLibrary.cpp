#include "Platform/Speech/ArchiveLibrary.h"

#include "ArchiveSoname.h"

#include <QString>

#include <iterator>

namespace talvo::platform::archives {

namespace {

const OnceOpened<Functions>& loaded()
{
    static const OnceOpened<Functions> process([](Functions* functions, QString* error) {
        static constexpr const char* names[] = {TALVO_ARCHIVE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_NAME)};
        void* found[std::size(names)];
        if (!openRuntimeLibrary("libarchive", TALVO_ARCHIVE_SONAME, names, found, error))
            return false;
        std::size_t next = 0;
#define TALVO_ARCHIVE_TAKE(name) functions->name = reinterpret_cast<decltype(&::name)>(found[next++]);
        TALVO_ARCHIVE_FUNCTIONS(TALVO_ARCHIVE_TAKE)
#undef TALVO_ARCHIVE_TAKE
        return true;
    });
    return process;
}

} // namespace

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

} // namespace talvo::platform::archives
