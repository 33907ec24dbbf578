#pragma once

// Recordings that launch recovery held back instead of bringing them into
// the library. Their identifiers live in ".recovery-held.json" in the
// recordings folder across launches, are handed to every recovery run, can be
// shown with their date and size, and are recovered on the user's request.
// Main thread only.

#include "MeetingLibrary/MeetingRecovery.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::library {

class MeetingStore;

namespace HeldRecordings {

inline constexpr const char* fileName = ".recovery-held.json";

struct Item {
    QString id;
    std::optional<Date> recordedAt;
    qint64 audioBytes = 0;
    bool wasArchived = false;

    friend bool operator==(const Item&, const Item&) = default;
};

QString fileURL(const QString& recordingsFolder);
// A missing or malformed file reads as no identifier.
QSet<QString> heldIDs(const QString& recordingsFolder, const StoreFileSystem& files);
// A file that does not read as a list of identifiers is moved aside under a
// dated name (".recovery-held.corrupt-<stamp>.json" beside it) and logged, so
// that the next list written does not overwrite it and it is reported once.
// Its recordings are then no longer held: launch recovery brings them into the
// library. Returns the new path. Never throws: a failed move is logged and the
// file stays.
std::optional<QString> setAsideIfMalformed(const QString& recordingsFolder, StoreFileSystem& files, Date now);
// An empty set removes the file. Throws StoreError.
void saveHeldIDs(const QSet<QString>& ids, const QString& recordingsFolder, StoreFileSystem& files);
// Adds the identifiers not yet held; returns them, in input order.
QStringList hold(const QStringList& ids, const QString& recordingsFolder, StoreFileSystem& files);
// The held recordings still outside the library, newest first.
QList<Item> items(const QString& recordingsFolder, MeetingStore& store, const StoreFileSystem& files);

struct RecoverInput {
    QSet<QString> ids;
    QString recordingsDirectory;
    QSet<QString> liveSessionIDs;
    std::function<QString(Date)> defaultTitle;
    std::optional<QString> ownerSubject;
    bool onDeviceTranscription = false;
    Date now;
};
// Recovers the chosen held recordings and takes the recovered ones off the list.
MeetingRecovery::Report recover(const RecoverInput& input, MeetingStore& store, const RecoverySources& sources,
                                StoreFileSystem& files);

} // namespace HeldRecordings

} // namespace talvo::library
