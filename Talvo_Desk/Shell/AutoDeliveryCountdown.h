#pragma once

// The automatic delivery after a meeting: five seconds counted down on the
// clock for one meeting at a time, then the delivery, unless the countdown
// was cancelled or the meeting was sent by hand meanwhile. A meeting whose
// audio finished closing is considered again: counted down only when the
// audio gate lets it through and the library's rule of what is sent by
// itself (DeliveryQueue::selfSend) says it goes for the first time. Main
// thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Shell/EnvironmentTask.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class CrmDelivery;
class MeetingOwnership;
class MeetingSession;

class AutoDeliveryCountdown final : public QObject {
    Q_OBJECT

public:
    static constexpr int countdownSeconds = 5;

    struct Services {
        CrmDelivery& delivery;
        library::MeetingStore& store;
        MeetingSession& session;
        const MeetingOwnership& ownership;
        const AppSettings& settings;
        const Clock& clock;
    };

    explicit AutoDeliveryCountdown(Services services, QObject* parent = nullptr);
    ~AutoDeliveryCountdown() override;

    // Starts the countdown of `meeting`, ending any other.
    void start(const library::StoredMeetingPtr& meeting);
    // Clears the countdown; with a meeting, only when that meeting is the one counted down.
    void cancel(const library::StoredMeetingPtr& meeting = {});
    // The meeting's audio finished closing: a hold put on it for that reason
    // is lifted, and it is considered.
    void audioDidFinalize(const QString& meetingID);
    // Counted down when it still may be: the audio gate lets it through and
    // the rule of what is sent by itself lets it go for the first time.
    QCoro::Task<> consider(library::StoredMeetingPtr meeting);

    const std::optional<int>& countdown() const { return countdown_; }
    const std::optional<QString>& meetingID() const { return meetingID_; }
    const std::optional<EnvironmentTask>& task() const { return task_; }
    std::optional<int> countdownFor(const library::StoredMeeting& meeting) const;
    // The part of the gate a meeting meets before it is saved: the setting,
    // and an owner that is the account signed in. The notes panel asks it
    // of the recording it shows, to say what follows the stop.
    bool countsDownMeetingsOf(const std::optional<QString>& ownerSubject) const;

Q_SIGNALS:
    void countdownChanged();
    void meetingIDChanged();
    void taskChanged();

private:
    // The library's rule, asked with the account, the claimed meetings and the setting.
    bool mayCountDown(const library::StoredMeeting& meeting) const;
    void countDown(EnvironmentTask task, library::StoredMeetingPtr meeting);
    QCoro::Task<> deliverCountedDown(EnvironmentTask task, library::StoredMeetingPtr meeting);

    Services services_;
    std::optional<int> countdown_;
    std::optional<QString> meetingID_;
    std::optional<EnvironmentTask> task_;
};

} // namespace talvo::desk
