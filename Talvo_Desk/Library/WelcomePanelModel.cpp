#include "Talvo_Desk/Library/WelcomePanelModel.h"

#include "Support/Coding/Checked.h"
#include "Talvo_Desk/Home/ClaimedMeetingsNotice.h"
#include "Talvo_Desk/Home/HomeEnvironment.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QDateTime>

#include <cmath>

namespace talvo::desk {

namespace {

// Whether this week's meetings, seen from `now`, are all among the summary's newest.
bool coversThisWeek(const LibraryViewModel::ProvisionalFigures& figures, Date now, const QLocale& locale)
{
    const QList<library::ListedMeeting>& newest = *figures.newest;
    return newest.size() == figures.count
        || (!newest.isEmpty() && newest.last().startedAt < WelcomePanelModel::weekStart(now, locale));
}

} // namespace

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
    // The window's first frame from the listing's summary only where it
    // holds this panel's figures: no meeting claimed (the notice reads the
    // meetings), and this week within the summary's newest meetings, the
    // week stats() counts (of now_, not of the clock: asked of another day,
    // stats() would read the whole listing inside the frame's bindings).
    library_.setSummaryCheck([this](const LibraryViewModel::ProvisionalFigures& figures) {
        return environment_.claimedMeetingIDs().isEmpty() && coversThisWeek(figures, now_, locale_);
    });
    connect(&library_, &LibraryViewModel::listingChanged, this, [this] {
        emit figuresChanged();
        claimed_->meetingsChanged();
    });
    connect(&environment_, &HomeEnvironment::noticesChanged, this, &WelcomePanelModel::noticesChanged);
}

WelcomePanelModel::~WelcomePanelModel()
{
    tick_.cancel();
    library_.setSummaryCheck({});
}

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
        if (LibraryLists::awaitsDelivery(meeting.deliveryState))
            ++result.pending;
    }
    result.minutes = checkedInteger<int>(totalSeconds / 60.0).value_or(0);
    return result;
}

WelcomePanelModel::Stats WelcomePanelModel::stats() const
{
    // The window's first frame, before its whole listing is in: the summary's
    // figures, and this week's meetings among the newest when they reach
    // back past the week's start (or are all of them).
    if (const auto figures = library_.provisionalFigures()) {
        if (coversThisWeek(*figures, now_, locale_)) {
            Stats result;
            result.thisWeek = stats(*figures->newest, now_, locale_).thisWeek;
            result.minutes = checkedInteger<int>(figures->positiveSeconds / 60.0).value_or(0);
            result.pending = figures->awaitingDelivery;
            return result;
        }
    }
    return stats(library_.settledMeetings(), now_, locale_);
}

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
