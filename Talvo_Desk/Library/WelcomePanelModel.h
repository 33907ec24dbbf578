#pragma once

// The library's home when the signed-in account has meetings: the date
// line, the week's figures (meetings begun this week, recorded minutes,
// meetings not delivered), and which notices stand above them, in order:
// recovered meetings, held recordings, claimed meetings. The date and the
// figures follow a tick of the clock every 60 s while the panel is shown, so
// that midnight and a new week show within a minute. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class ClaimedMeetingsNotice;
class HomeEnvironment;
class LibraryViewModel;

class WelcomePanelModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Home/ClaimedMeetingsNotice.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    Q_PROPERTY(talvo::desk::ClaimedMeetingsNotice* claimed READ claimed CONSTANT)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY nowChanged)
    Q_PROPERTY(QString thisWeekText READ thisWeekText NOTIFY figuresChanged)
    Q_PROPERTY(QString minutesText READ minutesText NOTIFY figuresChanged)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY figuresChanged)
    Q_PROPERTY(bool pendingIsWarning READ pendingIsWarning NOTIFY figuresChanged)
    // 0 when the notice is not shown.
    Q_PROPERTY(int recoveredCount READ recoveredCount NOTIFY noticesChanged)
    Q_PROPERTY(int heldCount READ heldCount NOTIFY noticesChanged)

public:
    static constexpr Duration tickPeriod = std::chrono::seconds(60);

    struct Stats {
        int thisWeek = 0;
        int minutes = 0;
        int pending = 0;
        friend bool operator==(const Stats&, const Stats&) = default;
    };

    WelcomePanelModel(HomeEnvironment& environment, LibraryViewModel& library, const Clock& clock,
                      QLocale locale = QLocale(), QObject* parent = nullptr);
    ~WelcomePanelModel() override;

    // The start of the week that holds `now` in local time, on the locale's first weekday.
    static Date weekStart(Date now, const QLocale& locale);
    static Stats stats(const QList<library::ListedMeeting>& meetings, Date now, const QLocale& locale);
    Stats stats() const;

    ClaimedMeetingsNotice* claimed() const { return claimed_; }
    Date now() const { return now_; }
    QString dateLine() const;
    QString thisWeekText() const { return QString::number(stats().thisWeek); }
    QString minutesText() const { return QString::number(stats().minutes); }
    QString pendingText() const { return QString::number(stats().pending); }
    bool pendingIsWarning() const { return stats().pending != 0; }
    int recoveredCount() const;
    int heldCount() const;

    // The panel came on screen: the date is read again and the tick runs
    // until it goes.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();

signals:
    void nowChanged();
    void figuresChanged();
    void noticesChanged();

private:
    void scheduleTick();

    HomeEnvironment& environment_;
    LibraryViewModel& library_;
    const Clock& clock_;
    QLocale locale_;
    ClaimedMeetingsNotice* claimed_;
    Date now_;
    TimerHandle tick_;
};

} // namespace talvo::desk
