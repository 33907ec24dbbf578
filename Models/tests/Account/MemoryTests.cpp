/*
 * Checks the JSON that memory requests write and how strictly the answers are read. Request bodies
 * are compared as whole strings, so key order and left-out keys matter as much as values. Write
 * and replace answers fail on a bad required field, while the candidate update answer falls back
 * to defaults. The last test wraps bodies so that a chat mark follows their own keys.
 */
#include "Models/Account/Memory.h"
#include "Models/Common/Bodies.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(MemoryCoding, SectionBodiesWriteTheSourceUnderItsOwnKey)
{
    // An optional without a value writes no key at all, not a null, so the nullopt here leaves no
    // trace between scope and heading.
    AppendMemoryBody append{"workspace", std::nullopt, "Prezzi", "Sconto massimo 10%", QStringLiteral("chat")};
    EXPECT_EQ(encodeJson(append),
              R"({"scope":"workspace","heading":"Prezzi","body":"Sconto massimo 10%","__source":"chat"})");
    SupersedeMemoryBody supersede{"deal",  QStringLiteral("d-1"), "Vecchio",   "Nuovo",
                                  "testo", std::nullopt,          std::nullopt};
    EXPECT_EQ(encodeJson(supersede),
              R"({"scope":"deal","slug":"d-1","oldHeading":"Vecchio","newHeading":"Nuovo","newBody":"testo"})");
    ArchiveMemoryBody archive{"deal", std::nullopt, "Vecchio", QStringLiteral("superato"), QStringLiteral("chat")};
    EXPECT_EQ(encodeJson(archive), R"({"scope":"deal","heading":"Vecchio","reason":"superato","__source":"chat"})");
    EXPECT_EQ(encodeJson(MemoryPathBody{"cand/1.md", std::nullopt}), R"({"path":"cand/1.md"})");
    EXPECT_EQ(encodeJson(ReplaceMemoryBody{"a.md", "# A"}), R"({"path":"a.md","content":"# A"})");
    EXPECT_EQ(encodeJson(MemoryCandidateUpdateBody{"cand/1.md", "x"}), R"({"path":"cand/1.md","body":"x"})");
}

TEST(MemoryCoding, WriteAnswersDecodeStrictly)
{
    const QByteArray write = R"({"ok":true,"path":"workspace/prezzi.md","scope":"workspace"})";
    const auto decoded = decode<MemoryWriteResponse>(write);
    EXPECT_EQ(decode<MemoryWriteResponse>(encodeJson(decoded)), decoded);
    // A row holds the key, its replacement (a null pointer removes the key) and whether decoding
    // must still succeed. A null path passes, but a numeric scope or ok fails the answer. A
    // numeric raw does no harm here, whereas the replace answer below refuses a list in raw and
    // accepts its absence.
    expectEdits<MemoryWriteResponse>(write,
                                     {{"ok", nullptr, false},
                                      {"ok", "1", false},
                                      {"path", "null", true},
                                      {"scope", "3", false},
                                      {"raw", "3", true}});
    expectEdits<MemoryReplaceResponse>(R"({"ok":false,"raw":"# A"})",
                                       {{"ok", "null", false}, {"raw", "[]", false}, {"raw", nullptr, true}});
}

TEST(MemoryCoding, CandidateUpdateAnswerNeverFails)
{
    struct Case {
        const char* answer;
        MemoryCandidateUpdateResponse expected;
    };
    // An answer that is no object gives the default value, the same as an empty object. Inside an
    // object a bad field falls back alone: with ok true and a null path, ok stays true.
    const Case cases[] = {
        {"[]", {}},
        {"null", {}},
        {"{}", {}},
        {"7", {}},
        {R"({"ok":true,"path":"cand/1.md","body":"testo"})", {true, "cand/1.md", QStringLiteral("testo")}},
        {R"({"ok":"yes","path":4,"body":false})", {}},
        {R"({"ok":true,"path":null,"body":null})", {true, QString(), std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<MemoryCandidateUpdateResponse>(c.answer), c.expected) << c.answer;
}

TEST(MemoryCoding, EmptyAndChatSourcedBodies)
{
    EXPECT_EQ(encodeJson(EmptyObjectBody{}), "{}");
    EXPECT_EQ(encodeJson(ChatSourcedBody<EmptyObjectBody>(EmptyObjectBody{})), R"({"__source":"chat"})");
    // Extra keys are passed over, but the top level has to be an object, so a list throws.
    EXPECT_NO_THROW(decode<EmptyDict>(R"({"anything":1})"));
    EXPECT_THROW(decode<EmptyRequestBody>("[]"), DecodeError);

    // The base's keys first, then the chat mark; a base's own "__source" gives way to it.
    const AppendMemoryBody base{"workspace", std::nullopt, "H", "B", QStringLiteral("assistant")};
    EXPECT_EQ(encodeJson(ChatSourcedBody<AppendMemoryBody>(base)),
              R"({"scope":"workspace","heading":"H","body":"B","__source":"chat"})");
    // With a reason set, its key comes between the path and the chat mark; the same body without
    // one writes just its path.
    const MemoryPathBody path{"cand/1.md", QStringLiteral("doppione")};
    EXPECT_EQ(encodeJson(ChatSourcedBody<MemoryPathBody>(path)),
              R"({"path":"cand/1.md","reason":"doppione","__source":"chat"})");
}
