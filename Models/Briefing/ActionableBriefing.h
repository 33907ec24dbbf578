#pragma once

// The service's digest of the seller's day: the pipeline in one line, the
// deals that need attention, today's calendar, proposals without a budget,
// meetings without objectives, pending wow moments, and a look ahead at
// tomorrow and at the next day with anything in the calendar. The core is read
// strictly; nothing in the look-ahead can make the briefing fail.

#include "Models/Briefing/BriefingCalendar.h"
#include "Models/Briefing/BriefingDeal.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A meeting without objectives: its event and its deal.
struct BriefingMeetingWarning {
    BriefingCalendarEvent event;
    BriefingDeal deal;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.event, "event");
        v(r.deal, "deal");
    }
    friend bool operator==(const BriefingMeetingWarning&, const BriefingMeetingWarning&) = default;
};

// A surprise planned for the customer of a deal, still pending.
struct BriefingWowMoment {
    QString id;
    QString dealId;
    QString dealTitle;
    QString description;
    QString category;                  // free text
    std::optional<QString> plannedFor; // as the service sends it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
        v(r.description, "description");
        v(r.category, "category");
        v(r.plannedFor, "plannedFor");
    }
    friend bool operator==(const BriefingWowMoment&, const BriefingWowMoment&) = default;
};

struct ActionableBriefing {
    QString date; // the day it is for, as the service sends it
    QString pipelineLine;
    QList<BriefingDeal> stalled;
    QList<BriefingDeal> atRisk;
    QList<BriefingDeal> topNba;
    QList<BriefingDeal> overdueFollowups;
    QList<BriefingCalendarEvent> todayEvents;
    bool calendarSkipped = false;
    std::optional<BriefingAgenda> agenda;
    std::optional<QList<BriefingDeal>> proposalWithoutBudget;
    std::optional<QList<BriefingMeetingWarning>> meetingsWithoutObjectives;
    std::optional<QList<BriefingWowMoment>> pendingWowMoments;
    // The look-ahead: what cannot be read is left out, never a failure.
    std::optional<QList<BriefingCalendarEvent>> tomorrowEvents;
    std::optional<BriefingTomorrowAgenda> tomorrowAgenda;
    std::optional<BriefingNextBusyDay> nextBusyDay;
    // The service stated that no day ahead has anything: "nextBusyDay" sent as
    // null says so whatever "nextBusyDayKnownEmpty" holds.
    bool nextBusyDayKnownEmpty = false;

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.date, "date");
        v(r.pipelineLine, "pipelineLine");
        v(r.stalled, "stalled");
        v(r.atRisk, "atRisk");
        v(r.topNba, "topNba");
        v(r.overdueFollowups, "overdueFollowups");
        v(r.todayEvents, "todayEvents");
        v(r.calendarSkipped, "calendarSkipped");
        v(r.agenda, "agenda");
        v(r.proposalWithoutBudget, "proposalWithoutBudget");
        v(r.meetingsWithoutObjectives, "meetingsWithoutObjectives");
        v(r.pendingWowMoments, "pendingWowMoments");
        v(r.tomorrowEvents, "tomorrowEvents", Field::lenient | ListCoding::lossy);
        v(r.tomorrowAgenda, "tomorrowAgenda", Field::lenient);
        v(r.nextBusyDay, "nextBusyDay", Field::lenient);
        v(r.nextBusyDayKnownEmpty, "nextBusyDayKnownEmpty", Field::lenient);
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingMeetingWarning)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingWowMoment)
TALVO_DECLARE_JSON_CODEC(talvo::models::ActionableBriefing)
