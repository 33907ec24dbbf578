/*
 * Decodes assistant answers from literal JSON and encodes request bodies back to it, comparing
 * whole values and exact text. No client or server takes part, so a failure points at the JSON
 * rules alone.
 */
#include "Networking/Endpoints/Deals.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::net;

namespace {

template <class T>
T decode(const QByteArray& json)
{
    return decodeJson<T>(json);
}

TEST(AiAdditions, AnswersDecodeStrictly)
{
    // The kind is kept as text, so a value the client has never met decodes like a familiar one.
    const auto page = decode<AiAdditionsPage>(R"({"items":[{"id":"a1","kind":"brand_new_kind","status":"applied"},)"
                                              R"({"id":"a2","kind":"field","status":"seen"}]})");
    EXPECT_EQ(page.items, (QList<AiAdditionItem>{{"a1", "brand_new_kind", "applied"}, {"a2", "field", "seen"}}));
    EXPECT_TRUE(decode<AiAdditionsPage>(R"({"items":[]})").items.isEmpty());

    // One bad item fails the page: in the third text a1 is complete but a2 lacks its status, and
    // a1 is not returned alone.
    for (const QByteArray& bad :
         {QByteArray("{}"), QByteArray(R"({"items":null})"),
          QByteArray(R"({"items":[{"id":"a1","kind":"x","status":"s"},{"id":"a2","kind":"x"}]})"),
          QByteArray(R"({"items":[{"id":1,"kind":"x","status":"s"}]})")})
        EXPECT_THROW(decode<AiAdditionsPage>(bad), DecodeError) << bad.constData();

    struct Case {
        QByteArray json;
        std::optional<bool> taught;
    };
    // A missing key and null both give nullopt, while a value of the wrong type, such as "yes"
    // below, throws.
    const Case results[] = {
        {R"({"id":"a1","status":"undone"})", std::nullopt},
        {R"({"id":"a1","status":"undone","taught":null})", std::nullopt},
        {R"({"id":"a1","status":"undone","taught":true})", true},
    };
    for (const Case& c : results)
        EXPECT_EQ(decode<AiAdditionUndoResult>(c.json), (AiAdditionUndoResult{"a1", "undone", c.taught}))
            << c.json.constData();
    EXPECT_THROW(decode<AiAdditionUndoResult>(R"({"id":"a1"})"), DecodeError);
    EXPECT_THROW(decode<AiAdditionUndoResult>(R"({"id":"a1","status":"s","taught":"yes"})"), DecodeError);
}

TEST(AiAdditions, BodiesWriteEveryKey)
{
    // Default values are written out too, never left out.
    EXPECT_EQ(encodeJson(AiAdditionUndoBody{}), R"({"note":""})");
    EXPECT_EQ(encodeJson(AiAdditionUndoBody{QStringLiteral("sbagliato")}), R"({"note":"sbagliato"})");
    EXPECT_EQ(encodeJson(AiAdditionSeenBody{}), R"({"ids":[],"confirm":false})");
    EXPECT_EQ(encodeJson(AiAdditionSeenBody{{"a1", "a2"}, true}), R"({"ids":["a1","a2"],"confirm":true})");
}

} // namespace
