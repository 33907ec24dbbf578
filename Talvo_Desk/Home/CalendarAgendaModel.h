#pragma once

// The calendar agenda of the library window: the meetings of one day or of
// one calendar week from the desktop's calendars (through the meeting
// detector, only once the user agreed in the app), with a marker at the
// current time, from which a meeting is recorded or joined.
//
// Days are calendar days of the local time zone and weeks start on the
// locale's first weekday, so a week across a change of summer time still
// has seven days. `now` advances at each whole minute of the wall clock
// while the view is shown and the app is active; the events are read again
// at the first minute 300 s after the last load, at once on the refresh
// button, a change of period or mode, the app becoming active, a change of
// the calendars and the end of an access request. Main thread only.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Support/Clock.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::platform {
class CalendarStore;
}

namespace talvo::capture {
class MeetingDetector;
}

namespace talvo::desk {

class CalendarAgendaEnvironment;

class CalendarAgendaModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool hasAccess READ hasAccess NOTIFY changed)
    Q_PROPERTY(bool denied READ denied NOTIFY changed)
    Q_PROPERTY(bool requesting READ requesting NOTIFY changed)
    Q_PROPERTY(QString promptText READ promptText NOTIFY changed)
    Q_PROPERTY(QString promptButtonText READ promptButtonText NOTIFY changed)
    Q_PROPERTY(bool dayMode READ dayMode WRITE setDayMode NOTIFY changed)
    Q_PROPERTY(bool followsNow READ followsNow WRITE setFollowsNow NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(bool periodContainsNow READ periodContainsNow NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString nowText READ nowText NOTIFY changed)
    // [{day, heading, nowIndex (-1: no marker), rows: [row]}], in day order; a
    // row: {id, title, startText, durationText, live, ended, expanded, badge
    // ("live", "ended", "next" or ""), badgeText, calendarName, progress (-1:
    // none), endsAtText, attendeesText, showsActions, canJoin, canRecord, isLast}.
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)

public:
    // What the now marker's focusing depends on: a change of any field
    // brings the marker back into view while the agenda follows now.
    struct FocusKey {
        bool following = false;
        Date day;
        QStringList active;
        std::optional<QString> next;
        qint64 request = 0;
        friend bool operator==(const FocusKey&, const FocusKey&) = default;
    };

    struct Period {
        Date start;
        Date end;
        friend bool operator==(const Period&, const Period&) = default;
    };

    // All must outlive the model.
    CalendarAgendaModel(capture::MeetingDetector& detector, platform::CalendarStore& calendar,
                        CalendarAgendaEnvironment& environment, const Clock& clock, QObject* parent = nullptr);
    ~CalendarAgendaModel() override;

    // ---- state
    bool hasAccess() const { return hasAccess_; }
    bool denied() const { return denied_; }
    bool requesting() const { return requesting_; }
    bool dayMode() const { return dayMode_; }
    void setDayMode(bool dayMode);
    bool followsNow() const { return followsNow_; }
    // Turning it on jumps to today.
    void setFollowsNow(bool follows);
    Date selectedDate() const { return selectedDate_; }
    // A different value reloads.
    void setSelectedDate(Date date);
    Date now() const { return now_; }
    Date lastRefresh() const { return lastRefresh_; }
    const QList<capture::DetectedMeeting>& events() const { return events_; }
    const QSet<QString>& expanded() const { return expanded_; }
    qint64 focusRequest() const { return focusRequest_; }
    // Whether the clock runs (between appeared() and disappeared()).
    bool isClockRunning() const;

    // ---- derived
    Period visibleInterval() const;
    bool periodContainsNow() const;
    bool isEmpty() const { return events_.isEmpty(); }
    // The starts of the days listed, ascending.
    QList<Date> visibleDays() const;
    // The events listed under a day of visibleDays(), in the events' order.
    QList<capture::DetectedMeeting> eventsOfDay(Date day) const;
    // Where the now marker stands in a listed day: nothing but for today.
    std::optional<qsizetype> nowIndex(Date day) const;
    FocusKey focusKey() const;
    // The marker is on screen: with access, in a period holding now.
    bool showsNowMarker() const;

    QString promptText() const;
    QString promptButtonText() const;
    QString periodLabel() const;
    QString nowText() const;
    QVariantList days() const;

    // Seconds to the next whole minute of the wall clock, at least 1.
    static double clockDelay(Date now);
    // A conference link opened by Join: a conference host reached over
    // http or https, nothing else an invitation could carry.
    static bool isJoinable(const std::optional<QUrl>& link);
    // "1 h 30 min", "45 min": hours and minutes, units of value 0 left out.
    static QString durationText(double seconds);

    // ---- actions
    // A view came on screen (the first one: the first load, then the clock);
    // the clock stops when the last one has gone.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    Q_INVOKABLE void reload();
    // Asks for the consent, or after a refusal opens the settings.
    Q_INVOKABLE void permissionAction();
    // -1 previous, +1 next: a day or a week; stops following now.
    Q_INVOKABLE void shiftPeriod(int direction);
    Q_INVOKABLE void jumpToToday();
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void record(const QString& id);
    Q_INVOKABLE void join(const QString& id);

Q_SIGNALS:
    void changed();
    // Bring the now marker into view (the host scrolls to it).
    void focusNowRequested();

private:
    struct Clockwork;

    void tick();
    void scheduleTick();
    void publish();
    void updateFocus();
    const capture::DetectedMeeting* meetingWithId(const QString& id) const;

    capture::MeetingDetector& detector_;
    CalendarAgendaEnvironment& environment_;
    const Clock& clock_;
    std::unique_ptr<Clockwork> clockwork_;

    QList<capture::DetectedMeeting> events_;
    bool hasAccess_ = false;
    bool denied_ = false;
    bool requesting_ = false;
    Date selectedDate_;
    bool dayMode_ = true;
    bool followsNow_ = true;
    qint64 focusRequest_ = 0;
    QSet<QString> expanded_;
    Date now_;
    Date lastRefresh_{-62135596800.0}; // the distant past: year 1
    std::optional<FocusKey> shownFocusKey_;
    quint64 focusGeneration_ = 0;
    // Views on screen now.
    int viewers_ = 0;
};

} // namespace talvo::desk
