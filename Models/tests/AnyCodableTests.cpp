/*
 * Exercises a free-form JSON value: how it is decoded, encoded, compared and hashed. Values arrive
 * either through the decoder or straight from constructors, and both routes must agree, above all
 * on whole numbers, which count as integers however they were written. Equality and hashing are
 * tested together because sets rely on both. The last tests place such values in a map and in a
 * record, where null, missing and absent have to be kept apart.
 */
#include "Models/Common/AnyCodable.h"

#include "ModelTesting.h"

#include <QHash>
#include <QSet>

using talvo::models::AnyCodable;
using namespace talvo::models::testing;
using Kind = AnyCodable::Kind;

namespace {

// Through the codec itself.
AnyCodable any(const char* json)
{
    talvo::DecodeContext ctx;
    AnyCodable out;
    talvo::decodeValue(talvo::parseJson(QByteArray(json)), out, talvo::Options(), ctx);
    return out;
}

// Decodes and encodes in one step, so the result shows the normal form of the text and not its
// original spelling.
QByteArray roundTrip(const char* json) { return talvo::encodeJson(any(json)); }

} // namespace

TEST(AnyCodable, DecodesEveryKindOfJsonValue)
{
    struct Case {
        const char* json;
        Kind kind;
    };
    // The kind follows the value and not the spelling: 2.0, 1e3 and -0.0 are integers, while 1e-3
    // has a fraction and stays real. The edge is exact: 9223372036854775807 is the last integer,
    // and one more becomes real.
    const Case cases[] = {
        {"null", Kind::absent},
        {"true", Kind::boolean},
        {"false", Kind::boolean},
        {"0", Kind::integer},
        {"-7", Kind::integer},
        {"2.0", Kind::integer},
        {"1e3", Kind::integer},
        {"-0.0", Kind::integer},
        {"1.5", Kind::real},
        {"1e-3", Kind::real},
        {"\"1\"", Kind::text},
        {"\"\"", Kind::text},
        {"[]", Kind::list},
        {"{}", Kind::map},
        // Whole, but beyond the signed 64-bit range: kept as a double.
        {"18446744073709551615", Kind::real},
        {"9223372036854775808", Kind::real},
        {"9223372036854775807", Kind::integer},
        {"1e300", Kind::real},
    };
    for (const Case& c : cases)
        EXPECT_EQ(any(c.json).kind(), c.kind) << c.json;

    EXPECT_EQ(any("2.0").integerValue(), 2);
    EXPECT_EQ(any("1e3").integerValue(), 1000);
    EXPECT_EQ(any("1.5").realValue(), 1.5);
    EXPECT_EQ(any("\"1\"").textValue(), QStringLiteral("1"));
    // Compares the largest value digit for digit; a detour through double would round it up to
    // 2^63, which no longer fits.
    EXPECT_EQ(any("9223372036854775807").integerValue(), std::numeric_limits<qint64>::max());
}

TEST(AnyCodable, ANumberNoDoubleCanHoldIsAbsent)
{
    // The parser reads 1e400 as infinity; JSON can carry no such value back.
    EXPECT_TRUE(any("1e400").isAbsent());
    EXPECT_TRUE(any("-1e400").isAbsent());
    // Inside a list the unusable number keeps its place as an absent value, so the 1 after it
    // stays at index 1 and the list is written back with null in front.
    const AnyCodable list = any("[1e400, 1]");
    ASSERT_EQ(list.listValue()->size(), 2);
    EXPECT_TRUE(list.listValue()->at(0).isAbsent());
    EXPECT_EQ(talvo::encodeJson(list), "[null,1]");
}

TEST(AnyCodable, NestedValuesKeepNullsInPlace)
{
    const AnyCodable value = any(R"([1, "due", null, {"ok": true}])");
    ASSERT_EQ(value.kind(), Kind::list);
    const AnyCodable::List& list = *value.listValue();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].integerValue(), 1);
    EXPECT_EQ(list[1].textValue(), QStringLiteral("due"));
    EXPECT_TRUE(list[2].isAbsent());
    // The pointer is checked with an assertion because the next line dereferences it.
    ASSERT_NE(list[3].mapValue(), nullptr);
    EXPECT_EQ(list[3].mapValue()->value(QStringLiteral("ok")).boolValue(), true);

    const AnyCodable map = any(R"({"vuoto": null})");
    ASSERT_NE(map.mapValue(), nullptr);
    // Membership has to be asserted on its own: value() returns a default-constructed element for
    // an unknown key, and that is absent too, so the next check alone would pass even if the null
    // member had been lost.
    ASSERT_TRUE(map.mapValue()->contains(QStringLiteral("vuoto")));
    EXPECT_TRUE(map.mapValue()->value(QStringLiteral("vuoto")).isAbsent());
}

TEST(AnyCodable, EncodesBackWhatItDecoded)
{
    struct Case {
        const char* json;
        const char* encoded;
    };
    // Only number spelling and spaces may change: 1e3 comes back as 1000. Empty lists, empty
    // objects and nulls survive at every depth tried here.
    const Case cases[] = {
        {"null", "null"},
        {"true", "true"},
        {"2.0", "2"},
        {"1e3", "1000"},
        {"1.5", "1.5"},
        {"-0.25", "-0.25"},
        {"\"1\"", "\"1\""},
        {R"([1, "due", null, {"ok": true}])", R"([1,"due",null,{"ok":true}])"},
        {R"({"vuoto": null})", R"({"vuoto":null})"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"({"a": [[], {}, [null]]})", R"({"a":[[],{},[null]]})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundTrip(c.json), QByteArray(c.encoded)) << c.json;
}

TEST(AnyCodable, WholeDoublesBuiltInCodeEncodeInIntegerForm)
{
    // A double built in code has not passed through the decoder, so the whole-number rule must
    // hold on the encoding side as well.
    const talvo::json::value encoded = talvo::encodeJsonValue(AnyCodable(3.0));
    EXPECT_TRUE(encoded.is_int64()) << "a whole number must travel as an integer";
    EXPECT_EQ(talvo::encodeJson(AnyCodable(AnyCodable::List{AnyCodable(1.0), AnyCodable(0.5)})), "[1,0.5]");
    // NaN has no JSON form. Encoding throws instead of quietly writing null, unlike decoding,
    // where a number out of range becomes absent.
    EXPECT_THROW(talvo::encodeJson(AnyCodable(std::numeric_limits<double>::quiet_NaN())), talvo::EncodeError);
}

TEST(AnyCodable, EqualityFollowsTheValueNotItsKind)
{
    struct Case {
        AnyCodable a;
        AnyCodable b;
        bool equal;
    };
    // Numbers compare by value across integer and real, so 1 equals 1.0. Booleans and texts never
    // equal a number, and absent equals only absent, not false, 0 or an empty text.
    const Case cases[] = {
        {AnyCodable(), AnyCodable(), true},
        {AnyCodable(), AnyCodable(false), false},
        {AnyCodable(), AnyCodable(0), false},
        {AnyCodable(), AnyCodable(""), false},
        {AnyCodable(1), AnyCodable(1.0), true},
        {AnyCodable(2), AnyCodable(2.5), false},
        {AnyCodable(-0.0), AnyCodable(0), true},
        {AnyCodable(true), AnyCodable(1), false},
        {AnyCodable(false), AnyCodable(0.0), false},
        {AnyCodable("1"), AnyCodable(1), false},
        {AnyCodable("a"), AnyCodable("a"), true},
        {AnyCodable(true), AnyCodable(true), true},
        // 2^53 + 1 is no double: the two must not meet through a conversion.
        {AnyCodable(qint64(9007199254740993)), AnyCodable(9007199254740992.0), false},
        {AnyCodable(qint64(9007199254740992)), AnyCodable(9007199254740992.0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << talvo::encodeJson(c.a).constData() << " vs "
                                       << talvo::encodeJson(c.b).constData();
        // Checked both ways round, since integer against real and real against integer may take
        // different paths.
        EXPECT_EQ(c.b == c.a, c.equal);
        // Equal values must hash alike under the same seed, or a set would hold 1 and 1.0 as two
        // entries. Unequal values may collide, so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(qHash(c.a, 7), qHash(c.b, 7));
        }
    }
}

TEST(AnyCodable, ListsAndMapsCompareElementByElement)
{
    const AnyCodable list = any("[1, 2]");
    EXPECT_EQ(list, list);
    // Elements follow the same number rule as single values, while order and length count: a
    // trailing null makes a different list.
    EXPECT_EQ(list, any("[1.0, 2]"));
    EXPECT_NE(list, any("[2, 1]"));
    EXPECT_NE(list, any("[1, 2, null]"));
    EXPECT_EQ(qHash(list), qHash(any("[1.0, 2.0]")));

    const AnyCodable map = any(R"({"a": 1, "b": [null, "x"]})");
    EXPECT_EQ(map, any(R"({"b": [null, "x"], "a": 1.0})")) << "member order does not matter";
    EXPECT_NE(map, any(R"({"a": 1, "b": [null, "y"]})"));
    EXPECT_NE(map, any(R"({"a": 1})"));
    EXPECT_NE(any(R"({"a": null})"), any("{}")) << "a null member is still a member";
    // The hash must not depend on the order of the members, because equality ignores it.
    EXPECT_EQ(qHash(map), qHash(any(R"({"b": [null, "x"], "a": 1})")));

    // Value semantics: a copy is equal and hashes alike, so sets and change detection work.
    const AnyCodable copy = map;
    EXPECT_EQ(copy, map);
    QSet<AnyCodable> set{map, copy, list};
    // The map and its copy collapse into one entry and the list is the other, which gives 2.
    EXPECT_EQ(set.size(), 2);
}

TEST(AnyCodable, MapCodingKeepsNullMembersAndRefusesOtherShapes)
{
    const auto map = decode<AnyCodable::Map>(R"({"stage": "won", "amount": 1200, "owner": null})");
    ASSERT_EQ(map.size(), 3);
    EXPECT_TRUE(map.value(QStringLiteral("owner")).isAbsent());
    // Compared as JSON and not as text: with three members the text would depend on the order in
    // which they are written.
    EXPECT_TRUE(sameJson(talvo::encodeJson(map), R"({"stage":"won","amount":1200,"owner":null})"));
    EXPECT_EQ(decodeFailure<AnyCodable::Map>("[1]").kind(), talvo::DecodeError::Kind::wrongType);
}

namespace {

// A record with the three ways a free-form value can be a member: plain, optional, and as the
// elements of a list.
struct Custom {
    AnyCodable value;
    std::optional<AnyCodable> extra;
    AnyCodable::List values;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Without the optional flag the key must be present, though its value may be null.
        v(r.value, "value");
        v(r.extra, "extra");
        // The flag lets the key be missing altogether.
        v(r.values, "values", talvo::Field::optional);
    }
};

} // namespace

TEST(AnyCodable, NullReadsAsAbsentWhereverItStands)
{
    // A whole document.
    EXPECT_TRUE(talvo::decodeJson<AnyCodable>(QByteArray("null")).isAbsent());
    EXPECT_EQ(talvo::encodeJson(talvo::decodeJson<AnyCodable>(QByteArray("null"))), "null");

    // A member of a record, and an element of a list in a record.
    const Custom c = decode<Custom>(R"({"value": null, "extra": null, "values": [null, 1]})");
    // The plain member takes null as a value of its own, the absent one, whereas the optional
    // member beside it ends up with no value at all.
    EXPECT_TRUE(c.value.isAbsent());
    EXPECT_FALSE(c.extra) << "an optional free-form value reads null as no value at all";
    // A null element is kept rather than skipped, so the 1 stays second.
    ASSERT_EQ(c.values.size(), 2);
    EXPECT_TRUE(c.values[0].isAbsent());
    EXPECT_EQ(c.values[1], AnyCodable(1));

    // Null is not the same as missing: a required member must be there.
    EXPECT_EQ(decodeFailure<Custom>(R"({"extra": 1})").kind(), talvo::DecodeError::Kind::missing);
}
