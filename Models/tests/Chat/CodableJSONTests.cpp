/*
 * Covers the JSON value type used for free-form chat data: its coding, its equality, its lenient
 * readers and its conversions to and from QVariant. Values are built either by decoding text or
 * through the factory functions, then compared directly or read through accessors that answer with
 * an empty result when the kind does not fit. Numbers get the closest attention, because they are
 * held as doubles and each view has its own rule for whole, huge and non-finite ones.
 */
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Json.h"

#include <QSize>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;

namespace {

using J = CodableJSON;

// Throws DecodeError on bad input, unlike J::parse, which returns an empty optional.
J decodeFree(const char* text) { return decodeJson<J>(QByteArray(text)); }

} // namespace

TEST(CodableJSONCoding, NumbersBooleansAndMixedArraysRoundTrip)
{
    EXPECT_EQ(decodeFree("1"), J::number(1.0));
    EXPECT_EQ(decodeFree("1").kind(), J::Kind::number);
    EXPECT_EQ(decodeFree("true"), J::boolean(true));
    // 1 and true are different kinds and must not collapse into each other while decoding.
    EXPECT_NE(decodeFree("1"), decodeFree("true"));
    EXPECT_EQ(decodeFree("null"), J::null());

    const J mixed = decodeFree(R"([3,"tre",null,{"a":[1.5,false]}])");
    const J expected = J::array({J::number(3), J::string(QStringLiteral("tre")), J::null(),
                                 J::object({{QStringLiteral("a"), J::array({J::number(1.5), J::boolean(false)})}})});
    EXPECT_EQ(mixed, expected);
    // Whole numbers are written without a fraction although they are held as doubles, so the text
    // comes back unchanged.
    EXPECT_EQ(encodeJson(mixed), R"([3,"tre",null,{"a":[1.5,false]}])");
    EXPECT_EQ(decodeJson<J>(encodeJson(mixed)), mixed);
}

TEST(CodableJSONCoding, ANumberNoDoubleHoldsFailsTheValueAndItsArray)
{
    // A double ends near 1.8e308. One number past that fails the entire value, however deep it
    // sits in arrays or objects.
    for (const char* text : {"1e400", "[1,-1e999]", R"({"a":{"b":1e400}})"}) {
        try {
            decodeFree(text);
            ADD_FAILURE() << text;
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.message(), "Valore JSON non supportato") << text;
        }
    }
    // A large integer is held as the nearest double.
    EXPECT_EQ(decodeFree("18446744073709551615"), J::number(18446744073709551615.0));
}

TEST(CodableJSONCoding, ObjectsEqualWhateverTheMemberOrder)
{
    EXPECT_EQ(decodeFree(R"({"a":1,"b":[true,"x"]})"), decodeFree(R"({"b":[true,"x"],"a":1})"));
    // A member set to null still counts as a member.
    EXPECT_NE(decodeFree(R"({"a":1})"), decodeFree(R"({"a":1,"b":null})"));
    EXPECT_NE(decodeFree("[1,2]"), decodeFree("[2,1]"));
    // Zero and negative zero compare equal, as they do for plain doubles.
    EXPECT_EQ(J::number(0.0), J::number(-0.0));
    EXPECT_NE(J::string(QStringLiteral("1")), J::number(1));
}

TEST(CodableJSONReaders, TextValue)
{
    // A whole number prints as plain digits up to 2^63 in magnitude, the positive bound included,
    // while 1e20 switches to exponent form. Negative zero loses its sign. Strings are trimmed, and
    // one that is blank after trimming counts as no text. Booleans, null and containers have none.
    const struct {
        J value;
        std::optional<QString> text;
    } rows[] = {
        {J::number(42.0), QStringLiteral("42")},
        {J::number(2.5), QStringLiteral("2.5")},
        {J::number(0.25), QStringLiteral("0.25")},
        {J::number(-12.0), QStringLiteral("-12")},
        {J::number(-0.0), QStringLiteral("0")},
        {J::number(1e20), QStringLiteral("1e+20")},
        {J::number(9223372036854775808.0), QStringLiteral("9223372036854775808")},
        {J::number(1.5e300), QStringLiteral("1.5e+300")},
        {J::number(-9223372036854775808.0), QStringLiteral("-9223372036854775808")},
        {J::string(QStringLiteral("  Rossi \n")), QStringLiteral("Rossi")},
        {J::string(QStringLiteral("   ")), std::nullopt},
        {J::boolean(true), std::nullopt},
        {J::null(), std::nullopt},
        {J::array({J::number(1)}), std::nullopt},
        {J::object({}), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.value.textValue(), row.text) << encodeJson(row.value).constData();
}

TEST(CodableJSONReaders, NumbersIntegersAndBooleans)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Integers are cut towards zero, so 3.9 gives 3 and -3.9 gives -3, and 1e20 has a double but
    // no qint64. A string must be numeric as a whole: a blank on either side or a decimal comma
    // refuses it, though the hexadecimal "0x10" reads as 16. Strings have no boolean form, not
    // even "true", and a boolean has no numeric one.
    const struct {
        J value;
        std::optional<double> number;
        std::optional<qint64> integer;
        std::optional<bool> flag;
    } rows[] = {
        {J::number(42.0), 42.0, 42, true},
        {J::number(3.9), 3.9, 3, true},
        {J::number(-3.9), -3.9, -3, true},
        {J::number(0.0), 0.0, 0, false},
        {J::number(-0.0), -0.0, 0, false},
        {J::number(2.0), 2.0, 2, true},
        {J::number(1e20), 1e20, std::nullopt, true},
        {J::string(QStringLiteral("12.7")), 12.7, 12, std::nullopt},
        {J::string(QStringLiteral("1e30")), 1e30, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("-7")), -7.0, -7, std::nullopt},
        {J::string(QStringLiteral("0x10")), 16.0, 16, std::nullopt},
        {J::string(QStringLiteral(" 12")), std::nullopt, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("12 ")), std::nullopt, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("12,5")), std::nullopt, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("abc")), std::nullopt, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("")), std::nullopt, std::nullopt, std::nullopt},
        {J::string(QStringLiteral("true")), std::nullopt, std::nullopt, std::nullopt},
        {J::boolean(true), std::nullopt, std::nullopt, true},
        {J::null(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const QByteArray name = encodeJson(row.value);
        EXPECT_EQ(row.value.doubleValue(), row.number) << name.constData();
        EXPECT_EQ(row.value.intValue(), row.integer) << name.constData();
        EXPECT_EQ(row.value.boolValue(), row.flag) << name.constData();
    }
    // Not-a-number text reads as a double but has no integer form.
    const auto notANumber = J::string(QStringLiteral("nan")).doubleValue();
    ASSERT_TRUE(notANumber);
    // NaN is unequal even to itself, so an equality check could not express this.
    EXPECT_TRUE(std::isnan(*notANumber));
    EXPECT_EQ(J::string(QStringLiteral("nan")).intValue(), std::nullopt);
    // Converting NaN or infinity to an integer is undefined in C++, so these must be turned away
    // before any cast.
    EXPECT_EQ(J::number(nan).intValue(), std::nullopt);
    EXPECT_EQ(J::string(QStringLiteral("inf")).intValue(), std::nullopt);
}

TEST(CodableJSONReaders, MembersAndWrongKinds)
{
    const J object = decodeFree(R"({"ms":"1700000000000","sp":" 1700000000000","n":3,"l":[1,2],"o":{"x":1},)"
                                R"("f":false,"t":" Anna "})");
    const CodableJSON::Object map = *object.objectValue();
    EXPECT_EQ(doubleForKey(map, QStringLiteral("ms")), 1.7e12);
    // The leading blank makes the number unreadable, although text read through stringForKey is
    // trimmed.
    EXPECT_EQ(doubleForKey(map, QStringLiteral("sp")), std::nullopt);
    EXPECT_EQ(doubleForKey(map, QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(intForKey(map, QStringLiteral("n")), 3);
    EXPECT_EQ(stringForKey(map, QStringLiteral("n")), "3");
    EXPECT_EQ(stringForKey(map, QStringLiteral("t")), "Anna");
    EXPECT_EQ(boolForKey(map, QStringLiteral("f")), false);
    EXPECT_EQ(arrayForKey(map, QStringLiteral("l")).size(), 2);
    // A wrong kind reads as an empty list, so callers cannot tell it from a list with no elements.
    // objectForKey differs and returns an empty optional.
    EXPECT_TRUE(arrayForKey(map, QStringLiteral("o")).isEmpty());
    EXPECT_EQ(objectForKey(map, QStringLiteral("o"))->value(QStringLiteral("x")), J::number(1));
    EXPECT_EQ(objectForKey(map, QStringLiteral("l")), std::nullopt);

    EXPECT_TRUE(object.arrayValue().isEmpty());
    EXPECT_EQ(object.member(QStringLiteral("n")), J::number(3));
    EXPECT_EQ(object.member(QStringLiteral("zz")), std::nullopt);
    // Members exist only on objects; an array is not indexed by a numeric key.
    EXPECT_EQ(decodeFree("[1]").member(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(decodeFree("[1]").objectValue(), std::nullopt);
}

TEST(CodableJSONParse, ObjectsScalarsAndFailures)
{
    EXPECT_EQ(J::parse(QStringLiteral(R"({"a":1})")), J::object({{QStringLiteral("a"), J::number(1)}}));
    EXPECT_EQ(J::parse(QStringLiteral("7")), J::number(7));
    EXPECT_EQ(J::parse(QStringLiteral(R"("x")")), J::string(QStringLiteral("x")));
    // The text null is a successful parse holding a null value, which is not the same as the empty
    // optional returned on failure.
    EXPECT_EQ(J::parse(QStringLiteral("null")), J::null());
    // Besides broken text, an out-of-range number, a trailing comma and a second value after the
    // first are refused.
    for (const char* bad : {"", "not json", "{\"a\":", "1e400", "[1,]", "{} {}"})
        EXPECT_EQ(J::parse(QString::fromUtf8(bad)), std::nullopt) << bad;
}

TEST(CodableJSONUntyped, FoundationValueKeepsEveryNumberADouble)
{
    const J value = decodeFree(R"({"n":3,"s":"x","b":true,"z":null,"l":[1.5]})");
    const QVariantMap map = value.foundationValue().toMap();
    // The type id is checked because QVariant compares numbers across types, so an integer 3 would
    // equal 3.0 unnoticed.
    EXPECT_EQ(map.value(QStringLiteral("n")).typeId(), QMetaType::Double);
    EXPECT_EQ(map.value(QStringLiteral("s")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(map.value(QStringLiteral("b")).typeId(), QMetaType::Bool);
    EXPECT_EQ(map.value(QStringLiteral("z")).typeId(), QMetaType::Nullptr);
    EXPECT_EQ(map.value(QStringLiteral("l")).toList().value(0), QVariant(1.5));
}

TEST(CodableJSONUntyped, LooseConversionsFollowTheIntegerLimit)
{
    // A whole number below 1e15 in magnitude becomes a qint64: 999999999999999 does, 1e15 stays a
    // double. Anything with a fraction stays a double as well.
    const struct {
        double number;
        QVariant loose;
    } rows[] = {
        {3.0, QVariant::fromValue<qint64>(3)},
        {-0.0, QVariant::fromValue<qint64>(0)},
        {3.5, QVariant(3.5)},
        {999999999999999.0, QVariant::fromValue<qint64>(999999999999999)},
        {1e15, QVariant(1e15)},
        {-1e15, QVariant(-1e15)},
        {1e20, QVariant(1e20)},
    };
    for (const auto& row : rows) {
        const QVariant loose = J::number(row.number).looseValue();
        EXPECT_EQ(loose.typeId(), row.loose.typeId()) << row.number;
        EXPECT_EQ(loose, row.loose) << row.number;
    }

    // Infinity and the QSize have no JSON form and are dropped, while the explicit null is kept.
    // Six entries therefore become four, and later ones move up.
    const QVariantList list{QStringLiteral("a"),
                            std::numeric_limits<double>::infinity(),
                            QVariant::fromValue(nullptr),
                            true,
                            7,
                            QVariant::fromValue(QSize(1, 1))};
    EXPECT_EQ(J::fromLoose(list),
              J::array({J::string(QStringLiteral("a")), J::null(), J::boolean(true), J::number(7)}));
    // With no container to drop it from, an unrepresentable value makes the whole conversion
    // empty.
    EXPECT_EQ(J::fromLoose(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    // The same dropping applies to map members: "bad" disappears and the nested map stays.
    const QVariantMap map{{QStringLiteral("k"), QVariantMap{{QStringLiteral("n"), 2.5}}},
                          {QStringLiteral("bad"), QVariant::fromValue(QSize())}};
    const auto converted = J::fromLoose(map);
    ASSERT_TRUE(converted);
    EXPECT_EQ(*converted, J::object({{QStringLiteral("k"), J::object({{QStringLiteral("n"), J::number(2.5)}})}}));
    EXPECT_EQ(converted->looseValue().toMap().value(QStringLiteral("k")).toMap().value(QStringLiteral("n")),
              QVariant(2.5));
}
