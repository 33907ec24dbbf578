/*
 * Tests records whose afterDecode hook is told which keys were sent, null or read, and some field
 * options beside them. Each record lists its members once in a fields template; decodeJson fills
 * them through that list and then runs afterDecode, so the hook can adjust defaults from values
 * already decoded. The tests decode small JSON texts and compare the members, or the path and
 * message of the DecodeError. Stamp is encoded again as well, to check the milliseconds written.
 */
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace keyedhook {

enum class Shade { plain, loud, other };
inline const EnumTable<Shade>& enumTable(Shade)
{
    // Built once, on the first call, and returned by reference. The parameter has no name because
    // only its type matters, to choose the overload.
    static const auto table = EnumTable<Shade>::withFallback(
        Shade::other, {{Shade::plain, "plain"}, {Shade::loud, "loud"}, {Shade::other, "other"}});
    return table;
}

// A default that depends on another field, a null that means something and a
// key sent but unreadable: the three things the keyed hook is for.
struct Entry {
    QString title;
    Shade shade = Shade::other;
    bool shown = true;
    std::optional<QStringList> tags;
    bool knownEmpty = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // An empty title passes this step and stays empty, so the refusal comes from afterDecode
        // with its own message and path.
        v(r.title, "title", Field::lenient | Field::emptyIsAbsent);
        v(r.shade, "shade", Field::lenient);
        v(r.shown, "shown", Field::lenient);
        v(r.tags, "tags", Field::lenient);
        v(r.knownEmpty, "knownEmpty", Field::lenient);
    }

    void afterDecode(const DecodedKeys& keys)
    {
        if (title.isEmpty())
            throw DecodeFailure(QStringLiteral("voce senza titolo"), "title");
        // A missing key, a null and a wrong type all count as not read. With shade "loud",
        // "shown":"yes" ends as false, while "shown":true is kept. shade must already be decoded
        // here.
        if (!keys.wasRead("shown"))
            shown = shade != Shade::loud;
        // A key sent without a readable list, such as null or 7, becomes a present empty list. A
        // key not sent leaves tags without a value.
        if (keys.contains("tags") && !tags)
            tags = QStringList();
        // Only a null sets the flag; a wrong type such as "x" leaves it false.
        if (keys.isNull("knownEmpty"))
            knownEmpty = true;
    }
};

struct Pick {
    Shade shade = Shade::other;
    std::optional<Shade> strictShade;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.shade, "shade");
        // "pink" gives no value here, though shade reads it as Shade::other. The text "other" is
        // in the table, so it still reads.
        v(r.strictShade, "strictShade", Field::lenient | Field::noFallback);
    }
};

struct Stamp {
    std::optional<Date> at;
    qint64 ms = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // A refused value leaves at empty but ms at 0, so ms alone cannot tell a refusal from the
        // epoch.
        v(r.at, "at", Field::lenient | DateCoding::epochMillis);
        v(r.ms, "ms", Field::lenient | DateCoding::epochMillis);
    }
};

struct Holder {
    QList<Entry> entries;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entries, "entries", ListCoding::lossy);
    }
};

} // namespace keyedhook

namespace {

using keyedhook::Entry;
using keyedhook::Shade;

TEST(RecordKeyedHook, SeesWhetherAKeyWasSentNullOrRead)
{
    struct Case {
        const char* json;
        bool shown;
        bool hasTags;
        bool knownEmpty;
    };
    const Case cases[] = {
        {R"({"title":"a"})", true, false, false},
        {R"({"title":"a","shade":"loud"})", false, false, false},
        {R"({"title":"a","shade":"loud","shown":true})", true, false, false},
        {R"({"title":"a","shade":"loud","shown":"yes"})", false, false, false},
        {R"({"title":"a","shade":"loud","shown":null})", false, false, false},
        {R"({"title":"a","shown":false})", false, false, false},
        {R"({"title":"a","tags":null})", true, true, false},
        {R"({"title":"a","tags":7})", true, true, false},
        {R"({"title":"a","knownEmpty":null})", true, false, true},
        {R"({"title":"a","knownEmpty":"x"})", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto entry = decodeJson<Entry>(QByteArray(c.json));
        EXPECT_EQ(entry.shown, c.shown);
        EXPECT_EQ(entry.tags.has_value(), c.hasTags);
        if (c.hasTags) {
            EXPECT_TRUE(entry.tags->isEmpty());
        }
        EXPECT_EQ(entry.knownEmpty, c.knownEmpty);
    }
}

TEST(RecordKeyedHook, FailureNamesItsKeyAndALossyListDropsTheRecord)
{
    try {
        decodeJson<Entry>(QByteArray(R"({"title":"","shade":"plain"})"));
        ADD_FAILURE() << "an entry without a title decoded";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("title"));
        EXPECT_EQ(error.message(), QStringLiteral("voce senza titolo"));
    }
    try {
        decodeJson<keyedhook::Holder>(QByteArray(R"({"entries":[{"title":""}]})"), Options());
    } catch (const DecodeError&) {
        ADD_FAILURE() << "a lossy list let a bad entry fail the holder";
    }
    const auto holder =
        decodeJson<keyedhook::Holder>(QByteArray(R"({"entries":[{"title":"a"},{"shade":"loud"},{"title":"b"}]})"));
    // The middle entry has no title and is dropped, so "b" moves from index 2 to 1.
    ASSERT_EQ(holder.entries.size(), 2);
    EXPECT_EQ(holder.entries[1].title, QStringLiteral("b"));
}

TEST(RecordCoding, NoFallbackReadsOnlyTheTextsOfTheTable)
{
    const auto loose = decodeJson<keyedhook::Pick>(QByteArray(R"({"shade":"pink","strictShade":"pink"})"));
    EXPECT_EQ(loose.shade, Shade::other);
    EXPECT_FALSE(loose.strictShade);
    const auto exact = decodeJson<keyedhook::Pick>(QByteArray(R"({"shade":"loud","strictShade":"other"})"));
    EXPECT_EQ(exact.shade, Shade::loud);
    EXPECT_EQ(exact.strictShade, Shade::other);
}

TEST(RecordCoding, EpochMillisTakesNumbersAndZonedIsoText)
{
    struct Case {
        const char* raw;
        std::optional<qint64> ms;
    };
    // Fractions are cut toward zero: -12.9 gives -12, and .9999 of a second gives 999 ms. 02:00:01
    // at +02:00 is 00:00:01 UTC, hence 1000. Text without a zone is refused.
    const Case cases[] = {
        {"1000", 1000},
        {"12.9", 12},
        {"-12.9", -12},
        {R"("1970-01-01T00:00:01Z")", 1000},
        {R"("1970-01-01T02:00:01+02:00")", 1000},
        {R"("1970-01-01T00:00:01.250Z")", 1250},
        {R"("1970-01-01T00:00:00.001Z")", 1},
        {R"("2024-05-01T10:00:00.9999Z")", 1714557600999},
        {R"("1970-01-01T00:00:01")", std::nullopt},
        {R"("1970-01-01")", std::nullopt},
        {R"("1000")", std::nullopt},
        {"true", std::nullopt},
        {"1e300", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        // The same raw value goes under both keys, so one row checks the Date and the integer
        // reading together.
        const QByteArray json = QByteArray(R"({"at":)") + c.raw + R"(,"ms":)" + c.raw + "}";
        const auto stamp = decodeJson<keyedhook::Stamp>(json);
        EXPECT_EQ(stamp.ms, c.ms.value_or(0));
        EXPECT_EQ(stamp.at.has_value(), c.ms.has_value());
        if (c.ms && stamp.at) {
            EXPECT_EQ(encodeJson(keyedhook::Stamp{stamp.at, 0}),
                      QByteArray(R"({"at":)") + QByteArray::number(*c.ms) + R"(,"ms":0})");
        }
    }
}

} // namespace
