#pragma once

// What the recovery notices, the held recordings sheet and the recovered
// meeting's callout need of the app: what launch recovery announced (the
// recovered meetings, the recordings it held back), the held recordings and
// their import, the recordings folder and the file manager. The shell implements it over the root environment; tests
// give their own. Main thread only.

#include "MeetingLibrary/HeldRecordings.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::desk {

class RecoveryEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecoveryEnvironment() override = default;

    // Meetings launch recovery rebuilt, still to be announced.
    virtual int recoveredMeetingCount() const = 0;
    virtual void clearRecoveredMeetings() = 0;
    // Recordings launch recovery held back, still to be announced.
    virtual int heldNoticeCount() const = 0;
    virtual void clearHeldNotice() = 0;
    virtual bool heldRecordingsShown() const = 0;
    virtual void setHeldRecordingsShown(bool shown) = 0;
    // The held recordings still outside the library, newest first.
    virtual QList<library::HeldRecordings::Item> heldRecordings() const = 0;
    // Scans the recordings folder again.
    virtual void refreshHeldRecordings() = 0;
    // Imports those held recordings and scans again: the error text to show, none on success.
    virtual std::optional<QString> recoverHeldRecordings(const QSet<QString>& ids) = 0;
    virtual QString recordingsDirectory() const = 0;
    // Shows the files selected in the file manager, else the folder; true when the file manager took them.
    virtual QCoro::Task<bool> showInFileManager(QStringList paths, QString fallbackFolder) = 0;

Q_SIGNALS:
    void recoveredMeetingsChanged();
    void heldNoticeChanged();
    void heldRecordingsShownChanged();
    void heldRecordingsChanged();
};

} // namespace talvo::desk
