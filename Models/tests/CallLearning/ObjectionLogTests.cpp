#include "Models/CallLearning/ObjectionLog.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

const QByteArray kLogEntry = R"({"id":"o1","type":"price","text":"Troppo caro","responseUsed":"Valore","dealId":"d1",
  "transcriptId":"t1","source":"ai"})";
const QByteArray kProposal = R"({"path":"objections/price","type":"price","occurrences":3,"dealIds":["d1","d2"]})";

TEST(ObjectionLogEntryDecoding, LenientExceptTheId)
{
    EXPECT_EQ(decode<ObjectionLogEntry>(kLogEntry),
              (ObjectionLogEntry{"o1", ObjectionType::price, "Troppo caro", "Valore", std::nullopt, "d1", "t1",
                                 std::nullopt, "ai"}));
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const ObjectionLogEntry&)> holds;
    };
    const Case cases[] = {
        {"type", R"("budget")", [](const auto& e) { return e.type == ObjectionType::other; }},
        {"type", nullptr, [](const auto& e) { return e.type == ObjectionType::other; }},
        {"type", "3", [](const auto& e) { return e.type == ObjectionType::other; }},
        {"type", R"("noNeed")", [](const auto& e) { return e.type == ObjectionType::noNeed; }},
        {"type", R"("no_need")", [](const auto& e) { return e.type == ObjectionType::other; }},
        {"source", nullptr, [](const auto& e) { return e.source == QStringLiteral("manual"); }},
        {"responseUsed", R"("   ")", [](const auto& e) { return !e.responseUsed; }},
        {"occurredAt", "1500", [](const auto& e) { return e.occurredAt == Date::fromMilliseconds(1500); }},
        {"occurredAt", R"("1970-01-01T00:00:01Z")",
         [](const auto& e) { return e.occurredAt == Date::fromSecondsSince1970(1); }},
        {"callKey", R"("c9")", [](const auto& e) { return e.callKey == QStringLiteral("c9"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.raw ? c.raw : "(missing)"));
        EXPECT_TRUE(c.holds(decode<ObjectionLogEntry>(withKey(kLogEntry, c.key, c.raw))));
    }
    for (const char* raw : {static_cast<const char*>(nullptr), R"(" ")", "5"}) {
        const DecodeError error = decodeFailure<ObjectionLogEntry>(withKey(kLogEntry, "id", raw));
        EXPECT_EQ(error.path(), QStringLiteral("id"));
        EXPECT_EQ(error.message(), QStringLiteral("obiezione senza id"));
    }
}

TEST(ObjectionProposalDecoding, NeedsPathAndAKnownType)
{
    EXPECT_EQ(decode<ObjectionProposal>(kProposal),
              (ObjectionProposal{"objections/price", ObjectionType::price, 3, {"d1", "d2"}, {}}));
    struct Case {
        const char* key;
        const char* raw;
        QStringList dealIds;
        qint64 occurrences;
    };
    const Case cases[] = {
        {"dealIds", R"(["d1", "", null, "d2"])", {"d1", "d2"}, 3},
        {"dealIds", R"(["d1", 5])", {}, 3},
        {"dealIds", R"("d1")", {}, 3},
        {"dealIds", "null", {}, 3},
        {"occurrences", "3.8", {"d1", "d2"}, 3},
        {"occurrences", "-1", {"d1", "d2"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.raw);
        const auto proposal = decode<ObjectionProposal>(withKey(kProposal, c.key, c.raw));
        EXPECT_EQ(proposal.dealIds, c.dealIds);
        EXPECT_EQ(proposal.occurrences, c.occurrences);
        EXPECT_TRUE(proposal.dealIdsAsRead.isEmpty());
    }
    for (const auto& [key, raw] : std::initializer_list<std::pair<const char*, const char*>>{{"type", R"("budget")"},
                                                                                             {"type", nullptr},
                                                                                             {"type", "null"},
                                                                                             {"type", "1"},
                                                                                             {"path", R"("  ")"},
                                                                                             {"path", nullptr}}) {
        SCOPED_TRACE(std::string(key) + " " + (raw ? raw : "(missing)"));
        const DecodeError error = decodeFailure<ObjectionProposal>(withKey(kProposal, key, raw));
        EXPECT_EQ(error.path(), QStringLiteral("path"));
        EXPECT_EQ(error.message(), QStringLiteral("proposta senza path o tipo"));
    }
}

TEST(ObjectionListsDecoding, KeepTheReadableItems)
{
    const auto log =
        decode<ObjectionLogList>("{\"items\":[" + kLogEntry + "," + withKey(kLogEntry, "id", nullptr) + "]}");
    ASSERT_EQ(log.items.size(), 1);
    EXPECT_EQ(log.items.at(0).id, QStringLiteral("o1"));
    EXPECT_TRUE(decode<ObjectionLogList>("{}").items.isEmpty());
    EXPECT_TRUE(decode<ObjectionLogList>(R"({"items":"x"})").items.isEmpty());
    decodeFailure<ObjectionLogList>("[" + kLogEntry + "]");

    const auto proposals = decode<ObjectionProposalList>("{\"items\":[" + withKey(kProposal, "type", R"("cost")") + ","
                                                         + kProposal + "]}");
    ASSERT_EQ(proposals.items.size(), 1);
    EXPECT_EQ(proposals.items.at(0).type, ObjectionType::price);
    decodeFailure<ObjectionProposalList>(R"("nessuna")");
}

TEST(ObjectionLogCreateBodyCoding, WritesOnlyWhatIsThere)
{
    EXPECT_EQ(encodeJson(ObjectionLogCreateBody{ObjectionType::price, std::nullopt, "Valore", std::nullopt}),
              R"({"type":"price","responseUsed":"Valore"})");
    EXPECT_EQ(encodeJson(ObjectionLogCreateBody{ObjectionType::noNeed, QStringLiteral("Non serve"), "Capisco",
                                                Date::fromMilliseconds(1500.25)}),
              R"({"type":"noNeed","text":"Non serve","responseUsed":"Capisco","occurredAt":1500.25})");
}

} // namespace
} // namespace talvo::models
