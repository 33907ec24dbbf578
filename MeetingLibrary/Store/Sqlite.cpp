/*
 * Wraps SQLite's C handles in two move-only owners: a connection opens the store and prepares
 * statements, and a statement is bound, stepped and read, then finalized when it goes. Failed
 * result codes of opening, preparing, binding, stepping and executing become a thrown StoreError
 * carrying SQLite's message and, for file faults, the errno behind it. Connection and statements
 * share one damage watch, which is told of results that mean damage before the error is thrown. To
 * run a statement again, call reset() before binding new values.
 */
#include "MeetingLibrary/Store/Sqlite.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::library::sqlite {

namespace {

// The errno behind a failure is only meaningful for the results that come
// from the file system.
bool comesFromFileSystem(int resultCode)
{
    // Extended codes are reduced first: a failed read arrives as 266 (SQLITE_IOERR_READ), whose
    // primary code is 10, SQLITE_IOERR.
    switch (primaryCode(resultCode)) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

// A store left readable by others (made by an older build under the usual
// umask, or copied so) holds transcripts all the same: what others could
// read of it is taken away. Never widens a mode; leaves alone what is not a
// regular file of this user.
void tightenToOwner(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // lstat does not follow a symbolic link, so a link is not a regular file here and is left
    // alone, as is a path that does not exist. For mode 0644, the group and other bits give 044,
    // so the file becomes 0600.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
        || (info.st_mode & 077) == 0)
        return;
    ::chmod(native.constData(), info.st_mode & 0700); // where it fails, SQLite's own open says why
}

// Must run before anything else uses the connection, since the message and errno are those of its
// latest failure. Without a handle, or when the handle holds no error, the general text of the
// code stands in.
StoreError makeError(sqlite3* db, int resultCode, const QString& path)
{
    const QString message =
        db && sqlite3_errcode(db) != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(db)) : resultText(resultCode);
    StoreError error = StoreError::sqlite(resultCode, message, path);
    if (db && comesFromFileSystem(resultCode)) {
        const int systemError = sqlite3_system_errno(db);
        if (systemError != 0)
            error.withUnderlying(StoreError::posix(systemError, QStringLiteral("usare la libreria"), path));
    }
    return error;
}

} // namespace

// Held by shared pointer, so a handler set or replaced on the connection also reaches statements
// prepared earlier, and a statement can still report after its connection object is gone.
struct DamageWatch {
    std::function<void()> handler;

    static void notice(const std::shared_ptr<DamageWatch>& watch, int resultCode)
    {
        if (watch && watch->handler && meansDamage(resultCode))
            watch->handler();
    }
};

QString resultText(int resultCode) { return QString::fromUtf8(sqlite3_errstr(resultCode)); }

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3* db, sqlite3_stmt* statement, QString path, std::shared_ptr<DamageWatch> watch)
    : db_(db), statement_(statement), path_(std::move(path)), watch_(std::move(watch))
{
}

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , statement_(std::exchange(other.statement_, nullptr))
    , path_(std::move(other.path_))
    , watch_(std::move(other.watch_))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held until now is finalized first; overwriting the pointer would leak it
        // and keep its connection from closing fully.
        if (statement_)
            sqlite3_finalize(statement_);
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
        path_ = std::move(other.path_);
        watch_ = std::move(other.watch_);
    }
    return *this;
}

Statement::~Statement()
{
    if (statement_)
        sqlite3_finalize(statement_);
}

void Statement::check(int resultCode) const
{
    if (resultCode != SQLITE_OK)
        fail(resultCode);
}

void Statement::fail(int resultCode) const
{
    // The error is built before the handler runs: a handler that uses the connection would replace
    // the message SQLite holds for this failure.
    StoreError error = makeError(db_, resultCode, path_);
    DamageWatch::notice(watch_, resultCode);
    throw error;
}

void Statement::bindNull(int index) { check(sqlite3_bind_null(statement_, index)); }

void Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // A null or empty string is bound as empty text, never as NULL; bindNull() is there for that.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because `utf8` ends with this
    // call.
    check(sqlite3_bind_text(statement_, index, utf8.isEmpty() ? "" : utf8.constData(), static_cast<int>(utf8.size()),
                            SQLITE_TRANSIENT));
}

void Statement::bindUtf8(int index, const QByteArray& utf8)
{
    check(sqlite3_bind_text64(statement_, index, utf8.isEmpty() ? "" : utf8.constData(),
                              static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int index, double value) { check(sqlite3_bind_double(statement_, index, value)); }

void Statement::bind(int index, qint64 value) { check(sqlite3_bind_int64(statement_, index, value)); }

void Statement::bindBlob(int index, const QByteArray& bytes)
{
    // A null data pointer would bind NULL: an empty blob is bound as a zero-length one.
    if (bytes.isEmpty())
        check(sqlite3_bind_zeroblob(statement_, index, 0));
    else
        check(sqlite3_bind_blob64(statement_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                  SQLITE_TRANSIENT));
}

bool Statement::step()
{
    // A statement that returns no rows, such as an INSERT, does its work in this call and gives
    // false at once.
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(result);
}

void Statement::reset()
{
    // The result of the reset only repeats the error of the last step, which step() has already
    // thrown, so it is ignored. A reset alone keeps the old bindings; clearing them makes a
    // parameter not bound again NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// Ask this before reading the column in another form: once SQLite has converted a value, the type
// it reports is undefined.
bool Statement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

QString Statement::text(int column) const
{
    // The text is fetched before its size, because fetching may convert the value to UTF-8 and the
    // size must be that of the converted form. NULL gives a null string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

std::string_view Statement::textBytes(int column) const
{
    // The view points into SQLite's own memory: it ends with the next step, the reset or the end
    // of the statement, or a conversion of the same column. Copy what must last longer.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::string_view(data, static_cast<std::size_t>(size)) : std::string_view();
}

QByteArray Statement::blob(int column) const
{
    // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both come back
    // empty; isNull() tells them apart.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? QByteArray(data, size) : QByteArray();
}

double Statement::real(int column) const { return sqlite3_column_double(statement_, column); }

// NULL reads as 0, so a column where the two differ needs isNull().
qint64 Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

// ---------------------------------------------------------------- Connection

Connection::Connection(sqlite3* db, QString path, bool inMemory)
    : db_(db), path_(std::move(path)), inMemory_(inMemory), watch_(std::make_shared<DamageWatch>())
{
}

Connection::Connection(Connection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , path_(std::move(other.path_))
    , inMemory_(other.inMemory_)
    , watch_(std::move(other.watch_))
{
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        inMemory_ = other.inMemory_;
        watch_ = std::move(other.watch_);
    }
    return *this;
}

Connection::~Connection()
{
    // The v2 close waits for statements not yet finalized, so a statement may outlive its
    // connection object.
    if (db_)
        sqlite3_close_v2(db_);
}

Connection Connection::open(const QString& path, OpenMode mode)
{
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's lock around the connection: two threads must not use
    // it at once. Without the create flag added below, a missing file fails the open.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (mode == OpenMode::readWriteCreate) {
        flags |= SQLITE_OPEN_CREATE;
        // SQLite would create the file 0644 under the usual umask, and the
        // library holds transcripts: it is created private before SQLite sees it.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // errno is saved before another call can change it. EEXIST is the usual case of a store
        // already there, which O_EXCL leaves untouched; a file just made is empty, which SQLite
        // takes for a new database.
        const int createError = fd >= 0 ? 0 : errno;
        if (fd >= 0)
            ::close(fd);
        else if (createError != EEXIST)
            throw StoreError::sqlite(SQLITE_CANTOPEN, resultText(SQLITE_CANTOPEN), path)
                .withUnderlying(StoreError::posix(createError, QStringLiteral("creare la libreria"), path));
    }
    // The journal files hold pages of the store too, so their modes matter as much as that of the
    // main file.
    for (const char* suffix : {"", "-wal", "-shm"})
        tightenToOwner(path + QLatin1String(suffix));
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (result != SQLITE_OK) {
        StoreError error = makeError(db, result, path);
        sqlite3_close_v2(db); // also after a failed open: the handle holds the message
        throw error;
    }
    sqlite3_extended_result_codes(db, 1);
    return Connection(db, path, false);
}

Connection Connection::openInMemory()
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(
        ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (result != SQLITE_OK) {
        StoreError error = makeError(db, result, {});
        sqlite3_close_v2(db);
        throw error;
    }
    sqlite3_extended_result_codes(db, 1);
    return Connection(db, {}, true);
}

void Connection::execute(const char* sql)
{
    // Runs every statement in the text in turn and stops at the first failure; without a
    // surrounding transaction, those before it stay done. Rows are discarded.
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        fail(result);
}

Statement Connection::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled; anything after it is ignored.
    const int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(result);
    }
    return Statement(db_, statement, path_, watch_);
}

Statement Connection::prepare(const QByteArray& sql) { return prepare(sql.constData()); }

qint64 Connection::queryInteger(const char* sql)
{
    Statement statement = prepare(sql);
    // No row and a NULL value both give 0.
    return statement.step() ? statement.integer(0) : 0;
}

QString Connection::queryText(const char* sql)
{
    Statement statement = prepare(sql);
    return statement.step() ? statement.text(0) : QString();
}

namespace {

// SQLite's own timeout sleeps ever longer between its tries, up to 100 ms:
// a connection writing one short transaction after another (the search
// index's fill) then holds the store at nearly every try, and a save waits
// many of its transactions. Tried every millisecond instead, a save takes
// the store at the first pause between them. Each try sleeps at least a
// millisecond, so the tries count the time waited at least.
int retryEveryMillisecond(void* timeout, int tries)
{
    // The pointer carries the number of milliseconds, not an address. Tries count from 0: with a
    // timeout of 3, tries 0, 1 and 2 sleep and try 3 gives up, so the waiting call fails with
    // SQLITE_BUSY.
    if (tries >= static_cast<int>(reinterpret_cast<intptr_t>(timeout)))
        return 0;
    sqlite3_sleep(1);
    return 1;
}

} // namespace

void Connection::setBusyTimeout(int milliseconds)
{
    // Zero or less removes the handler, and a locked store is then reported at once.
    sqlite3_busy_handler(db_, milliseconds > 0 ? &retryEveryMillisecond : nullptr,
                         reinterpret_cast<void*>(static_cast<intptr_t>(milliseconds)));
}

// The limit covers each string, blob and whole row on this connection; going over it fails with
// SQLITE_TOOBIG. A negative number changes nothing.
void Connection::setValueSizeLimit(int bytes) { sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, bytes); }

void Connection::setKeepJournalFiles(bool keep)
{
    int flag = keep ? 1 : 0;
    // The two settings belong together: the first leaves the -wal and -shm files in place at the
    // last close, the second skips copying the log into the main file then. What was not yet
    // copied lives only in the -wal file, which must stay beside the store.
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

bool Connection::isReadOnly() const { return !inMemory_ && sqlite3_db_readonly(db_, "main") == 1; }

// Autocommit is off from BEGIN until COMMIT or ROLLBACK. A moved-from connection has no handle and
// counts as outside a transaction.
bool Connection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Connection::rollbackQuietly()
{
    // After some failures, such as a full disk, SQLite may have rolled back by itself, hence the
    // test first. The direct call ignores its result, so an error already being handled is not
    // replaced by another.
    if (inTransaction())
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

StoreError Connection::error(int resultCode) const { return makeError(db_, resultCode, path_); }

void Connection::fail(int resultCode) const
{
    StoreError failure = error(resultCode);
    DamageWatch::notice(watch_, resultCode);
    throw failure;
}

void Connection::setDamageHandler(std::function<void()> handler)
{
    // A moved-from connection has given its watch away and needs a new one. An empty handler turns
    // the notices off.
    if (!watch_)
        watch_ = std::make_shared<DamageWatch>();
    watch_->handler = std::move(handler);
}

} // namespace talvo::library::sqlite
