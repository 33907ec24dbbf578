/*
 * Keeps one process-wide table of libarchive function pointers, which load() and functions() both
 * reach through the same holder.
 */
#include "Platform/Speech/ArchiveLibrary.h"

#include "ArchiveSoname.h"

#include <QString>

namespace talvo::platform::archives {

namespace {

const OnceOpened<Functions>& loaded()
{
    // The static is built on first use, and threads arriving meanwhile wait for it.
    static const OnceOpened<Functions> process([](Functions* functions, QString* error) {
        return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_ARCHIVE_FUNCTIONS, "libarchive", TALVO_ARCHIVE_SONAME, functions,
                                            error);
    });
    return process;
}

} // namespace

bool load(QString* why) { return loaded().ok(why); }

const Functions& functions() { return loaded().functions(); }

} // namespace talvo::platform::archives
