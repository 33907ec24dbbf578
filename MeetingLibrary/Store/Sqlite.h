#pragma once

// A thin RAII layer over the SQLite C API: one connection, prepared
// statements, and every failure turned into a StoreError that carries the
// extended result code, SQLite's message and, for file-level failures, the
// errno beneath it. Connections and statements belong to one thread.

#include "MeetingLibrary/Store/StoreError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace talvo::library::sqlite {

// The primary code of a result: its low eight bits.
constexpr int primaryCode(qint64 resultCode) { return static_cast<int>(resultCode & 0xff); }
// SQLite found the file's contents damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
constexpr bool meansDamage(qint64 resultCode) { return primaryCode(resultCode) == 11 || primaryCode(resultCode) == 26; }

// Who hears of damage met on a connection; shared by its statements.
struct DamageWatch;

class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters count from 1, as in SQLite.
    void bindNull(int index);
    void bind(int index, const QString& text);
    // A text given as its UTF-8 bytes.
    void bindUtf8(int index, const QByteArray& utf8);
    void bind(int index, double value);
    void bind(int index, qint64 value);
    // A present blob, even when empty; bindNull for an absent one.
    void bindBlob(int index, const QByteArray& bytes);

    // True with a row to read, false when the statement is done; throws on failure.
    bool step();
    // Ready to run again, bindings cleared.
    void reset();

    // Columns count from 0.
    bool isNull(int column) const;
    QString text(int column) const;
    // The UTF-8 bytes of a text column, valid until the next step or reset.
    std::string_view textBytes(int column) const;
    QByteArray blob(int column) const;
    double real(int column) const;
    qint64 integer(int column) const;

    explicit operator bool() const { return statement_ != nullptr; }

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* statement, QString path, std::shared_ptr<DamageWatch> watch);
    void check(int resultCode) const;
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    QString path_;
    std::shared_ptr<DamageWatch> watch_;
};

class Connection {
public:
    enum class OpenMode {
        readWriteCreate, // creates the file when it is missing
        readWrite,       // never creates a file
    };

    // Opening alone reads nothing: a file that is not a database is only
    // noticed by the first statement. A file that readWriteCreate creates is
    // readable by its owner only, and SQLite gives its journal files the
    // same mode; an existing file and journal files of this user that others
    // may read are made readable by the owner only.
    static Connection open(const QString& path, OpenMode mode);
    static Connection openInMemory();

    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs one or more statements that return no rows.
    void execute(const char* sql);
    Statement prepare(const char* sql);
    Statement prepare(const QByteArray& sql);

    // One value of a statement that returns a single row and column.
    qint64 queryInteger(const char* sql);
    QString queryText(const char* sql);

    void setBusyTimeout(int milliseconds);
    // The longest text or blob SQLite takes on this connection.
    void setValueSizeLimit(int bytes);
    // While on, closing the connection changes nothing on disk: the "-wal" is
    // not folded into the database and neither it nor the "-shm" is deleted.
    void setKeepJournalFiles(bool keep);
    // SQLite opened the file for reading only (the file or its folder is not
    // writable by this process): every write would fail.
    bool isReadOnly() const;
    bool inTransaction() const;
    // Ends an open transaction, keeping the error that made the caller give up.
    void rollbackQuietly();

    // The path given to open(); empty in memory.
    const QString& path() const { return path_; }
    bool isInMemory() const { return inMemory_; }
    sqlite3* handle() const { return db_; }

    // The error for a result code returned on this connection.
    StoreError error(int resultCode) const;

    // Called, on the thread the connection is used on, each time a statement
    // of it fails because SQLite found the file damaged, before that failure
    // is thrown. It must not use the connection.
    void setDamageHandler(std::function<void()> handler);

private:
    Connection(sqlite3* db, QString path, bool inMemory);
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* db_ = nullptr;
    QString path_;
    bool inMemory_ = false;
    std::shared_ptr<DamageWatch> watch_;
};

// SQLite's own English text for a result code.
QString resultText(int resultCode);

} // namespace talvo::library::sqlite
