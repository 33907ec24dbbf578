/*
 * Pins the rules of a set of day helpers: which day an empty agenda offers, how day texts and
 * instants are classified, which actions an event allows at a given moment, and how log entries
 * decode. Helpers that depend on the present take it as an argument, so their results do not
 * follow the system clock. Day comparisons also take a time zone, and many cases sit close to
 * midnight in Rome, where a comparison made in UTC would give another day. The decoding cases
 * separate members that fall back from those whose loss fails the entry.
 */
#include "Models/Today/DayLog.h"

#include "Models/tests/ModelTesting.h"

#include <QDateTime>
#include <QTimeZone>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Turns a Rome wall clock reading into an instant, so the tables can be written in local time. The
// March dates used here fall before the change to summer time, so 23:30 on 10 March is 22:30 UTC.
Date dayLogRomeAt(int year, int month, int day, int hour, int minute)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Rome")));
}

// Sets just the id and the start. The start stays a text, so a case can pass either a plain date
// or a full timestamp, and that difference decides whether the event counts as a meeting.
BriefingCalendarEvent dayLogEvent(const char* id, const char* start)
{
    BriefingCalendarEvent event;
    event.id = QString::fromUtf8(id);
    event.start = QString::fromUtf8(start);
    return event;
}

} // namespace

TEST(DayLog, TimedStarts)
{
    // Only the dashed plain date counts as untimed here. The form with slashes and the empty text
    // are reported as timed, so a true result does not prove that the text can be read as a time.
    EXPECT_TRUE(isTimedBriefingStart(QStringLiteral("2025-03-10T09:00:00Z")));
    EXPECT_FALSE(isTimedBriefingStart(QStringLiteral("2025-03-10")));
    EXPECT_TRUE(isTimedBriefingStart(QStringLiteral("2025/03/10")));
    EXPECT_TRUE(isTimedBriefingStart(QString()));
}

TEST(DayLog, EmptyAgendaChoice)
{
    using K = OggiEmptyAgendaChoice::Kind;
    // A true first argument gives no choice at all, whereas false without a briefing gives a
    // choice of kind unknown. That is why the next line can dereference its result directly.
    EXPECT_FALSE(OggiEmptyAgendaChoice::resolve(true, std::nullopt));
    EXPECT_EQ(OggiEmptyAgendaChoice::resolve(false, std::nullopt)->kind, K::unknown);

    ActionableBriefing briefing;
    BriefingNextBusyDay busy;
    busy.date = QStringLiteral("2025-03-12");
    busy.events = {dayLogEvent("all", "2025-03-12")};
    briefing.nextBusyDay = busy;
    briefing.tomorrowEvents =
        QList<BriefingCalendarEvent>{dayLogEvent("t1", "2025-03-11T10:00:00Z"), dayLogEvent("t2", "2025-03-11")};
    BriefingTomorrowAgenda agenda;
    agenda.date = QStringLiteral("2025-03-11");
    briefing.tomorrowAgenda = agenda;

    std::optional<OggiEmptyAgendaChoice> choice = OggiEmptyAgendaChoice::resolve(false, briefing);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, K::day) << "a busy day of plain dates is passed over for tomorrow";
    EXPECT_EQ(choice->date, "2025-03-11");
    EXPECT_EQ(choice->events.size(), 2);
    // Both events stay in the list, but t2 is a plain date, so only t1 is counted as a meeting.
    EXPECT_EQ(choice->meetingCount(), 1);

    // One timed event is enough to make the busy day eligible. The plain date event is then kept
    // beside it, which is why two events come back.
    briefing.nextBusyDay->events.append(dayLogEvent("b1", "2025-03-12T15:00:00Z"));
    choice = OggiEmptyAgendaChoice::resolve(false, briefing);
    EXPECT_EQ(choice->date, "2025-03-12") << "the next busy day wins over tomorrow";
    EXPECT_EQ(choice->events.size(), 2);

    // With the busy day gone and the agenda's date cleared, the events of tomorrow are not enough
    // to name a day, even though they are still set. The answer stays unknown until
    // nextBusyDayKnownEmpty confirms that there is nothing to show.
    briefing.nextBusyDay.reset();
    briefing.tomorrowAgenda->date.reset();
    EXPECT_EQ(OggiEmptyAgendaChoice::resolve(false, briefing)->kind, K::unknown);
    briefing.nextBusyDayKnownEmpty = true;
    EXPECT_EQ(OggiEmptyAgendaChoice::resolve(false, briefing)->kind, K::nothingThisWeek);
    EXPECT_EQ(OggiEmptyAgendaChoice::resolve(false, briefing)->meetingCount(), 0);
}

TEST(DayLog, DayParsingAndLabels)
{
    const QTimeZone rome("Europe/Rome");
    struct Case {
        const char* text;
        std::optional<QDate> day;
    };
    // Out of range parts roll over instead of failing: month 13 of 2025 becomes January 2026, and
    // 30 February becomes 2 March because that February has 28 days. A doubled dash, a leading
    // plus and single digits are accepted. An inner space, a time part, a missing day and a year
    // too large to represent give no day.
    const Case cases[] = {
        {"2025-03-10", QDate(2025, 3, 10)},
        {"2025--03-10", QDate(2025, 3, 10)},
        {"2025-03-10T09:00", std::nullopt},
        {"2025-03", std::nullopt},
        {"+2025-3-9", QDate(2025, 3, 9)},
        {"2025-13-01", QDate(2026, 1, 1)},
        {"2025-02-30", QDate(2025, 3, 2)},
        {"2025- 03-10", std::nullopt},
        {"", std::nullopt},
        {"9999999999999-01-01", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Date> parsed = OggiDayLabel::parseDay(QString::fromUtf8(c.text), rome);
        if (!c.day) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        // A parsed day stands for its first moment in the given zone, not for midnight UTC.
        EXPECT_EQ(parsed->toQDateTime().toTimeZone(rome), c.day->startOfDay(rome)) << c.text;
    }

    // Half an hour before midnight, the 11th must already be tomorrow: the label counts calendar
    // days in the zone and not spans of 24 hours.
    const Date now = dayLogRomeAt(2025, 3, 10, 23, 30);
    EXPECT_EQ(OggiDayLabel::kind(QStringLiteral("2025-03-11"), now, rome),
              (OggiDayLabel::Kind{OggiDayLabel::Kind::Case::tomorrow, {}}));
    const auto today = OggiDayLabel::kind(QStringLiteral("2025-03-10"), now, rome);
    ASSERT_TRUE(today);
    // The current day gets the weekday label together with its date. Kind has to be read
    // differently from relation(), which reports today as a value of its own.
    EXPECT_EQ(today->kase, OggiDayLabel::Kind::Case::weekday);
    EXPECT_EQ(today->date, Date::fromQDateTime(QDate(2025, 3, 10).startOfDay(rome)));
    EXPECT_FALSE(OggiDayLabel::kind(QStringLiteral("domani"), now, rome));
}

TEST(DayLog, RelationAcrossMidnightInRome)
{
    const QTimeZone rome("Europe/Rome");
    const Date date = dayLogRomeAt(2025, 3, 11, 10, 0);
    // One minute separates this check from the next, yet the answer moves from tomorrow to today,
    // because midnight in Rome lies between the two readings of now.
    EXPECT_EQ(OggiDayLabel::relation(date, dayLogRomeAt(2025, 3, 10, 23, 59), rome), OggiDayLabel::Relation::tomorrow);
    EXPECT_EQ(OggiDayLabel::relation(date, dayLogRomeAt(2025, 3, 11, 0, 0), rome), OggiDayLabel::Relation::today);
    EXPECT_EQ(OggiDayLabel::relation(date, dayLogRomeAt(2025, 3, 9, 12, 0), rome), OggiDayLabel::Relation::other);
    // 23:30 UTC on the 10th is already the 11th in Rome.
    const Date lateUtc = Date::fromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(23, 30), QTimeZone::utc()));
    EXPECT_EQ(OggiDayLabel::relation(date, lateUtc, rome), OggiDayLabel::Relation::today);
    // The same two instants read in UTC: now is still the 10th at 23:30 and the date is the 11th
    // at 09:00, so the relation becomes tomorrow.
    EXPECT_EQ(OggiDayLabel::relation(date, lateUtc, QTimeZone::utc()), OggiDayLabel::Relation::tomorrow);
}

TEST(DayLog, RowTargetAndPrompt)
{
    // The deal id is trimmed before use. A blank or absent id leads to the event instead, so a row
    // keeps a target in either case.
    EXPECT_EQ(OggiAgendaRowTarget::fromMatchedDeal(QStringLiteral("  d1 \n")),
              (OggiAgendaRowTarget{OggiAgendaRowTarget::Kind::deal, "d1"}));
    EXPECT_EQ(OggiAgendaRowTarget::fromMatchedDeal(QStringLiteral("   ")).kind, OggiAgendaRowTarget::Kind::event);
    EXPECT_EQ(OggiAgendaRowTarget::fromMatchedDeal(std::nullopt).kind, OggiAgendaRowTarget::Kind::event);

    // The last argument selects the language, English for true and Italian for false. A blank or
    // absent person removes the whole "with" clause and a blank or absent company removes the
    // brackets, so no empty connector is left in the sentence. The remaining parts are trimmed
    // first.
    EXPECT_EQ(OggiPreparePrompt::text(QStringLiteral(" 10:30 "), QStringLiteral(" Demo "), std::nullopt,
                                      QStringLiteral(" "), true),
              QStringLiteral("Prepare my brief for today's 10:30 meeting, Demo: who they are, where the deal stands, "
                             "what they want, what to propose and which questions to ask."));
    EXPECT_EQ(OggiPreparePrompt::text(QStringLiteral("10:30"), QStringLiteral("Rinnovo"), QStringLiteral(" Anna "),
                                      QStringLiteral("Ostrel"), true),
              QStringLiteral("Prepare my brief for today's 10:30 meeting with Anna, Rinnovo (Ostrel): who they are, "
                             "where the deal stands, what they want, what to propose and which questions to ask."));
    EXPECT_EQ(OggiPreparePrompt::text(QStringLiteral("10:30"), QStringLiteral("Demo"), QStringLiteral("  "),
                                      std::nullopt, false),
              QStringLiteral("Preparami il brief per l'incontro di oggi alle 10:30, Demo: chi sono, a che punto "
                             "\u00e8 il deal, cosa vogliono, cosa proporre e le domande da fare."));
    EXPECT_EQ(OggiPreparePrompt::text(QStringLiteral("9:00"), QStringLiteral("Demo"), QStringLiteral("Luca"),
                                      QStringLiteral("Kinde"), false),
              QStringLiteral("Preparami il brief per l'incontro di oggi alle 9:00 con Luca, Demo (Kinde): chi sono, a "
                             "che punto \u00e8 il deal, cosa vogliono, cosa proporre e le domande da fare."));
}

TEST(DayLog, AgendaActions)
{
    using A = OggiAgendaAction;
    // The order of the cases is part of the contract, and the wire texts are case sensitive.
    EXPECT_EQ(OggiAgendaActions::allCases(), (QList<A>{A::prepare, A::record, A::join}));
    EXPECT_EQ(OggiAgendaActions::fromWire(QStringLiteral("join")), A::join);
    EXPECT_FALSE(OggiAgendaActions::fromWire(QStringLiteral("Join")));

    const Date start = Date::fromSecondsSince1970(100000);
    const Date end = Date::fromSecondsSince1970(103600);
    struct Case {
        double now;
        bool link;
        QList<A> actions;
    };
    // The event runs from 100000 to 103600. Joining opens 600 seconds before the start, so it is
    // offered at 99400 but not at 99399, and it needs a link. Recording replaces preparing at the
    // start itself. The end is exclusive: at 103599 both record and join are offered, at 103600
    // nothing is.
    const Case cases[] = {
        {103600, true, {}},
        {103599, true, {A::record, A::join}},
        {100000, false, {A::record}},
        {100000 - 600, true, {A::prepare, A::join}},
        {100000 - 601, true, {A::prepare}},
        {100000 - 600, false, {A::prepare}},
        {200000, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OggiAgendaActions::actions(start, end, Date::fromSecondsSince1970(c.now), c.link), c.actions)
            << c.now << ' ' << c.link;
}

TEST(DayLog, ReviewWindow)
{
    const QTimeZone rome("Europe/Rome");
    // The window opens on Friday at 14:00 exactly and stays open through Sunday evening; by Monday
    // at 09:00 it is closed. Thursday at 18:00 shows that a late hour alone does not open it.
    struct Case {
        Date at;
        bool open;
    };
    // 2025-03-14 is a Friday.
    const Case cases[] = {
        {dayLogRomeAt(2025, 3, 14, 13, 59), false}, {dayLogRomeAt(2025, 3, 14, 14, 0), true},
        {dayLogRomeAt(2025, 3, 15, 0, 0), true},    {dayLogRomeAt(2025, 3, 16, 23, 59), true},
        {dayLogRomeAt(2025, 3, 17, 9, 0), false},   {dayLogRomeAt(2025, 3, 13, 18, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OggiReviewWindow::isOpen(c.at, rome), c.open) << c.at.toQDateTime().toString().toStdString();
}

TEST(DayLog, EntriesNeedAnIdAndALine)
{
    const auto entry =
        decode<OggiDayLogEntry>(R"({"id":"  ","kind":"recap","outcome":"fatto","at":1500,"line":"Chiamata con Anna"})");
    // An id made of spaces is accepted and kept as it is. Only an empty one is refused, as the
    // broken entries below show, so the id must not be trimmed on the way in.
    EXPECT_EQ(entry.id, "  ");
    EXPECT_EQ(entry.kind, OggiMessageKind::recap);
    EXPECT_EQ(entry.outcome, "fatto");
    EXPECT_EQ(entry.at, Date::fromMilliseconds(1500));
    EXPECT_TRUE(sameJson(encodeJson(entry),
                         R"({"id":"  ","kind":"recap","outcome":"fatto","at":1500,"line":"Chiamata con Anna"})"));
    // Members that were absent are written back with their fallback, unknown and an empty outcome,
    // instead of being left out. The quarter of a millisecond in the time survives the round trip.
    EXPECT_EQ(encodeJson(decode<OggiDayLogEntry>(R"({"id":"e","at":1500.25,"line":"l"})")),
              R"({"id":"e","kind":"unknown","outcome":"","at":1500.25,"line":"l"})");

    // What falls back on its own, and what fails the entry.
    const auto loose =
        decode<OggiDayLogEntry>(R"({"id":"e","kind":"nuovo","outcome":3,"at":"2025-03-10T10:00:00Z","line":"l"})");
    EXPECT_EQ(loose.kind, OggiMessageKind::unknown);
    EXPECT_EQ(loose.outcome, QString());
    // This member reads numbers only. A well formed date text falls back to time zero here,
    // although other types in these tests accept such a text for their dates.
    EXPECT_EQ(loose.at, Date::fromMilliseconds(0));
    // A missing, empty or wrongly typed id or line fails the entry as a whole.
    for (const char* broken : {R"({"line":"l"})", R"({"id":"","line":"l"})", R"({"id":7,"line":"l"})", R"({"id":"e"})",
                               R"({"id":"e","line":""})", R"({"id":"e","line":null})", "[]"}) {
        // The catch gives access to the message as well as the type. The list "[]" must fail too,
        // but its message is not compared, since the error there is about the top level and not
        // about an id or a line.
        try {
            decodeJson<OggiDayLogEntry>(QByteArray(broken));
            ADD_FAILURE() << broken;
        } catch (const DecodeError& error) {
            if (QByteArray(broken) != "[]") {
                EXPECT_NE(QString::fromStdString(error.what()).indexOf("voce senza id o testo"), -1) << error.what();
            }
        }
    }
}
