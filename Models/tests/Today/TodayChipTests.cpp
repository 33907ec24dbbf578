/*
 * Decodes action chips from JSON, writes them back, and checks the verb, type and parameter texts
 * derived from them. Reading is strict about id and label and lenient about the rest, where a
 * wrong type falls back to a default. The intent, which defaults to the id, selects the verb by
 * exact match, and the parameter getters turn loose JSON values into optional texts. The last test
 * covers equality, which takes the parameters into account.
 */
#include "Models/Today/TodayChip.h"

#include "Models/tests/ModelTesting.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::decodeFailure;
using talvo::models::testing::encodedKeys;
using talvo::models::testing::sameJson;

namespace {

// A chip that can't be read throws DecodeError from here, which the failure tests rely on.
OggiChip chipFrom(const char* json) { return decodeJson<OggiChip>(QByteArray(json)); }

} // namespace

TEST(OggiChipCoding, BareChipTakesDefaultsAndWritesLittle)
{
    const OggiChip chip = chipFrom(R"({"id":"c1","label":"Sì"})");
    EXPECT_EQ(chip.id, "c1");
    EXPECT_EQ(chip.label, QString::fromUtf8("Sì"));
    EXPECT_EQ(chip.type, OggiChipType::unknown);
    EXPECT_FALSE(chip.primary);
    EXPECT_EQ(chip.intent, "c1");
    EXPECT_TRUE(chip.params.isEmpty());
    // A false primary and empty params are not written, but the defaulted type and intent are.
    // Encoding a bare chip therefore gives more members than were read.
    EXPECT_EQ(encodedKeys(chip), (QStringList{"id", "label", "type", "intent"}));
    EXPECT_TRUE(sameJson(encodeJson(chip), R"({"id":"c1","label":"Sì","type":"unknown","intent":"c1"})"));
}

TEST(OggiChipCoding, FullChipRoundTrips)
{
    // The params hold a nested array with a null in it, to show that members the chip has no
    // getter for survive unchanged.
    const QByteArray json = R"({"id":"c2","label":"Riapri","type":"action","primary":true,"intent":"reopen_deal",)"
                            R"("params":{"dealId":42,"note":{"a":[1,null,"x"]}}})";
    const OggiChip chip = chipFrom(json.constData());
    EXPECT_EQ(chip.type, OggiChipType::action);
    EXPECT_TRUE(chip.primary);
    EXPECT_EQ(chip.verb(), OggiChipVerb::reopenDeal);
    EXPECT_EQ(encodedKeys(chip), (QStringList{"id", "label", "type", "primary", "intent", "params"}));
    // Compares chips as well as JSON: the first check would miss a member that both decodes lose,
    // and the second catches it.
    EXPECT_EQ(decodeJson<OggiChip>(encodeJson(chip)), chip);
    EXPECT_TRUE(sameJson(encodeJson(chip), json));
}

TEST(OggiChipCoding, LenientMembers)
{
    // Only a JSON true sets primary, so "true" and 1 both leave it false. An intent that is empty
    // or not text falls back to the id, and params that are not an object become empty. None of
    // these makes the chip fail.
    const struct {
        const char* json;
        OggiChipType type;
        bool primary;
        const char* intent;
        bool hasParams;
    } rows[] = {
        {R"({"id":"c","label":"L","primary":"true"})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","primary":1})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","type":"quick"})", OggiChipType::quick, false, "c", false},
        {R"({"id":"c","label":"L","type":"button"})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","type":3})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","type":null})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","intent":""})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","intent":5})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","intent":"call","extra":true})", OggiChipType::unknown, false, "call", false},
        {R"({"id":"c","label":"L","params":[1,2]})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","params":"dealId"})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","params":null})", OggiChipType::unknown, false, "c", false},
        {R"({"id":"c","label":"L","params":{"x":1}})", OggiChipType::unknown, false, "c", true},
    };
    for (const auto& row : rows) {
        const OggiChip chip = chipFrom(row.json);
        EXPECT_EQ(chip.type, row.type) << row.json;
        EXPECT_EQ(chip.primary, row.primary) << row.json;
        EXPECT_EQ(chip.intent, QString::fromUtf8(row.intent)) << row.json;
        EXPECT_EQ(!chip.params.isEmpty(), row.hasParams) << row.json;
    }
}

TEST(OggiChipCoding, FailsWithoutIdOrLabel)
{
    // Missing, empty, null and numeric values all give the same message. An id of 7 is refused
    // here, while a numeric parameter such as dealId is turned into text.
    for (const char* json : {R"({"label":"L"})", R"({"id":"","label":"L"})", R"({"id":"c"})",
                             R"({"id":"c","label":""})", R"({"id":7,"label":"L"})", R"({"id":"c","label":null})"}) {
        const DecodeError error = decodeFailure<OggiChip>(QByteArray(json));
        EXPECT_EQ(error.message(), "chip senza id o label") << json;
    }
    // Blank texts are content: nothing is trimmed.
    EXPECT_EQ(chipFrom(R"({"id":" ","label":" "})").id, " ");
    EXPECT_THROW(chipFrom(R"(["c1"])"), DecodeError);
}

TEST(OggiChipVerbs, MatchIntentsExactly)
{
    // No case folding, trimming or partial matching takes place: "snooze" is not "reopen_snooze",
    // and the leading space in " call" is enough to miss. Each miss gives the unknown verb and not
    // an error.
    const struct {
        const char* intent;
        OggiChipVerb verb;
    } rows[] = {
        {"reopen_snooze", OggiChipVerb::reopenSnooze},
        {"REOPEN_SNOOZE", OggiChipVerb::unknown},
        {"snooze", OggiChipVerb::unknown},
        {"unknown", OggiChipVerb::unknown},
        {"scan_card", OggiChipVerb::scanCard},
        {"recap_save_lesson", OggiChipVerb::recapSaveLesson},
        {"no_answer", OggiChipVerb::noAnswer},
        {" call", OggiChipVerb::unknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiChip("c", "L", OggiChipType::action, false, QString::fromUtf8(row.intent)).verb(), row.verb)
            << row.intent;

    // Every verb reads back from its own wire text, and the list is the full one.
    const QList<OggiChipVerb> verbs = allCases<OggiChipVerb>();
    // The count includes unknown, which has to stay last, so adding a verb means updating this
    // number.
    ASSERT_EQ(verbs.size(), 37);
    EXPECT_EQ(verbs.first(), OggiChipVerb::call);
    EXPECT_EQ(verbs.last(), OggiChipVerb::unknown);
    for (OggiChipVerb verb : verbs)
        EXPECT_EQ(caseFromWire<OggiChipVerb>(wireString(verb)), verb) << wireString(verb).toStdString();
    // The lookup itself reports a miss as an empty optional. Turning that into unknown is left to
    // verb().
    EXPECT_EQ(caseFromWire<OggiChipVerb>("Call"), std::nullopt);
}

TEST(OggiChipVerbs, ResolvedTypeAndDefaultIntent)
{
    // An unknown type resolves to thread, while a known one such as quick is returned as it is.
    EXPECT_EQ(OggiChip("c", "L", OggiChipType::unknown, false, std::nullopt).resolvedType(), OggiChipType::thread);
    EXPECT_EQ(OggiChip("c", "L", OggiChipType::quick, false, std::nullopt).resolvedType(), OggiChipType::quick);
    // With no intent given, the constructor also falls back to the id, so "open_deal" alone
    // selects the verb.
    EXPECT_EQ(OggiChip("open_deal", "L", OggiChipType::action, false, std::nullopt).verb(), OggiChipVerb::openDeal);
}

TEST(OggiChipParams, ReadAsDisplayTexts)
{
    // Whole numbers lose their decimal part, so 42.0 and 42 both read "42", and text is trimmed.
    // Blank text, booleans, null and objects count as no value, so callers never get an empty
    // string from these cases.
    const struct {
        const char* params;
        std::optional<QString> dealId;
    } rows[] = {
        {R"({"dealId":42})", QStringLiteral("42")},
        {R"({"dealId":42.0})", QStringLiteral("42")},
        {R"({"dealId":4.5})", QStringLiteral("4.5")},
        {R"({"dealId":"  d7 \n"})", QStringLiteral("d7")},
        {R"({"dealId":"   "})", std::nullopt},
        {R"({"dealId":true})", std::nullopt},
        {R"({"dealId":null})", std::nullopt},
        {R"({"dealId":{"id":1}})", std::nullopt},
        {R"({"dealId":1e300})", QStringLiteral("1e+300")},
        {R"({})", std::nullopt},
    };
    for (const auto& row : rows) {
        const QByteArray json = QByteArray(R"({"id":"c","label":"L","params":)") + row.params + "}";
        EXPECT_EQ(chipFrom(json.constData()).dealId(), row.dealId) << row.params;
    }
    const OggiChip chip = chipFrom(R"({"id":"c","label":"L","params":{"inboundLeadId":"L1","contactId":9,)"
                                   R"("todoId":"t","eventId":"e","quoteId":"q","chatPrompt":" Dimmi "}})");
    EXPECT_EQ(chip.inboundLeadId(), "L1");
    EXPECT_EQ(chip.contactId(), "9");
    EXPECT_EQ(chip.todoId(), "t");
    EXPECT_EQ(chip.eventId(), "e");
    EXPECT_EQ(chip.quoteId(), "q");
    EXPECT_EQ(chip.chatPrompt(), "Dimmi");
}

TEST(OggiChipParams, OneParameterMakesChipsDiffer)
{
    const OggiChip a = chipFrom(R"({"id":"c","label":"L","params":{"dealId":1,"x":"a"}})");
    const OggiChip b = chipFrom(R"({"id":"c","label":"L","params":{"dealId":1,"x":"b"}})");
    // The same members as the first chip in another order. Key order must not matter for equality,
    // while one different value must.
    const OggiChip c = chipFrom(R"({"id":"c","label":"L","params":{"x":"a","dealId":1}})");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
}
