#pragma once

// The lists and figures the library window derives from the store's listing,
// and how its rows and sections read. Pure functions of their inputs; the
// calendar questions (today, yesterday, this week, this month) are asked in
// the local time zone of `now`, with the week starting on the locale's first
// day. Main thread (the text tables).

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingListing.h"
#include "Support/Date.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

// Whose meetings the window shows: the signed-in account's, the ones
// without owner while signed out, none while the sign-in is being restored.
struct LibraryScope {
    SignIn signIn = SignIn::unknown;
    std::optional<QString> subject;

    bool includes(const std::optional<QString>& ownerSubject) const;
};

namespace LibraryLists {

// Newest first; meetings that started at the same time keep their order.
void sortNewestFirst(QList<library::ListedMeeting>& meetings);

// Not in the trash and in the scope, in order.
QList<library::ListedMeeting> visible(const QList<library::ListedMeeting>& all, const LibraryScope& scope);
// In the trash and in the scope.
int trashCount(const QList<library::ListedMeeting>& all, const LibraryScope& scope);
// The meetings of other accounts, not in the trash; 0 unless signed in.
int foreignCount(const QList<library::ListedMeeting>& all, const LibraryScope& scope);
// Without owner, not in the trash, and done being captured (completed or recovered).
int unownedCount(const QList<library::ListedMeeting>& all);

// Each meeting's part in the lists and counts above.
bool isVisible(const library::ListedMeeting& meeting, const LibraryScope& scope);
bool isSettled(const library::ListedMeeting& meeting, const LibraryScope& scope);
bool isInScopesTrash(const library::ListedMeeting& meeting, const LibraryScope& scope);
bool isForeign(const library::ListedMeeting& meeting, const LibraryScope& scope);
bool isUnowned(const library::ListedMeeting& meeting);
// What the welcome panel counts as pending: neither being sent nor delivered.
bool awaitsDelivery(library::DeliveryState state);

// The counts above, and those of the settled meetings, of a listing's groups
// (MeetingContext::listingSummary) rather than its meetings.
struct GroupCounts {
    int settled = 0;
    int trash = 0;
    int foreign = 0;
    int unowned = 0;
    // Of the settled meetings: their lengths that are finite and above zero,
    // added up, and how many of them `counts` counts.
    double settledPositiveSeconds = 0;
    int settledCounted = 0;
};
GroupCounts countGroups(const QList<library::ListingGroup>& groups, const LibraryScope& scope,
                        const std::function<bool(const library::ListedMeeting&)>& counts);

} // namespace LibraryLists

// A run of listed meetings under one section title.
struct DateGroup {
    QString id; // "today", "yesterday", "week", "month", a month-and-year text, or "local"
    QString title;
    QStringList meetingIDs;

    friend bool operator==(const DateGroup&, const DateGroup&) = default;
};

class DateGroups {
public:
    // The calendar questions are asked of `now`'s date in its own time zone.
    DateGroups(const QDateTime& now, const QLocale& locale);
    ~DateGroups();
    DateGroups(const DateGroups&) = delete;
    DateGroups& operator=(const DateGroups&) = delete;

    struct Key {
        QString id;
        QString title;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key(Date startedAt) const;

    // Signed out: one section "local" (none for no meetings). Otherwise runs
    // of consecutive meetings with the same key, in list order.
    QList<DateGroup> groups(const QList<library::ListedMeeting>& listed, SignIn signIn) const;

    // The first day of the week `date` lies in, for the locale.
    QDate weekStart(QDate date) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The start time of a row: the time for today and yesterday, weekday and
// time within this week, day and month before.
class MeetingRowTimes {
public:
    MeetingRowTimes(const QDateTime& now, const QLocale& locale);
    ~MeetingRowTimes();
    MeetingRowTimes(const MeetingRowTimes&) = delete;
    MeetingRowTimes& operator=(const MeetingRowTimes&) = delete;

    QString text(Date startedAt) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace MeetingRowTexts {
// The length in whole minutes, rounded (halves up), at least 1.
qint64 minutes(double durationSeconds);
// "… min" of the row's meta line.
QString minutesText(double durationSeconds);
} // namespace MeetingRowTexts

} // namespace talvo::desk
