#include "Talvo_Desk/Library/WelcomePanelModel.h"

#include "Support/Coding/Checked.h"
#include "Talvo_Desk/Home/ClaimedMeetingsNotice.h"
#include "Talvo_Desk/Home/HomeEnvironment.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QDateTime>

#include <cmath>

namespace talvo::desk {

WelcomePanelModel::WelcomePanelModel(HomeEnvironment& environment, LibraryViewModel& library, const Clock& clock,
                                     QLocale locale, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , library_(library)
    , clock_(clock)
    , locale_(std::move(locale))
    , claimed_(new ClaimedMeetingsNotice(
          environment, [&library] { return library.settledMeetings(); }, this))
    , now_(clock.now())
{
    connect(&library_, &LibraryViewModel::listingChanged, this, [this] {
        emit figuresChanged();
        claimed_->meetingsChanged();
    });
    connect(&environment_, &HomeEnvironment::noticesChanged, this, &WelcomePanelModel::noticesChanged);
}

WelcomePanelModel::~WelcomePanelModel() { tick_.cancel(); }

Date WelcomePanelModel::weekStart(Date now, const QLocale& locale)
{
    const QDate today = now.toQDateTime().toLocalTime().date();
    if (!today.isValid())
        return now.addingSeconds(-604800);
    // Days back to the locale's first weekday, counted on the calendar: a
    // week that holds a clock change still starts at its first midnight.
    const int back = (today.dayOfWeek() - static_cast<int>(locale.firstDayOfWeek()) + 7) % 7;
    const QDateTime start = today.addDays(-back).startOfDay();
    if (!start.isValid())
        return now.addingSeconds(-604800);
    return Date::fromQDateTime(start);
}

WelcomePanelModel::Stats WelcomePanelModel::stats(const QList<library::ListedMeeting>& meetings, Date now,
                                                  const QLocale& locale)
{
    const Date start = weekStart(now, locale);
    Stats result;
    double totalSeconds = 0;
    for (const library::ListedMeeting& meeting : meetings) {
        if (meeting.startedAt >= start)
            ++result.thisWeek;
        // A damaged length (not a number, negative) adds nothing rather
        // than spoiling the whole figure.
        if (std::isfinite(meeting.durationSeconds) && meeting.durationSeconds > 0)
            totalSeconds += meeting.durationSeconds;
        if (meeting.deliveryState != library::DeliveryState::sending
            && meeting.deliveryState != library::DeliveryState::delivered)
            ++result.pending;
    }
    result.minutes = checkedInteger<int>(totalSeconds / 60.0).value_or(0);
    return result;
}

WelcomePanelModel::Stats WelcomePanelModel::stats() const { return stats(library_.settledMeetings(), now_, locale_); }

QString WelcomePanelModel::dateLine() const
{
    const QDate date = now_.toQDateTime().toLocalTime().date();
    const bool monthFirst = locale_.language() == QLocale::English && locale_.territory() == QLocale::UnitedStates;
    return locale_.toString(date, monthFirst ? QStringLiteral("dddd, MMMM d") : QStringLiteral("dddd d MMMM"));
}

int WelcomePanelModel::recoveredCount() const { return static_cast<int>(environment_.recoveredMeetingIDs().size()); }

int WelcomePanelModel::heldCount() const { return std::max(0, environment_.heldNoticeCount()); }

void WelcomePanelModel::shown()
{
    if (tick_.isActive())
        return;
    now_ = clock_.now();
    emit nowChanged();
    emit figuresChanged();
    scheduleTick();
}

void WelcomePanelModel::hidden() { tick_.cancel(); }

void WelcomePanelModel::scheduleTick()
{
    tick_ = clock_.after(tickPeriod, this, [this] {
        now_ = clock_.now();
        emit nowChanged();
        emit figuresChanged();
        scheduleTick();
    });
}

} // namespace talvo::desk

#include "moc_WelcomePanelModel.cpp"
