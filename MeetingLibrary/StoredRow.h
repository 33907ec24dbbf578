#pragma once

// A stored meeting's row as the library's database holds it, read into the
// values a record holds: texts, numbers (times as seconds since 1970), truth
// values and JSON bytes, the transcript from its segment rows where a
// recording left it there. Shared by the unit of work and by whatever reads a
// library's file on its own connection (a damaged store's salvage). Throws
// StoreError.

#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <QByteArray>

#include <array>
#include <optional>

namespace talvo::library::sqlite {
class Connection;
class Statement;
} // namespace talvo::library::sqlite

namespace talvo::library::storedrow {

using Values = std::array<StoredMeeting::Value, StoredMeeting::propertyCount>;

// Column `index` of a row read as `column`'s value.
StoredMeeting::Value readValue(const sqlite::Statement& row, int index, const schema::Column& column);
// Every value of the row, its segment rows standing for its transcript (a
// library written before them has none to read); nothing when there is no
// such row.
std::optional<Values> read(sqlite::Connection& connection, qint64 rowId, bool withSegmentRows = true);
// The segments kept as rows of their own for a meeting's row, as one JSON
// array; nothing when it has none.
std::optional<QByteArray> segmentRowsJSON(sqlite::Connection& connection, qint64 rowId);

} // namespace talvo::library::storedrow
