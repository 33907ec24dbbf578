/*
 * Checks decoding that keeps the good elements of a JSON array and drops the bad ones. A table
 * pairs each input with the ids that must survive and the log fragments that must appear, and
 * further tests cover what must stay out of the log and input that is no array at all. The last
 * test sends a request through the client and decodes the service's answer the same way, so the
 * decoder is also tried on bytes that came through a real call.
 */
#include "ClientFixture.h"

#include "Networking/LenientList.h"
#include "Support/Log.h"

using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace sample {
// Plain strings and a date, none of them optional, so an element that lacks one of these keys or
// holds the wrong type fails as a whole.
struct Booking {
    QString id;
    QString guest;
    Date startsAt;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.guest, "guest");
        v(r.startsAt, "startsAt");
    }
};
} // namespace sample

namespace {

// Order is kept, so comparing ids also shows that survivors are not reordered.
QStringList ids(const QList<sample::Booking>& bookings)
{
    QStringList out;
    for (const auto& booking : bookings)
        out.append(booking.id);
    return out;
}

TEST(LenientList, KeepsWhatDecodesAndLogsWhatItSkips)
{
    struct Case {
        const char* name;
        QByteArray json;
        QStringList kept;
        QStringList logged; // fragments of the ResilientDecode lines, in order
    };
    const Case cases[] = {
        {"all valid",
         R"([{"id":"b1","guest":"Anna Bianchi","startsAt":0},)"
         R"({"id":"b2","guest":"x","startsAt":"2024-05-01T10:00:00Z"}])",
         {"b1", "b2"},
         {}},
        {"second lacks a required field",
         R"([{"id":"b1","guest":"a","startsAt":0},{"id":"b2","startsAt":0},{"id":"b3","guest":"c","startsAt":0}])",
         {"b1", "b3"},
         {"Skipping invalid item: [1].guest: valore mancante", "Decoded 2 items, skipped 1 invalid items"}},
        {"a bare number and a null",
         R"([7,{"id":"b1","guest":"a","startsAt":0},null])",
         {"b1"},
         {"Skipping invalid item: [0]: atteso un oggetto", "Skipping invalid item: [2]",
          "Decoded 1 items, skipped 2 invalid items"}},
        {"a date in neither form",
         R"([{"id":"b1","guest":"a","startsAt":"ieri"}])",
         {},
         {"Skipping invalid item: [0].startsAt", "Decoded 0 items, skipped 1 invalid items"}},
        {"empty list", "[]", {}, {}},
    };
    for (const Case& c : cases) {
        // A capture per case keeps one case's lines out of the next count; two cases expect no
        // line at all.
        LogCapture log;
        EXPECT_EQ(ids(decodeLenientList<sample::Booking>(c.json)), c.kept) << c.name;
        const auto entries = log.entries(u"ResilientDecode");
        // The loop below indexes c.logged by the entry number, so the sizes must agree first. A
        // mismatch ends the whole test, not just this case.
        ASSERT_EQ(entries.size(), c.logged.size()) << c.name << '\n' << log.dump().toStdString();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            EXPECT_TRUE(entries[i].message.startsWith(u"[ResilientDecode] ")) << c.name;
            EXPECT_TRUE(entries[i].message.contains(c.logged[i])) << c.name << ": " << entries[i].message.toStdString();
        }
    }
}

TEST(LenientList, NeverLogsWhatTheElementHolds)
{
    LogCapture log;
    decodeLenientList<sample::Booking>(
        R"([{"id":"secret-id","guest":"Mario Rossi","startsAt":"mario.rossi@example.com"}])");
    // The whole log is searched, not only the ResilientDecode lines, since the date text could
    // also leak through another category.
    const QString everything = log.dump();
    for (const char* personal : {"secret-id", "Mario Rossi", "mario.rossi@example.com"})
        EXPECT_FALSE(everything.contains(QLatin1String(personal))) << everything.toStdString();
}

TEST(LenientList, AnswerThatIsNotAListFailsWhole)
{
    for (const QByteArray& json : {QByteArray(R"({"items":[]})"), QByteArray("not json"), QByteArray("")}) {
        LogCapture log;
        EXPECT_THROW(decodeLenientList<sample::Booking>(json), DecodeError) << json.constData();
        EXPECT_TRUE(log.entries(u"ResilientDecode").isEmpty());
    }
}

using LenientAnswers = ClientTest;

TEST_F(LenientAnswers, BadElementOfAServiceListIsDropped)
{
    crm.route("GET", "/api/bookings")
        .reply(FakeReply::json(
            200, R"([{"id":"b1","guest":"a","startsAt":1714557600000},{"id":"b2","guest":7,"startsAt":0}])"));
    const auto bookings =
        decodeLenientList<sample::Booking>(run(client.send(client.request(Method::get, {"api/bookings"}))));
    // The number 7 is no string, so b2 goes. The assertion must stop the test here because
    // bookings[0] is read next.
    ASSERT_EQ(ids(bookings), QStringList{"b1"});
    // Numeric dates are milliseconds: 1714557600000 / 1000 gives 1714557600 seconds.
    EXPECT_EQ(bookings[0].startsAt, Date::fromSecondsSince1970(1714557600));
}

} // namespace
