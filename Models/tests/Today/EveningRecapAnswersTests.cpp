/*
 * Checks the wire texts of the recap answer enums and the lenient decoding of
 * OggiRecapLessonResult and OggiRecapCorrection. Both types accept an empty object and fail on a
 * top level of another kind. Their tables mainly pin precedence: several members can carry the
 * same fact, and each row shows which one decides when others are absent, malformed or in
 * conflict.
 */
#include "Models/Today/EveningRecapAnswers.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(EveningRecapAnswers, ChipsAndDismissReasonsAreWrittenAsWireTexts)
{
    // The wire text is matched exactly. Neither the enumerator's own spelling nor upper case is
    // accepted, so renaming an enumerator must leave its wire text alone.
    EXPECT_EQ(caseFromWire<OggiRecapAnswerChip>(QStringLiteral("went_well")), OggiRecapAnswerChip::wentWell);
    EXPECT_FALSE(caseFromWire<OggiRecapAnswerChip>(QStringLiteral("wentWell")));
    EXPECT_FALSE(caseFromWire<OggiRecapAnswerChip>(QStringLiteral("WENT_WELL")));
    EXPECT_EQ(encodeJson(OggiRecapAnswerChip::wentWell), "\"went_well\"");
    EXPECT_EQ(encodeJson(OggiRecapAnswerChip::voice), "\"voice\"");
    EXPECT_EQ(encodeJson(OggiRecapDismissReason::tomorrow), "\"tomorrow\"");
    EXPECT_EQ(caseFromWire<OggiRecapDismissReason>(QStringLiteral("enough")), OggiRecapDismissReason::enough);
    EXPECT_FALSE(caseFromWire<OggiRecapDismissReason>(QStringLiteral("later")));
}

TEST(EveningRecapAnswers, LessonResultDerivations)
{
    const auto empty = decode<OggiRecapLessonResult>("{}");
    EXPECT_EQ(empty, OggiRecapLessonResult{});
    EXPECT_THROW(decode<OggiRecapLessonResult>("\"ok\""), DecodeError);

    struct Case {
        const char* body;
        bool reinforced;
    };
    // The first usable source decides, even when it says false. A boolean "reinforced" beats
    // "twin"; "yes" and null are not booleans and pass the question on to "twin". The widget's
    // data is read more loosely, with 1 as true and 0 as false, and comes before "status". In the
    // row with "si" the data is unusable, so "status" decides, and it must match exactly, without
    // spaces or capitals.
    const Case cases[] = {
        {R"({"reinforced": false, "twin": true})", false},
        {R"({"reinforced": "yes", "twin": true})", true},
        {R"({"reinforced": null, "twin": false, "status": "reinforced"})", false},
        {R"({"widget": {"type": "memory_candidate", "data": {"reinforced": 1}}})", true},
        {R"({"widget": {"type": "memory_candidate", "data": {"reinforced": 0}}, "status": "reinforced"})", false},
        {R"({"widget": {"type": "memory_candidate", "data": {"reinforced": "si"}}, "status": "reinforced"})", true},
        {R"({"widget": {"type": "memory_candidate", "data": {"reinforced": true}}})", true},
        {R"({"status": "reinforced"})", true},
        {R"({"status": "REINFORCED"})", false},
        {R"({"status": " reinforced "})", false},
        {R"({"status": 1})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<OggiRecapLessonResult>(c.body).reinforced, c.reinforced) << c.body;

    struct TitleCase {
        const char* body;
        std::optional<QString> title;
    };
    // The result's own title must be a text that is not blank, otherwise the candidate's title is
    // used. The candidate may also supply a number, so 3 becomes "3" and 2.5 becomes "2.5", but
    // the number 5 in the outer title is passed over. A boolean, or a candidate that is a list,
    // gives no title.
    const TitleCase titles[] = {
        {R"({"title": "  Ascoltare prima  "})", QStringLiteral("Ascoltare prima")},
        {R"({"title": "  ", "candidate": {"title": 3}})", QStringLiteral("3")},
        {R"({"title": 5, "candidate": {"title": " Dal candidato "}})", QStringLiteral("Dal candidato")},
        {R"({"candidate": [{"title": "no"}]})", std::nullopt},
        {R"({"candidate": {"title": true}})", std::nullopt},
        {R"({"candidate": {"title": 2.5}})", QStringLiteral("2.5")},
    };
    for (const TitleCase& c : titles)
        EXPECT_EQ(decode<OggiRecapLessonResult>(c.body).title, c.title) << c.body;

    const auto withWidget = decode<OggiRecapLessonResult>(R"({"widget": {"type": "deal_card", "data": {"id": "d1"}}})");
    ASSERT_TRUE(withWidget.widget) << "a lesson result takes any widget type";
    EXPECT_EQ(withWidget.widget->type, ChatWidgetType::dealCard);
}

TEST(EveningRecapAnswers, CorrectionReadsTextWidgetsAndLessonState)
{
    const auto empty = decode<OggiRecapCorrection>("{}");
    EXPECT_FALSE(empty.text);
    EXPECT_TRUE(empty.widgets.isEmpty());
    EXPECT_TRUE(empty.lessonDiscarded);
    EXPECT_THROW(decode<OggiRecapCorrection>("[]"), DecodeError);

    struct TextCase {
        const char* body;
        std::optional<QString> text;
    };
    // A text of spaces ends the search: the message beside it is not used and the result has no
    // text. Null or a number in "text" counts as absent instead and lets "message" or "reply" take
    // over.
    const TextCase texts[] = {
        {R"({"text": "  ", "message": "Corretto"})", std::nullopt},
        {R"({"text": null, "message": " Corretto "})", QStringLiteral("Corretto")},
        {R"({"text": 4, "reply": "Fatto"})", QStringLiteral("Fatto")},
        {R"({"text": "Primo", "message": "Secondo"})", QStringLiteral("Primo")},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(decode<OggiRecapCorrection>(c.body).text, c.text) << c.body;

    // An empty widget list sends the decoder to the effects. Of the four effects only the first
    // yields a widget; one has none, one is not an object and one holds a widget without a type.
    // They are skipped without failing the rest.
    const auto fromEffects = decode<OggiRecapCorrection>(R"({
        "widgets": [], "effects": [{"widget": {"type": "evening_recap", "data": {}}}, {"kind": "nothing"},
                                   "not an effect", {"widget": {"data": {}}}]
    })");
    ASSERT_EQ(fromEffects.widgets.size(), 1);
    EXPECT_EQ(fromEffects.widgets[0].type, ChatWidgetType::eveningRecap);

    const auto ownWidgets = decode<OggiRecapCorrection>(R"({
        "widgets": [{"type": "deal_card", "data": {}}, {"data": {}}],
        "effects": [{"widget": {"type": "evening_recap", "data": {}}}]
    })");
    ASSERT_EQ(ownWidgets.widgets.size(), 1) << "a non-empty list wins and the broken widget is skipped";
    EXPECT_EQ(ownWidgets.widgets[0].type, ChatWidgetType::dealCard);

    // The flag defaults to true, and only a real JSON false clears it. The text "no" is not a
    // boolean and leaves the default in place.
    EXPECT_TRUE(decode<OggiRecapCorrection>(R"({"lessonDiscarded": "no"})").lessonDiscarded);
    EXPECT_FALSE(decode<OggiRecapCorrection>(R"({"lessonDiscarded": false})").lessonDiscarded);
}
