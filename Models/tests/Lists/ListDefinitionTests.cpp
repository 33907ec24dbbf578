/*
 * Covers a list definition from the inside out: the value of one condition, the texts it yields,
 * then the groups and the list ids they refer to. The JSON type of a value decides its form and no
 * tag is stored, so encoding has to write the bare value for the form to survive a round trip.
 * Unexpected value types are kept, while a condition without a field or an op fails the whole
 * definition. Equality and hash are tested side by side because hashed containers need equal
 * values to hash alike.
 */
#include "Models/Lists/ListDefinition.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ListConditionValue, TheJsonKindTellsTheFormAndAnyOtherKindIsKeptAsReceived)
{
    // Reads the value through a whole condition and returns it as an optional, so a null value can
    // be told from an empty one. The base has no value key; withKey adds it.
    const auto valueOf = [](const char* raw) {
        return decode<ListCondition>(withKey(R"({"field":"city","op":"eq"})", "value", raw)).value;
    };
    EXPECT_EQ(valueOf(R"("7")"), ListConditionValue(QStringLiteral("7")));
    EXPECT_EQ(valueOf("7"), ListConditionValue(7.0));
    EXPECT_EQ(valueOf("-0"), ListConditionValue(0.0)) << "numbers compare as numbers";
    EXPECT_EQ(valueOf(R"(["a","b"])"), ListConditionValue(QStringList{"a", "b"}));
    // An empty array counts as a list of texts, not as an unrecognised kind.
    EXPECT_EQ(valueOf("[]"), ListConditionValue(QStringList{}));
    EXPECT_EQ(valueOf("null"), std::nullopt);
    EXPECT_EQ(decode<ListCondition>(R"({"field":"city","op":"eq"})").value, std::nullopt);

    // A read-and-save sends these back exactly as they came.
    const char* others[] = {"true", "false", R"([1,"a"])", "[2,3]", R"({"z":1,"a":[true,null]})"};
    for (const char* raw : others) {
        // withKey returns compact text, so it can be compared directly with the encoder's output.
        // The object with "z" before "a" also shows that member order is kept.
        const QByteArray json = withKey(R"({"field":"f","op":"eq"})", "value", raw);
        const auto condition = decode<ListCondition>(json);
        // Stops the test here when there is no value, because the next check dereferences it.
        ASSERT_TRUE(condition.value) << raw;
        EXPECT_TRUE(condition.value->unrecognised()) << raw;
        EXPECT_EQ(encodeJson(condition), json) << raw;
        EXPECT_TRUE(condition.textValues().isEmpty()) << raw;
    }
    EXPECT_NE(valueOf("true"), valueOf("false"));
    EXPECT_EQ(valueOf("true"), valueOf("true"));
    // The text "1" in a list and the number 1 in a list must stay apart: the first is a text list,
    // the second is kept as raw JSON.
    EXPECT_NE(valueOf(R"(["1"])"), valueOf("[1]"));
    EXPECT_EQ(qHash(*valueOf("true")), qHash(*valueOf("true")));
    // 0.0 and -0.0 compare equal but differ in their bits, so a hash over the raw bits would break
    // lookups.
    EXPECT_EQ(qHash(ListConditionValue(0.0)), qHash(ListConditionValue(-0.0)));
}

TEST(ListConditionValue, EncodesBareInEachForm)
{
    // The op stays "in" while the value changes form, which shows that encoding does not match one
    // against the other. A reset value removes the key instead of writing null.
    ListCondition condition{QStringLiteral("tags"), QStringLiteral("in"), ListConditionValue(QStringList{"a"})};
    EXPECT_EQ(encodeJson(condition), R"({"field":"tags","op":"in","value":["a"]})");
    condition.value = ListConditionValue(2.5);
    EXPECT_EQ(encodeJson(condition), R"({"field":"tags","op":"in","value":2.5})");
    condition.value = ListConditionValue(QStringLiteral("x"));
    EXPECT_EQ(encodeJson(condition), R"({"field":"tags","op":"in","value":"x"})");
    condition.value.reset();
    EXPECT_EQ(encodeJson(condition), R"({"field":"tags","op":"in"})");
}

TEST(ListCondition, TextValuesKeepNonEmptyTextsOnly)
{
    using Value = std::optional<ListConditionValue>;
    // Empty texts are dropped, but duplicates and spaces stay: "a", "", "a", " " gives three
    // texts. A number gives none and is not turned into text.
    const std::pair<Value, QStringList> cases[] = {
        {ListConditionValue(QStringLiteral("L1")), {"L1"}},
        {ListConditionValue(QString()), {}},
        {ListConditionValue(QStringLiteral("  ")), {"  "}},
        {ListConditionValue(QStringList{"a", "", "a", " "}), {"a", "a", " "}},
        {ListConditionValue(3.0), {}},
        {std::nullopt, {}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ((ListCondition{QStringLiteral("inList"), QStringLiteral("in"), value}.textValues()), expected);

    // Neither condition has a text to offer, yet no value and an empty list remain different, in
    // comparison and in hash.
    const ListCondition absent{QStringLiteral("f"), QStringLiteral("in"), std::nullopt};
    const ListCondition emptyTexts{QStringLiteral("f"), QStringLiteral("in"), ListConditionValue(QStringList{})};
    EXPECT_NE(absent, emptyTexts);
    EXPECT_NE(qHash(absent), qHash(emptyTexts));
}

TEST(ListDefinition, DecodesGroupsStrictlyAndWritesEveryKey)
{
    const auto empty = decode<ListDefinition>("{}");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(encodeJson(empty), R"({"groups":[],"exclude":[]})");

    // A group without conditions is accepted and already makes the definition non-empty, though it
    // refers to no list.
    const auto oneEmptyGroup = decode<ListDefinition>(R"({"groups":[{}]})");
    EXPECT_FALSE(oneEmptyGroup.isEmpty());
    EXPECT_TRUE(oneEmptyGroup.referencedListIds().isEmpty());
    EXPECT_EQ(encodeJson(oneEmptyGroup), R"({"groups":[{"conditions":[]}],"exclude":[]})");

    decodeFailure<ListDefinition>(R"({"groups":[{"conditions":[{"field":"city"}]}]})");
    decodeFailure<ListDefinition>(R"({"groups":[{"conditions":[{"op":"eq"}]}]})");
    decodeFailure<ListDefinition>(R"({"groups":{}})");
    decodeFailure<ListDefinition>(R"({"exclude":[{"conditions":"x"}]})");
}

// Field names match exactly and the op is ignored, so "whatever" and "not_in" count too. The first
// group gives L1 and skips L9, which belongs to city. The second adds L2, drops the repeated L1
// and the empty text, and gets nothing from "inlist", the number, the missing value or true.
// Exclude groups come after, adding L3.
TEST(ListDefinition, ReferencedListsComeFromInListConditionsInOrderOfFirstAppearance)
{
    const auto definition = decode<ListDefinition>(R"({
        "groups": [
            {"conditions": [{"field": "inList", "op": "in", "value": "L1"},
                            {"field": "city", "op": "eq", "value": "L9"}]},
            {"conditions": [{"field": "inList", "op": "whatever", "value": ["L2", "L1", ""]},
                            {"field": "inlist", "op": "in", "value": "L8"},
                            {"field": "inList", "op": "in", "value": 4},
                            {"field": "inList", "op": "in"},
                            {"field": "inList", "op": "in", "value": true}]}
        ],
        "exclude": [{"conditions": [{"field": "inList", "op": "not_in", "value": "L3"}]}]
    })");
    EXPECT_EQ(definition.referencedListIds(), (QStringList{"L1", "L2", "L3"}));
}
