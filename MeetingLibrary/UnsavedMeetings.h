#pragma once

// The finished meetings the store refused, kept in memory with the outcome
// of their rescue copy beside the audio until a retry saves them; the menu
// bar shows how many there are and whether their copies are whole, reduced
// or missing. The rescue files carry them across a restart. Main thread only.

#include "MeetingLibrary/MeetingRescueFile.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Date.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace talvo::library {

class UnsavedMeetings final : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    struct Entry {
        StoredMeetingPtr meeting;
        QString error;
        std::optional<MeetingRescueFile::WriteOutcome> rescue;
    };

    using Save = std::function<void(const StoredMeetingPtr&)>;

    explicit UnsavedMeetings(QObject* parent = nullptr);

    const QList<Entry>& entries() const { return entries_; }
    void setEntries(QList<Entry> entries);
    bool isEmpty() const { return entries_.isEmpty(); }
    int count() const { return int(entries_.size()); }
    std::optional<QString> lastError() const;
    QStringList reducedRescueIDs() const;
    QStringList missingRescueIDs() const;
    bool contains(const QString& meetingID) const;

    // Writes the meeting's rescue copy into `folder` and keeps the meeting;
    // a meeting already listed keeps its place with the new error and copy.
    MeetingRescueFile::WriteOutcome add(const StoredMeetingPtr& meeting, const QString& error, const QString& folder,
                                        Date now, const MeetingRescueFile::Writer& write);
    static MeetingRescueFile::WriteOutcome writeRescue(const StoredMeeting& meeting, const QString& folder, Date now,
                                                       const MeetingRescueFile::Writer& write);
    // Writes every entry's copy again; true when none is left missing.
    bool writeRescueFiles(const QString& folder, Date now, const MeetingRescueFile::Writer& write);
    // Tries `save` on every entry in order; a saved one leaves the list after
    // `onSaved`, a failed one keeps the new error. True when the list is empty.
    bool retry(const Save& save, const Save& onSaved);

signals:
    void entriesChanged();

private:
    QList<Entry> entries_;
};

} // namespace talvo::library
