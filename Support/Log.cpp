/*
 * Sends Qt's log messages to journald or standard error, and keeps copies in memory while captures
 * are alive. Qt calls one process-wide handler: talvoMessageHandler writes a message out, while
 * captureHandler, installed by the first live capture, records it and then forwards it to the
 * handler it displaced. Both installing and capturing change that chain under the registry's
 * mutex, so they may come in either order. Each capture's entries sit in a shared state with its
 * own mutex, which logging threads fill and the query methods read.
 */
#include "Support/Log.h"

#include "Support/AppIdentity.h"

#define SD_JOURNAL_SUPPRESS_LOCATION // the location is the caller's, passed by hand below
#include <systemd/sd-journal.h>

#include <QByteArray>
#include <QTime>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <vector>

namespace talvo {

struct LogCapture::State {
    mutable std::mutex mutex;
    QList<LogCapture::Entry> entries;
};

namespace {

constexpr const char* journalSocket = "/run/systemd/journal/socket";

// Atomic because any logging thread reads it while installLogHandler may be storing a new choice.
std::atomic<LogDestination> chosenDestination{LogDestination::standardError};

const char* categoryName(const QMessageLogContext& context)
{
    // Qt may pass a null or an empty category; both become "default", so a recorded entry's
    // category is not empty.
    return context.category && *context.category ? context.category : "default";
}

// syslog priorities: 2 critical, 3 error, 4 warning, 6 info, 7 debug.
const char* journalPriority(QtMsgType level)
{
    switch (level) {
    case QtDebugMsg:
        return "PRIORITY=7";
    case QtInfoMsg:
        return "PRIORITY=6";
    case QtWarningMsg:
        return "PRIORITY=4";
    case QtCriticalMsg:
        return "PRIORITY=3";
    case QtFatalMsg:
        return "PRIORITY=2";
    }
    return "PRIORITY=6";
}

void writeStandardError(QtMsgType level, const QMessageLogContext& context, const QString& message)
{
    QByteArray line = QTime::currentTime().toString(u"HH:mm:ss.zzz").toLatin1();
    line += ' ';
    line += logLevelName(level);
    line += ' ';
    line += categoryName(context);
    line += ": ";
    line += message.toUtf8();
    line += '\n';
    // One fwrite per line: stdio locks the stream, so lines of different threads never interleave.
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    // A fatal message aborts the process once the handler returns, so the line must not wait in a
    // buffer.
    std::fflush(stderr);
}

bool writeJournal(QtMsgType level, const QMessageLogContext& context, const QString& message)
{
    std::vector<QByteArray> fields;
    // Four fields are always present; file and line add two, the function one: seven at most.
    fields.reserve(7);
    fields.push_back("MESSAGE=" + message.toUtf8());
    fields.emplace_back(journalPriority(level));
    fields.push_back(QByteArray("SYSLOG_IDENTIFIER=") + bundleIdentifier);
    fields.push_back(QByteArray("TALVO_CATEGORY=") + categoryName(context));
    if (context.file) {
        fields.push_back(QByteArray("CODE_FILE=") + context.file);
        fields.push_back("CODE_LINE=" + QByteArray::number(context.line));
    }
    if (context.function)
        fields.push_back(QByteArray("CODE_FUNC=") + context.function);

    // The vectors only point into the byte arrays, so `fields` must stay alive and unchanged until
    // the send returns.
    std::vector<iovec> vectors;
    vectors.reserve(fields.size());
    for (QByteArray& field : fields)
        vectors.push_back(iovec{field.data(), static_cast<size_t>(field.size())});
    // sd_journal_sendv returns a negative errno on failure; the false given then makes the caller
    // fall back to standard error.
    return sd_journal_sendv(vectors.data(), static_cast<int>(vectors.size())) >= 0;
}

void talvoMessageHandler(QtMsgType level, const QMessageLogContext& context, const QString& message)
{
    // libsystemd drops a message silently when the socket is gone, so look before sending.
    if (chosenDestination.load() == LogDestination::journal && journalAvailable()
        && writeJournal(level, context, message))
        return;
    writeStandardError(level, context, message);
}

// Live captures and the handler they displaced. Never destroyed: messages may
// arrive while static objects are being torn down.
struct CaptureRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogCapture::State>> captures;
    QtMessageHandler previous = nullptr;
};

CaptureRegistry& captureRegistry()
{
    static auto* registry = new CaptureRegistry;
    return *registry;
}

void captureHandler(QtMsgType level, const QMessageLogContext& context, const QString& message)
{
    // Copies the targets and the next handler under the lock, then works without it: the forwarded
    // handler may be slow or take the registry's mutex itself. The shared pointers keep a state
    // valid even if its LogCapture is destroyed meanwhile.
    std::vector<std::shared_ptr<LogCapture::State>> targets;
    QtMessageHandler previous = nullptr;
    {
        auto& registry = captureRegistry();
        std::lock_guard lock(registry.mutex);
        targets = registry.captures;
        previous = registry.previous;
    }
    const LogCapture::Entry entry{QString::fromUtf8(categoryName(context)), level, message};
    for (const auto& state : targets) {
        std::lock_guard lock(state->mutex);
        state->entries.append(entry);
    }
    if (previous)
        previous(level, context, message);
}

} // namespace

const char* logLevelName(QtMsgType level)
{
    switch (level) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "info";
}

bool journalAvailable()
{
    struct stat info {};
    return ::stat(journalSocket, &info) == 0 && S_ISSOCK(info.st_mode);
}

QtMessageHandler installLogHandler(LogDestination destination)
{
    if (destination == LogDestination::automatic)
        destination = journalAvailable() ? LogDestination::journal : LogDestination::standardError;
    // Stored before the handler goes in, so the first message it receives already finds the
    // resolved destination, not `automatic`.
    chosenDestination.store(destination);

    // While a capture is alive the capture handler stays first in line; ours
    // becomes the one it forwards to.
    auto& registry = captureRegistry();
    std::lock_guard lock(registry.mutex);
    if (!registry.captures.empty()) {
        const QtMessageHandler replaced = registry.previous;
        registry.previous = talvoMessageHandler;
        return replaced;
    }
    return qInstallMessageHandler(talvoMessageHandler);
}

LogCapture::LogCapture() : state_(std::make_shared<State>())
{
    auto& registry = captureRegistry();
    std::lock_guard lock(registry.mutex);
    // Only the first capture installs the handler. A second install would return captureHandler
    // itself as `previous`, and each message would then forward to itself without end. A message
    // arriving on another thread just after the install waits for the mutex, and so finds both
    // `previous` and this capture set.
    if (registry.captures.empty())
        registry.previous = qInstallMessageHandler(captureHandler);
    registry.captures.push_back(state_);
}

LogCapture::~LogCapture()
{
    auto& registry = captureRegistry();
    std::lock_guard lock(registry.mutex);
    // With captures A and B alive, ending A removes just its state and leaves the handler in
    // place; ending B empties the list and restores the displaced handler.
    std::erase(registry.captures, state_);
    if (registry.captures.empty()) {
        // Qt tells which handler is current only by replacing it, hence the swap first and the
        // check after.
        const QtMessageHandler current = qInstallMessageHandler(registry.previous);
        // Someone replaced the capture handler meanwhile: theirs stays.
        if (current != captureHandler)
            qInstallMessageHandler(current);
        registry.previous = nullptr;
    }
}

QList<LogCapture::Entry> LogCapture::entries() const
{
    std::lock_guard lock(state_->mutex);
    // The caller gets a snapshot: QList shares its data until the next append, which then
    // detaches.
    return state_->entries;
}

QList<LogCapture::Entry> LogCapture::entries(QStringView category) const
{
    QList<Entry> selected;
    std::lock_guard lock(state_->mutex);
    for (const Entry& entry : state_->entries) {
        // An exact match: here an empty category selects nothing, whereas contains() and count()
        // take it as any.
        if (entry.category == category)
            selected.append(entry);
    }
    return selected;
}

bool LogCapture::contains(QStringView category, QtMsgType level, QStringView fragment) const
{
    std::lock_guard lock(state_->mutex);
    return std::any_of(state_->entries.cbegin(), state_->entries.cend(), [&](const Entry& entry) {
        // Levels are compared for equality, not as a minimum: asking for warnings does not find a
        // critical entry. An empty fragment is contained in every message, so the default tests
        // category and level alone.
        return (category.isEmpty() || entry.category == category) && entry.level == level
            && entry.message.contains(fragment);
    });
}

qsizetype LogCapture::count(QStringView category, QtMsgType level) const
{
    std::lock_guard lock(state_->mutex);
    return std::count_if(state_->entries.cbegin(), state_->entries.cend(), [&](const Entry& entry) {
        return (category.isEmpty() || entry.category == category) && entry.level == level;
    });
}

void LogCapture::clear()
{
    // Empties this capture alone; other live captures keep their own entries, and recording goes
    // on.
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
}

QString LogCapture::dump() const
{
    QString text;
    std::lock_guard lock(state_->mutex);
    for (const Entry& entry : state_->entries) {
        text += QString::fromLatin1(logLevelName(entry.level)) + u' ' + entry.category + QStringLiteral(": ")
            + entry.message + u'\n';
    }
    return text;
}

} // namespace talvo
