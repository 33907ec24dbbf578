#pragma once

// A library file cut short (a failed copy, a full disk) is refused when it
// is opened, not at the first save that reads a missing page: each page the
// database says it has must be in the file or in the journal ("-wal")
// beside it, where SQLite will find it. Cheaper than reading every page to
// find the hole.

#include <QString>

namespace talvo::library {

// Throws StoreError (SQLITE_CORRUPT) naming the first missing page. A file
// that cannot be read, or whose header is no database's, passes: SQLite's
// own reads report it.
void checkFileLength(const QString& path);

} // namespace talvo::library
