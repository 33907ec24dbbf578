#pragma once

// libarchive, opened when a speech model is first unpacked rather than when
// the app starts: with the compression libraries it is linked against it
// would be mapped by every start, and only an installation reads an archive.
// Every function the unpacker calls goes through the table here, resolved
// once.
//
//     QString why;
//     if (!archives::load(&why))
//         throw SpeechModelError(SpeechModelError::Kind::unreadableArchive, why);
//     struct archive* reader = archives::functions().archive_read_new();
//
// Loading is thread-safe and happens once per process; a failure is final and
// every later load() reports it again. Include only from .cpp files.

#include "Support/RuntimeLibrary.h"

#include <archive.h>
#include <archive_entry.h>

class QString;

namespace talvo::platform::archives {

#define TALVO_ARCHIVE_FUNCTIONS(X)                                                                                     \
    X(archive_entry_filetype)                                                                                          \
    X(archive_entry_hardlink)                                                                                          \
    X(archive_entry_is_encrypted)                                                                                      \
    X(archive_entry_pathname)                                                                                          \
    X(archive_entry_pathname_utf8)                                                                                     \
    X(archive_entry_size)                                                                                              \
    X(archive_entry_size_is_set)                                                                                       \
    X(archive_entry_symlink)                                                                                           \
    X(archive_errno)                                                                                                   \
    X(archive_error_string)                                                                                            \
    X(archive_filter_bytes)                                                                                            \
    X(archive_read_data_block)                                                                                         \
    X(archive_read_free)                                                                                               \
    X(archive_read_new)                                                                                                \
    X(archive_read_next_header)                                                                                        \
    X(archive_read_open_filename)                                                                                      \
    X(archive_read_support_filter_all)                                                                                 \
    X(archive_read_support_format_tar)                                                                                 \
    X(archive_read_support_format_zip)

// A pointer per function.
struct Functions {
    TALVO_ARCHIVE_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
};

// Opens the library once for the process; false, with the reason, when it
// cannot be used.
bool load(QString* why = nullptr);
// The resolved functions; only after load() said true.
const Functions& functions();

} // namespace talvo::platform::archives
