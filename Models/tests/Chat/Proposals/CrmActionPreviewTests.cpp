/*
 * Feeds literal JSON through the shared decode helper and compares the resulting preview with
 * hand-built values, so the tests pin how leniently the decoder reads an answer. The payload must
 * be an object, but inside it a malformed part falls back to its default or is dropped while its
 * neighbours survive. The last test decodes references first and then looks up names in them
 * through refName.
 */
#include "Models/Chat/Proposals/CrmActionPreview.h"
#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::models::testing::decode;
using talvo::models::testing::decodeFailure;

using Preview = CrmActionPreviewResponse;

TEST(CrmActionPreviewDecoding, RealisticAnswer)
{
    // Broken rows sit among good ones: sample c2 has a numeric detail, the first ref has no id,
    // and one warning is a bare string. The decoder drops these three and keeps the order of the
    // rest.
    const auto preview = decode<Preview>(R"({
        "tool": "add_list_members", "kind": "write",
        "list": {"id": "l1", "name": "Clienti Nord", "kind": "static", "entityType": "contact",
                 "memberCount": 40, "archived": false},
        "members": {"operation": "add", "requested": 3, "effective": 2,
                    "sample": [{"id": "c1", "name": "Giulia"}, {"id": "c2", "name": "Marco", "detail": 5},
                               {"id": "c3", "name": "Anna", "detail": "Acme"}]},
        "refs": [{"field": "listId", "type": "list"}, {"field": "listId", "type": "list", "id": "l1",
                  "name": "Clienti Nord"}, {"field": "contactIds", "type": "contact", "id": "c9"}],
        "warnings": [{"code": "members_already_in", "count": 1}, "list_archived", {"code": "new_code", "count": 2},
                     {"count": "x"}]
    })");
    // Aggregate initialisation goes by position, so reordering the struct's fields breaks this
    // value. A warning object survives without a usable code: "new_code" becomes unknown with
    // count 2, and {"count":"x"} becomes unknown with no count.
    const Preview expected{
        QStringLiteral("add_list_members"),
        CrmActionKind::write,
        Preview::ListInfo{"l1", "Clienti Nord", QStringLiteral("static"), QStringLiteral("contact"), 40, false},
        Preview::Members{Preview::Members::Operation::add,
                         3,
                         2,
                         {{"c1", "Giulia", std::nullopt}, {"c3", "Anna", QStringLiteral("Acme")}}},
        {{"listId", "list", "l1", QStringLiteral("Clienti Nord")}, {"contactIds", "contact", "c9", std::nullopt}},
        {{Preview::Warning::Code::membersAlreadyIn, 1},
         {Preview::Warning::Code::unknown, 2},
         {Preview::Warning::Code::unknown, std::nullopt}},
    };
    EXPECT_EQ(preview, expected);
}

TEST(CrmActionPreviewDecoding, ForgivingRows)
{
    // An empty object is a valid answer equal to a default preview; a non-object root is a
    // decoding failure.
    EXPECT_EQ(decode<Preview>("{}"), Preview{});
    decodeFailure<Preview>("[]");
    decodeFailure<Preview>(R"("preview")");

    const struct {
        QByteArray json;
        std::optional<CrmActionKind> kind;
    } kindRows[] = {
        {R"({"kind":"critical"})", CrmActionKind::critical},
        {R"({"kind":"Write"})", std::nullopt},
        {R"({"kind":"delete"})", std::nullopt},
        {R"({"kind":2})", std::nullopt},
    };
    // Kinds match exactly, including case, so "Write" gives no kind rather than write.
    for (const auto& row : kindRows)
        EXPECT_EQ(decode<Preview>(row.json).kind, row.kind) << row.json.constData();

    // The id is what makes a list usable: without it the whole list is dropped, while with it a
    // missing or mistyped field just takes its default.
    EXPECT_EQ(decode<Preview>(R"({"list":{"name":"N","kind":"static","archived":true}})").list, std::nullopt);
    EXPECT_EQ(decode<Preview>(R"({"list":{"id":"l1"}})").list, (Preview::ListInfo{"l1", QString()}));
    EXPECT_EQ(decode<Preview>(R"({"list":{"id":"l1","name":3,"memberCount":2.5,"archived":"yes"}})").list,
              (Preview::ListInfo{"l1", QString()}));
    EXPECT_EQ(decode<Preview>(R"({"members":[1]})").members, std::nullopt);
    // An unrecognised operation still leaves a Members value, unlike the array above, which leaves
    // none.
    EXPECT_EQ(decode<Preview>(R"({"members":{"operation":"replace"}})").members, Preview::Members{});
    EXPECT_EQ(decode<Preview>(R"({"members":{"operation":"remove","effective":4,"sample":"x"}})").members,
              (Preview::Members{Preview::Members::Operation::remove, 0, 4, {}}));
    EXPECT_EQ(decode<Preview>(R"({"tool":5,"refs":{},"warnings":"x"})"), Preview{});
}

TEST(CrmActionPreviewLookup, RefName)
{
    const auto preview = decode<Preview>(R"({"refs":[{"type":"deal","id":"d1","name":"Primo"},
        {"type":"deal","id":"d1","name":"Secondo"},{"type":"contact","id":"c1"}]})");
    // Two refs share type and id, and the first one wins. The outer optional says whether a ref
    // matched, the inner one whether that ref has a name.
    EXPECT_EQ(preview.refName(QStringLiteral("deal"), QStringLiteral("d1")),
              std::optional<std::optional<QString>>(QStringLiteral("Primo")));
    const auto unnamed = preview.refName(QStringLiteral("contact"), QStringLiteral("c1"));
    // Must stop the test on failure, because the next line dereferences the outer optional.
    ASSERT_TRUE(unnamed.has_value());
    EXPECT_EQ(*unnamed, std::nullopt);
    EXPECT_FALSE(preview.refName(QStringLiteral("Deal"), QStringLiteral("d1")).has_value());
    EXPECT_FALSE(preview.refName(QStringLiteral("deal"), QStringLiteral("d2")).has_value());
}
