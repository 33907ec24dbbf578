#pragma once

// What the share extension and the watch app exchange with the phone app:
// the keys of a pending share and of the watch messages, and the staging of
// shared files in the app group's container. A staged file is named
// "<milliseconds since 1970>_<identifier>.<extension>"; it is copied under a
// ".partial" name, flushed to disk and renamed into place, so a crash leaves
// either the whole file or a ".partial" that staleFiles() later reports.
// Any thread.

#include "SharedKit/ApiEnvironment.h"
#include "SharedKit/RawValue.h"
#include "Support/Date.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <stdexcept>

namespace talvo::sharedkit {

// The keys of one pending share.
class SharePayloadKey final {
public:
    SharePayloadKey() = delete;

    static constexpr const char* id = "id";
    static constexpr const char* timestamp = "timestamp";
    static constexpr const char* note = "note";
    static constexpr const char* url = "url";
    static constexpr const char* text = "text";
    static constexpr const char* imagePath = "imagePath";
    static constexpr const char* audioPath = "audioPath";
    static constexpr const char* dealId = "dealId";
    static constexpr const char* contactId = "contactId";
};

class SharePayloadConstants final {
public:
    SharePayloadConstants() = delete;

    static constexpr const char* appGroupID = ApiEnvironment::appGroupIdentifier;
    // The name under which pending shares are stored in the group.
    static constexpr const char* pendingShares = "PendingShares";
};

// Why staging a file failed. `code` is the system's error number (0 for an
// invalid name).
class ShareStagingError : public std::runtime_error {
public:
    enum class Kind {
        invalidName,  // the base name or extension would not make one plain file name
        createFolder, // the staging folder could not be created
        copy,         // the source could not be read or the ".partial" copy written and flushed
        move,         // the ".partial" copy could not be renamed into place (it stays behind)
    };

    ShareStagingError(Kind kind, QString path, int code);

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    int code() const { return code_; }

private:
    Kind kind_;
    QString path_;
    int code_;
};

class ShareFileStaging final {
public:
    ShareFileStaging() = delete;

    static constexpr const char* partialSuffix = ".partial";
    // Staged files older than this were never picked up.
    static constexpr double staleAgeSeconds = 86400;

    // "<timestampMillis>_<id>": the name of a staged file before its extension.
    static QString stagedBaseName(qint64 timestampMillis, const QString& id);

    // The source's extension, lower-cased, when it has one of at most five
    // characters, every one a letter or a number (in the Unicode sense);
    // `fallback` otherwise. "Scan.JPG" gives "jpg"; "archive.tar-gz" the fallback.
    static QString fileExtension(const QUrl& source, const QString& fallback);

    // Copies the local file `source` into `directory` (created, mode 0700,
    // when missing) as "<baseName>.<extension>" and returns that file name. A
    // file of that name is replaced. Throws ShareStagingError; a base name
    // that is empty, ".", "..", or holds "/" or NUL is refused before
    // anything is written.
    static QString stage(const QUrl& source, const QUrl& directory, const QString& baseName,
                         const QString& fallbackExtension);

    // The staged files in `directory` stamped strictly before `now` minus a
    // day, in listing order: ".json" files and the names in `keeping` are
    // never reported, nor names that do not start with a decimal stamp
    // before the first "_". Leftover ".partial" files are reported like the
    // others. Nothing is deleted; an unreadable folder gives an empty list.
    static QList<QUrl> staleFiles(const QUrl& directory, const QSet<QString>& keeping, Date now);
};

// Commands from the watch.
enum class WatchAction { completeMove, snoozeMove };

inline const EnumTable<WatchAction>& enumTable(WatchAction)
{
    static const auto table = EnumTable<WatchAction>::strict(
        {{WatchAction::completeMove, "completeMove"}, {WatchAction::snoozeMove, "snoozeMove"}});
    return table;
}

class WatchPayloadKey final {
public:
    WatchPayloadKey() = delete;

    static constexpr const char* action = "action"; // a WatchAction raw value
    static constexpr const char* dealId = "dealId";
    static constexpr const char* days = "days";             // how many days a snooze puts the move off
    static constexpr const char* success = "success";       // reply: whether the command was carried out
    static constexpr const char* error = "error";           // reply: why not
    static constexpr const char* widgetData = "widgetData"; // a widget snapshot
    static constexpr const char* fileKind = "fileKind";     // a WatchFileKind raw value, with a transferred file
    static constexpr const char* recordedAt = "recordedAt";
    static constexpr const char* duration = "duration";
};

enum class WatchFileKind { voiceNote };

inline const EnumTable<WatchFileKind>& enumTable(WatchFileKind)
{
    static const auto table = EnumTable<WatchFileKind>::strict({{WatchFileKind::voiceNote, "voiceNote"}});
    return table;
}

class WatchDefaults final {
public:
    WatchDefaults() = delete;

    static constexpr qint64 snoozeDays = 3;
};

class WatchComplicationKind final {
public:
    WatchComplicationKind() = delete;

    static constexpr const char* moves = "WatchMovesComplication";
    static constexpr const char* pipeline = "WatchPipelineComplication";
    // moves, then pipeline.
    static const QStringList& all();
};

} // namespace talvo::sharedkit
