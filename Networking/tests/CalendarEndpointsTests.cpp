/*
 * Checks the calendar, booking and booking link calls against a fake service. Most cases are rows
 * of one table: a lambda makes the call and folds the answer into a short string, and the row
 * states the request expected on the wire and the result or error. The remaining tests cover what
 * a row does not express: the log line of a lenient list, the exception for an answer that is no
 * list, a key repeated across two calls, and identifiers that must be refused before anything is
 * sent. Rows that write take a fresh key, while the fixed key serves where its exact text matters.
 */
#include "Networking/Endpoints/Calendar.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using CalendarRow = EndpointRow<CalendarEndpoints>;
using models::BookingStatus;

const QUuid calendarKey = QUuid::fromString(QStringLiteral("{9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d}"));
// Written out by hand because QUuid's own text is lower case and in braces, while the header
// carries upper case without them.
const QByteArray calendarKeyText = "9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D";
// The service answers a repeated key with its first answer: each row of a
// table takes a key of its own.
QUuid calendarFreshKey() { return QUuid::createUuid(); }

// 2026-03-01T09:30:00.750Z: the fraction never reaches the wire.
const Date calendarFrom = Date::fromSecondsSince1970(1772357400.75);
// A whole second, exactly one day (86,400 s) after the start.
const Date calendarTo = Date::fromSecondsSince1970(1772443800);

// The complete booking that many rows share; "b1" in their results is its id.
const QByteArray calendarBooking = R"({"id":"b1","startAt":0,"endAt":1000,"status":"no_show"})";

// Built outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
QList<BookingStatus> calendarStatuses(std::initializer_list<BookingStatus> statuses) { return QList(statuses); }

// Joined ids show in one string how many bookings came back, which ones and in what order. An
// empty list gives an empty string, which is what rows with an empty result expect.
QString calendarIds(const QList<models::Booking>& bookings)
{
    QStringList ids;
    for (const models::Booking& booking : bookings)
        ids.append(booking.id);
    return ids.join(QLatin1Char(','));
}

class CalendarEndpointsTable : public EndpointTableTest<CalendarEndpoints> {
protected:
    CalendarEndpoints calendar{client};
};

// A row without .query expects no parameters, and a row has either a .result or an .error. Keys
// made by calendarFreshKey() are random, so those rows can only ask for the header to be present;
// its value is checked in a test of its own.
TEST_F(CalendarEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<CalendarRow> rows{
        {.name = "events: an empty member is not sent",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The empty member must vanish from the query, not go out as "memberId=".
             const auto events = co_await e.calendarEvents(calendarFrom, calendarTo, QString());
             // value(0) gives a default event when the list is empty, so a failed read shows up as
             // "0" instead of an access out of range. Here one event titled "Demo" makes "1Demo".
             co_return QString::number(events.size()) + events.value(0).title;
         },
         .reply =
             FakeReply::json(200, R"({"events":[{"id":"e1","source":"google","title":"Demo","startAt":0,"endAt":1}]})"),
         .method = "GET",
         .path = "/api/calendar/events",
         .query = {{"from", "2026-03-01T09:30:00Z"}, {"to", "2026-03-02T09:30:00Z"}},
         .result = QStringLiteral("1Demo")},
        {.name = "events of a member",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The counterpart of the row above: a member that is not empty does reach the query.
             co_return QString::number(
                 (co_await e.calendarEvents(calendarFrom, calendarTo, QStringLiteral("m1"))).size());
         },
         .reply = FakeReply::json(200, R"({"events":[]})"),
         .method = "GET",
         .path = "/api/calendar/events",
         .query = {{"from", "2026-03-01T09:30:00Z"}, {"to", "2026-03-02T09:30:00Z"}, {"memberId", "m1"}},
         .result = QStringLiteral("0")},
        {.name = "create a meeting: the request unchanged, with the key",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The expected body is encodeJson() of an equal request. The row therefore proves
             // that the endpoint passes the model on as it is, not how the model writes its
             // fields.
             const models::CreateMeetingRequest request(QStringLiteral("Demo"), QStringLiteral("c1"), std::nullopt,
                                                        calendarFrom, calendarTo, std::nullopt, true);
             co_return (co_await e.createMeeting(request, calendarFreshKey())).hangoutLink.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"ok":true,"hangoutLink":"https://meet.example/x"})"),
         .method = "POST",
         .path = "/api/interactions/create-meeting",
         .present = {"Idempotency-Key"},
         .body = encodeJson(models::CreateMeetingRequest(QStringLiteral("Demo"), QStringLiteral("c1"), std::nullopt,
                                                         calendarFrom, calendarTo, std::nullopt, true)),
         .result = QStringLiteral("https://meet.example/x")},
        {.name = "bookings: status joined in order, no spaces",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // Neither alphabetical nor sorted in any other way on purpose: the wire must keep the
             // caller's order, "no_show,confirmed", in one parameter.
             const QList<BookingStatus> status = calendarStatuses({BookingStatus::noShow, BookingStatus::confirmed});
             co_return calendarIds(
                 co_await e.bookings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, status, 20));
         },
         .reply = FakeReply::json(200, "[" + calendarBooking + "]"),
         .method = "GET",
         .path = "/api/bookings",
         .query = {{"limit", "20"}, {"status", "no_show,confirmed"}},
         .result = QStringLiteral("b1")},
        {.name = "bookings: only to, empty status and ids",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // Empty ids and an empty status list are dropped just like absent ones. An empty
             // "status=" could be read as a filter that matches nothing. The limit still goes out.
             co_return calendarIds(
                 co_await e.bookings(QString(), QString(), std::nullopt, calendarTo, QList<BookingStatus>{}, 5));
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/bookings",
         .query = {{"limit", "5"}, {"to", "2026-03-02T09:30:00Z"}},
         .result = QString()},
        {.name = "bookings: every filter, repetitions kept",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The same status twice must survive, so the list may not pass through a set on its
             // way to the wire.
             const QList<BookingStatus> status =
                 calendarStatuses({BookingStatus::rescheduled, BookingStatus::cancelled, BookingStatus::rescheduled});
             co_return calendarIds(
                 co_await e.bookings(QStringLiteral("d1"), QStringLiteral("c1"), calendarFrom, calendarTo, status, 5));
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/bookings",
         .query = {{"limit", "5"},
                   {"dealId", "d1"},
                   {"contactId", "c1"},
                   {"from", "2026-03-01T09:30:00Z"},
                   {"to", "2026-03-02T09:30:00Z"},
                   {"status", "rescheduled,cancelled,rescheduled"}},
         .result = QString()},
        {.name = "bookings: three of which one lacks a required field",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The second booking has no startAt. A list drops such an entry and keeps its
             // neighbours in order, so the result is "b1,b3" and not an error.
             co_return calendarIds(
                 co_await e.bookings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3));
         },
         .reply = FakeReply::json(200,
                                  R"([{"id":"b1","startAt":0,"endAt":1},{"id":"b2","endAt":1},)"
                                  R"({"id":"b3","startAt":2,"endAt":3}])"),
         .method = "GET",
         .path = "/api/bookings",
         .query = {{"limit", "3"}},
         .result = QStringLiteral("b1,b3")},
        {.name = "one booking, id with / space é % ?",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The id has to stay one path segment: "/" becomes %2F, the space %20, "é" its two
             // UTF-8 bytes %C3%A9, "%" %25 and "?" %3F. A bare "?" would start the query, and a
             // bare "%" would be taken for an escape.
             co_return (co_await e.booking(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, calendarBooking),
         .method = "GET",
         .path = "/api/bookings/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("b1")},
        {.name = "one booking is strict",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The same kind of gap that a list skips is an error here, because there is no other
             // entry to return.
             co_return (co_await e.booking(QStringLiteral("b2"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":"b2"})"),
         .method = "GET",
         .path = "/api/bookings/b2",
         .error = APIError::Kind::decoding},
        {.name = "cancel without a reason sends {}",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // No reason means an empty JSON object: neither an empty body nor "reason":null.
             co_return (co_await e.cancelBooking(QStringLiteral("b1"), std::nullopt, calendarFreshKey())).id;
         },
         .reply = FakeReply::json(200, calendarBooking),
         .method = "POST",
         .path = "/api/bookings/b1/cancel",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("b1")},
        {.name = "cancel with a reason",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.cancelBooking(QStringLiteral("b1"), QStringLiteral("malato"), calendarFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(200, calendarBooking),
         .method = "POST",
         .path = "/api/bookings/b1/cancel",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"reason":"malato"})"),
         .result = QStringLiteral("b1")},
        {.name = "no-show sends {}",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.markBookingNoShow(QStringLiteral("b1"), calendarFreshKey())).id;
         },
         .reply = FakeReply::json(200, calendarBooking),
         .method = "POST",
         .path = "/api/bookings/b1/no-show",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("b1")},
        {.name = "reschedule: the start without fraction",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The start carries 0.75 s. The fraction is cut off, not rounded: rounding would give
             // 09:30:01 in the body.
             co_return (co_await e.rescheduleBooking(QStringLiteral("b1"), calendarFrom, calendarFreshKey())).id;
         },
         .reply = FakeReply::json(200, calendarBooking),
         .method = "POST",
         .path = "/api/bookings/b1/reschedule",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"start":"2026-03-01T09:30:00Z"})"),
         .result = QStringLiteral("b1")},
        {.name = "bookings of a deal",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // Covers two things at once: the slash in the deal id is escaped, and the entry whose
             // id is a number is left out, so only "b1" remains.
             co_return calendarIds(co_await e.dealBookings(QStringLiteral("d/1")));
         },
         .reply = FakeReply::json(200, "[" + calendarBooking + R"(,{"id":7}])"),
         .method = "GET",
         .path = "/api/deals/d%2F1/bookings",
         .result = QStringLiteral("b1")},
        {.name = "bookings of a contact",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             co_return calendarIds(co_await e.contactBookings(QStringLiteral("c1")));
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contacts/c1/bookings",
         .result = QString()},
        {.name = "upcoming meetings of a deal",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The second meeting has no id and is dropped. The count in front proves it: "1u1",
             // where a kept entry would give "2u1".
             const auto meetings = co_await e.dealUpcomingMeetings(QStringLiteral("d1"));
             co_return QString::number(meetings.size()) + meetings.value(0).id;
         },
         .reply = FakeReply::json(200, R"([{"id":"u1","startAt":0,"endAt":1000},{"title":"senza id"}])"),
         .method = "GET",
         .path = "/api/deals/d1/upcoming-meetings",
         .result = QStringLiteral("1u1")},
        {.name = "upcoming meetings of a contact",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactUpcomingMeetings(QStringLiteral("c1"))).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contacts/c1/upcoming-meetings",
         .result = QStringLiteral("0")},
        {.name = "booking links: inactive as true, not 1",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // "130 minuti" reads as the count 1 followed by the name "30 minuti"; the link
             // without a name was skipped.
             const auto links = co_await e.bookingLinks(QStringLiteral("m1"), true);
             co_return QString::number(links.size()) + links.value(0).name;
         },
         .reply = FakeReply::json(200, R"([{"id":"k1","name":"30 minuti"},{"id":"k2"}])"),
         .method = "GET",
         .path = "/api/booking-links",
         .query = {{"memberId", "m1"}, {"includeInactive", "true"}},
         .result = QStringLiteral("130 minuti")},
        {.name = "booking links: nothing when off and no member",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The flag is sent only when it is on. Off is expressed by leaving it out, not by
             // "includeInactive=false", and the empty member goes the same way.
             co_return QString::number((co_await e.bookingLinks(QString(), false)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/booking-links",
         .result = QStringLiteral("0")},
        {.name = "the link of a deal for a contact",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The contact travels in the query, while the deal is part of the path.
             co_return (co_await e.dealBookingLink(QStringLiteral("d1"), QStringLiteral("c1")))
                 .personalUrl.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"personalUrl":"https://book.example/p"})"),
         .method = "GET",
         .path = "/api/deals/d1/booking-link",
         .query = {{"contactId", "c1"}},
         .result = QStringLiteral("https://book.example/p")},
        {.name = "the link of a deal: an empty contact is not sent",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // An empty object is a valid answer here, since the fields of the link may be absent.
             // The "-" tells an absent url from one that is present but empty.
             co_return (co_await e.dealBookingLink(QStringLiteral("d1"), QString())).url.value_or(QStringLiteral("-"));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/deals/d1/booking-link",
         .result = QStringLiteral("-")},
        {.name = "send a link for a deal: only the contact",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The two choices left open must not appear in the body, not even as null.
             co_return (co_await e.sendBookingLink(QStringLiteral("d1"), QStringLiteral("c1"), std::nullopt,
                                                   std::nullopt, calendarFreshKey()))
                 .linkId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"url":"u","linkId":"k1","linkName":"n","source":"mine"})"),
         .method = "POST",
         .path = "/api/deals/d1/send-booking-link",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c1"})"),
         .result = QStringLiteral("k1")},
        {.name = "send a link to a contact: nothing chosen sends {}",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The reply also lacks linkId, linkName and source, which the deal row's reply has,
             // and must decode all the same.
             co_return (co_await e.sendBookingLinkToContact(QStringLiteral("c1"), std::nullopt, std::nullopt,
                                                            std::nullopt, calendarFreshKey()))
                 .url;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"url":"u2"})"),
         .method = "POST",
         .path = "/api/contacts/c1/send-booking-link",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("u2")},
        {.name = "send a link to a contact: every choice",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // Three strings in a row are easy to swap. The distinct values k1, t1 and d1 tie the
             // order of the arguments (link, template, deal) to the names in the body.
             co_return (co_await e.sendBookingLinkToContact(QStringLiteral("c1"), QStringLiteral("k1"),
                                                            QStringLiteral("t1"), QStringLiteral("d1"),
                                                            calendarFreshKey()))
                 .url;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"url":"u3"})"),
         .method = "POST",
         .path = "/api/contacts/c1/send-booking-link",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"linkId":"k1","templateId":"t1","dealId":"d1"})"),
         .result = QStringLiteral("u3")},
        {.name = "500 is http",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // The status decides before the body is read as a list. Otherwise the error object
             // would surface as a decoding failure.
             co_return calendarIds(co_await e.dealBookings(QStringLiteral("d1")));
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/deals/d1/bookings",
         .error = APIError::Kind::http},
    };
    for (const CalendarRow& row : rows)
        runRow(calendar, row);
}

TEST_F(CalendarEndpointsTable, LenientListsCountWhatTheyLeaveOut)
{
    // The second booking lacks its times, so it is the one to be skipped, and it carries a guest
    // name that must not turn up in the log.
    crm.route("GET", "/api/bookings")
        .reply(FakeReply::json(200, "[" + calendarBooking + R"(,{"id":"b2","guestName":"segreto"}])"));
    // Has to exist before the call, or the line that the decoder writes would be missed.
    LogCapture log;
    EXPECT_EQ(run(calendar.bookings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2)).size(),
              1);
    const auto entries = log.entries(u"ResilientDecode");
    // Stops the test here, because last() on an empty list is not allowed.
    ASSERT_FALSE(entries.isEmpty()) << log.dump().toStdString();
    EXPECT_EQ(entries.last().message, QStringLiteral("[ResilientDecode] Decoded 1 items, skipped 1 invalid items"));
    // Searches the whole log, not just this category: the name must not leak through any other
    // line either.
    EXPECT_FALSE(log.dump().contains(u"segreto")) << "never the contents";
}

TEST_F(CalendarEndpointsTable, LenientListThatIsNoArrayThrowsTheDecodersOwnError)
{
    // An object that wraps the list, a bare number, and text that is not JSON at all. Leniency
    // covers bad entries inside a list, never an answer that is no list; returning an empty one
    // would hide the failure.
    const QList<QByteArray> answers{R"({"bookings":[]})", "7", "non json"};
    crm.route("GET", "/api/bookings").reply(FakeReply::json(200, answers[0]));
    // The decoder's own exception type is expected, whereas the row for a single booking expects
    // the decoding kind of APIError. Callers that catch one do not thereby catch the other.
    EXPECT_THROW(run(calendar.bookings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1)),
                 DecodeError);
    for (const QByteArray& answer : answers) {
        // Names the answer in a failure message, since the loop runs the same check for all three.
        SCOPED_TRACE(answer.constData());
        crm.route("GET", "/api/booking-links").reply(FakeReply::json(200, answer));
        EXPECT_THROW(run(calendar.bookingLinks(std::nullopt, false)), DecodeError);
    }
}

// Repeating a call with the same key is how a caller retries without acting twice. That works only
// if the endpoint neither makes a key of its own nor alters the one it is given.
TEST_F(CalendarEndpointsTable, TheCallersKeyIsSentUnchanged)
{
    crm.route("POST", "/api/bookings/b1/no-show").reply(FakeReply::json(200, calendarBooking));
    run(calendar.markBookingNoShow(QStringLiteral("b1"), calendarKey));
    run(calendar.markBookingNoShow(QStringLiteral("b1"), calendarKey));
    const auto requests = crm.requests();
    // Both calls must reach the service: the second may not be answered locally because its key is
    // known. The count is asserted first, as the lines below index the list.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), calendarKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), calendarKeyText);
}

// Dot segments are removed when a URL is normalised, so escaping does not help them:
// "/api/deals/../bookings" would turn into "/api/bookings", the list of all bookings, and
// "/api/contacts/./send-booking-link" would lose its contact. An empty id would likewise leave
// "/api/bookings/" without a booking. Such ids have to be refused before a request is made.
TEST_F(CalendarEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<CalendarEndpoints>> rows{
        {.name = "empty booking",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.booking(QString())).id; }},
        {.name = "dot dot deal bookings",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             co_return calendarIds(co_await e.dealBookings(QStringLiteral("..")));
         }},
        {.name = "dot contact link",
         .call = [](CalendarEndpoints& e) -> QCoro::Task<QString> {
             // A call that writes is covered too, and with a valid key, so the identifier is the
             // only ground for refusing it.
             co_return (co_await e.sendBookingLinkToContact(QStringLiteral("."), std::nullopt, std::nullopt,
                                                            std::nullopt, calendarKey))
                 .url;
         }},
    };
    for (const auto& row : rows)
        runRefused(calendar, row);
}

} // namespace
} // namespace talvo::net::testing
