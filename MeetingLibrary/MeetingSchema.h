#pragma once

// The one table of the library: a row per stored meeting, a column per
// stored value, named as the value. Texts are TEXT, numbers REAL, truth values
// INTEGER 0 or 1, times REAL seconds since 2001-01-01T00:00:00Z, JSON
// documents BLOB. The file carries the library's application id and schema
// version so that a foreign or newer database is refused rather than changed.

#include "MeetingLibrary/StoredMeeting.h"

#include <QByteArray>

#include <array>

namespace talvo::library::schema {

enum class ColumnKind { text, optionalText, real, time, optionalTime, boolean, optionalBoolean, json };

struct Column {
    StoredMeeting::Property property;
    const char* name;
    ColumnKind kind;
    // Large values, read from disk only when first needed: the library list
    // never pays for transcripts.
    bool deferred;
};

inline constexpr const char* tableName = "StoredMeeting";
// "TaLv" in ASCII.
inline constexpr qint32 applicationId = 0x54614c76;
inline constexpr qint32 schemaVersion = 1;

// In declaration order; column(p) is the entry of p.
const std::array<Column, StoredMeeting::propertyCount>& columns();
const Column& column(StoredMeeting::Property property);

// The order of the columns in a row: what the library list reads first, the
// other small values, then the deferred ones, so that listing reads only the
// start of each row and never walks the overflow pages of a transcript.
const std::array<StoredMeeting::Property, StoredMeeting::propertyCount>& rowOrder();

QByteArray createTableSql();
// An index that holds every eager column: the library list reads it alone,
// a few small pages, instead of the first page of every row, which a long
// transcript fills.
inline constexpr const char* listingIndexName = "StoredMeetingListing";
QByteArray createListingIndexSql();
// Two small indexes for what the library window shows before its whole
// listing is in (MeetingContext::listingSummary): the meetings by start
// time, for the newest of them, and the columns its counts group by, with
// the lengths they add up, for the counts.
inline constexpr const char* startIndexName = "StoredMeetingStart";
QByteArray createStartIndexSql();
inline constexpr const char* summaryIndexName = "StoredMeetingSummary";
QByteArray createSummaryIndexSql();
// The columns one row of the library list shows, comma-separated, in this
// order: id, title, startedAt, durationSeconds, deliveryStateRaw,
// captureStateRaw, systemAudioMissing, deletedAt, ownerSubject. All of them
// are in the listing index.
QByteArray listedColumnList();

// The transcript of a meeting being recorded, a row per segment, so that a
// checkpoint writes the segments that are new instead of the whole
// transcript again. While a meeting has rows here, they are its segments (in
// order of position, each one JSON object) and its "segmentsJSON" column is
// not read; writing that column removes them. Keyed by the meeting's rowid;
// deleting the meeting removes them.
inline constexpr const char* segmentTableName = "StoredMeetingSegment";
QByteArray createSegmentTableSql();

// The eager columns, comma-separated, in row order.
QByteArray eagerColumnList();
// The deferred columns, comma-separated, in row order.
QByteArray deferredColumnList();

} // namespace talvo::library::schema
