#pragma once

// The notice over the library's home that asks what to do with the meetings
// claimed at this sign-in: send the pending ones now, one after the other,
// or decide later. Sending takes them off the persisted list of claimed
// meetings that wait for an explicit send before the first delivery starts,
// so that a failed one is not offered again; "later" and "done" only hide
// the notice. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

class HomeEnvironment;

class ClaimedMeetingsNotice final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the welcome panel's model")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(QString sendText READ sendText NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)

public:
    // `meetings` gives the panel's meetings (the account's, not in the
    // trash, not being captured), newest first.
    ClaimedMeetingsNotice(HomeEnvironment& environment, std::function<QList<library::ListedMeeting>()> meetings,
                          QObject* parent = nullptr);

    bool isShown() const;
    QString title() const;
    // The claimed meetings among the panel's whose delivery is pending or
    // failed, in the panel's order.
    QStringList pendingMeetingIDs() const;
    int pendingCount() const { return static_cast<int>(pendingMeetingIDs().size()); }
    QString sendText() const;
    bool isSending() const { return isSending_; }

    Q_INVOKABLE void sendAll();
    // Later, done: the notice goes; the persisted list stays as it is.
    Q_INVOKABLE void dismiss();

    // The panel's meetings changed.
    void meetingsChanged() { emit changed(); }

signals:
    void changed();

private:
    HomeEnvironment& environment_;
    std::function<QList<library::ListedMeeting>()> meetings_;
    bool isSending_ = false;
};

} // namespace talvo::desk
