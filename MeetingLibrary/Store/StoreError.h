#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talvo::library {

// An error met by the meeting store, with the chain of errors behind it.
//
// The domain says whose numbering the code follows:
//  - "POSIX": an errno of this system (ENOSPC, EACCES, ...);
//  - "SQLite": an SQLite result code, extended where SQLite gives one;
//  - "Cocoa": the store's own file and format errors (`StoreErrorCode`),
//    numbered as the library's logs and stores have always numbered them.
// An error of any domain may also carry the SQLite result that caused it
// (`sqliteCode`) and the errors beneath it: one underlying error and a list
// of detailed ones. The store check reads the whole chain.
class StoreError : public std::exception {
public:
    static constexpr const char* posixDomain = "POSIX";
    static constexpr const char* sqliteDomain = "SQLite";
    static constexpr const char* cocoaDomain = "Cocoa";

    StoreError() = default;
    StoreError(QString domain, qint64 code, QString description, QString path = {});

    const QString& domain() const { return domain_; }
    qint64 code() const { return code_; }
    // An Italian sentence for the user and the log.
    const QString& description() const { return description_; }
    // The file the failed operation worked on, when there is one.
    const QString& path() const { return path_; }

    std::optional<qint64> sqliteCode() const { return sqliteCode_; }
    const StoreError* underlying() const { return underlying_.get(); }
    const std::vector<StoreError>& detailed() const { return detailed_; }

    StoreError& withSqliteCode(qint64 code);
    StoreError& withUnderlying(StoreError error);
    StoreError& withDetailed(std::vector<StoreError> errors);

    // The error of a failed save of the meetings: the ids of those it left
    // unwritten (the others it had to write are on disk).
    const QStringList& unsavedMeetingIDs() const { return unsavedMeetingIDs_; }
    StoreError& withUnsavedMeetings(QStringList ids);
    // Whether the failure left the meeting unwritten: for a failed save,
    // whether it is among those named; any other error names none and may
    // have left any meeting unwritten.
    bool leftUnsaved(const QString& meetingID) const
    {
        return unsavedMeetingIDs_.isEmpty() || unsavedMeetingIDs_.contains(meetingID);
    }

    // Domain, one blank, code in decimal: what the store's log lines show.
    QString logText() const;

    const char* what() const noexcept override;

    // errno of a failed system call on `path`; `operation` is an Italian verb
    // phrase ("spostare", "copiare") for the description.
    static StoreError posix(int errorNumber, const QString& operation, const QString& path);
    // An SQLite result with the message SQLite gave for it.
    static StoreError sqlite(int resultCode, const QString& message, const QString& path = {});

private:
    QString domain_;
    qint64 code_ = 0;
    QString description_;
    QString path_;
    std::optional<qint64> sqliteCode_;
    std::shared_ptr<const StoreError> underlying_;
    std::vector<StoreError> detailed_;
    QStringList unsavedMeetingIDs_;
    mutable std::string what_;
};

// The codes of the "Cocoa" domain that the store produces or recognises.
enum class StoreErrorCode : qint64 {
    fileNoSuchFile = 4,
    fileLocking = 255,
    fileReadNoPermission = 257,
    fileReadCorruptFile = 259,
    fileWriteUnknown = 512,
    fileWriteNoPermission = 513,
    fileWriteFileExists = 516,
    fileWriteOutOfSpace = 640,
    fileWriteVolumeReadOnly = 642,
    persistentStoreInvalidType = 134000,
    persistentStoreTypeMismatch = 134010,
    persistentStoreIncompatibleSchema = 134020,
    persistentStoreIncompatibleVersionHash = 134100,
    migration = 134110,
    migrationConstraintViolation = 134111,
    migrationMissingSourceModel = 134130,
    migrationMissingMappingModel = 134140,
    migrationManagerSourceStore = 134150,
    migrationManagerDestinationStore = 134160,
    entityMigrationPolicy = 134170,
};

StoreError storeError(StoreErrorCode code, const QString& description, const QString& path = {});

} // namespace talvo::library
