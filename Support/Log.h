#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>

// Each component logs under its own category, named as the product names it
// ("MeetingSession", "DualTrackRecorder", ...). A module declares its
// categories itself, in a header or in a .cpp, inside its own namespace:
//
//     TALVO_LOG_CATEGORY(lcMeetingSession, "MeetingSession")
//     ...
//     qCWarning(lcMeetingSession) << "Registrazione interrotta:" << meetingId;
//
// The category is a function-local static behind an inline function, so the
// same line may sit in a header included by many translation units and all of
// them share one category object.
#define TALVO_LOG_CATEGORY(function, name)                                                                             \
    inline const QLoggingCategory& function()                                                                          \
    {                                                                                                                  \
        static const QLoggingCategory category(name);                                                                  \
        return category;                                                                                               \
    }

namespace talvo {

enum class LogDestination {
    automatic,     // the journal when its socket exists, standard error otherwise
    journal,       // journald; an entry it refuses goes to standard error
    standardError, // one readable line per message
};

// Installs the process-wide Qt message handler. Journal entries carry
// MESSAGE, PRIORITY, SYSLOG_IDENTIFIER (the subsystem: bundleIdentifier), TALVO_CATEGORY and,
// when Qt knows it, the code location. Returns the handler it replaced.
QtMessageHandler installLogHandler(LogDestination destination = LogDestination::automatic);

// Whether journald listens on this machine.
bool journalAvailable();

// Records every message logged while it is alive, from any thread, whether
// or not installLogHandler() ran. Messages still reach the handler that was
// in place before. Captures may nest and end in any order; the previous
// handler returns when the last one ends.
class LogCapture {
public:
    struct Entry {
        QString category;
        QtMsgType level = QtDebugMsg;
        QString message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<Entry> entries() const;
    QList<Entry> entries(QStringView category) const;
    // Entries of the category (any category when empty) at the level whose
    // message contains the fragment.
    bool contains(QStringView category, QtMsgType level, QStringView fragment = {}) const;
    qsizetype count(QStringView category, QtMsgType level) const;
    void clear();

    // Every entry as "level category: message", one a line, for failure output.
    QString dump() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// "debug", "info", "warning", "critical", "fatal".
const char* logLevelName(QtMsgType level);

} // namespace talvo
