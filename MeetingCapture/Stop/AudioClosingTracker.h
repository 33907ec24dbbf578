#pragma once

// Remembers, per meeting, the recorder stop that outlived the stop
// procedure's limit, so that the app can ask whether a meeting's audio is
// still closing (to hold back its delivery or its deletion, to weigh a quit),
// be told when it has closed, and wait a bounded time for all of them at
// quit. Lives on the main thread; it only awaits the work, never cancels it.

#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace talvo::capture {

class AudioClosingTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList closingIDs READ closingIDList NOTIFY closingChanged)
    Q_PROPERTY(bool idle READ isIdle NOTIFY closingChanged)

public:
    explicit AudioClosingTracker(const Clock& clock, QObject* parent = nullptr);

    bool isClosing(const QString& meetingID) const { return closing_.contains(meetingID); }
    bool isIdle() const { return closing_.isEmpty(); }
    QSet<QString> closingIDs() const;

    // Registers the work that ends when the meeting's audio files are final,
    // replacing an earlier one of the same meeting, and watches it: when it
    // ends and is still the registered one, the entry goes and onFinalized
    // is called with the identifier.
    void track(const QString& meetingID, WorkCompletion work);

    // Waits at most `limit` (continuous time) for the registered work; true
    // when nothing is closing any more at the end. Entries seen ending here
    // are removed without onFinalized. Never throws.
    QCoro::Task<bool> waitUntilClosed(Duration limit);

    // Called on the main thread when a watched work ends.
    std::function<void(const QString& meetingID)> onFinalized;

Q_SIGNALS:
    void closingChanged();

private:
    QStringList closingIDList() const;
    void removeIfStill(const QString& meetingID, const WorkCompletion& work);

    const Clock& clock_;
    QHash<QString, WorkCompletion> closing_;
};

} // namespace talvo::capture
