/*
 * Checks how an Oggi message and its chips are turned into a founding card: the card variant, the
 * subject id read from the subject key, and the action and outcome of a chip. Each test walks a
 * table of inputs and expected results in one loop, so a new case is a new row. Chips are built by
 * decoding JSON, so the rules see params as the decoder delivers them. An absent result is an
 * expected answer here, not an error.
 */
#include "Models/Today/FoundingCard.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

// The pieces are pasted in without escaping, so intent must not contain quotes or backslashes and
// params must itself be valid JSON text.
OggiChip foundingChip(const char* intent, const char* params = "{}")
{
    const QByteArray json =
        QByteArray(R"({"id":"c","label":"L","intent":")") + intent + R"(","params":)" + params + "}";
    return decodeJson<OggiChip>(json);
}

OggiMessage foundingMessage(OggiMessageKind kind, QList<OggiChip> chips)
{
    // subjectKey is not set here; a test that needs one assigns it afterwards, as SubjectIds does.
    OggiMessage message;
    message.id = QStringLiteral("m");
    message.text = QStringLiteral("t");
    message.kind = kind;
    message.chips = std::move(chips);
    return message;
}

} // namespace

TEST(OggiFoundingCards, VariantOrder)
{
    using V = OggiCardVariant;
    // The variant follows a fixed precedence of reopen, kickoff, root cause and inbound lead, not
    // the order of the chips: the first row lists create_kickoff first and still yields reopen. A
    // lead id may be a number such as 17 but not blanks. Without a match, brief and unknown
    // messages fall back to generic while a move gets no variant.
    const struct {
        OggiMessageKind kind;
        QList<OggiChip> chips;
        std::optional<V> variant;
    } rows[] = {
        {OggiMessageKind::brief, {foundingChip("create_kickoff"), foundingChip("reopen_dismiss")}, V::reopen},
        {OggiMessageKind::brief, {foundingChip("open_root_cause"), foundingChip("create_kickoff")}, V::kickoff},
        {OggiMessageKind::move,
         {foundingChip("qualify_lead", R"({"inboundLeadId":"L"})"), foundingChip("open_root_cause")},
         V::rootCause},
        {OggiMessageKind::move, {foundingChip("call"), foundingChip("later")}, std::nullopt},
        {OggiMessageKind::brief, {foundingChip("call"), foundingChip("later")}, V::generic},
        {OggiMessageKind::move, {foundingChip("call", R"({"inboundLeadId":17})")}, V::inbound},
        {OggiMessageKind::move, {foundingChip("call", R"({"inboundLeadId":"  "})")}, std::nullopt},
        {OggiMessageKind::move, {}, std::nullopt},
        {OggiMessageKind::unknown, {}, V::generic},
        // Intents, not verbs: the text must match exactly.
        {OggiMessageKind::move, {foundingChip("Reopen_deal")}, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiFoundingRules::cardVariant(foundingMessage(row.kind, row.chips)), row.variant)
            << (row.chips.isEmpty() ? "" : row.chips.first().intent.toStdString());
    // The wire name is in camel case; the snake case spelling found in the open_root_cause intent
    // is not accepted back.
    EXPECT_EQ(wireString(OggiCardVariant::rootCause), "rootCause");
    EXPECT_EQ(caseFromWire<OggiCardVariant>("root_cause"), std::nullopt);
}

TEST(OggiFoundingCards, SubjectIds)
{
    // The type prefix is compared literally, so case and leading blanks matter, and the text after
    // the colon is returned untrimmed. An empty remainder or a key of another type gives no id.
    const struct {
        std::optional<QString> key;
        OggiSubjectType type;
        std::optional<QString> id;
    } rows[] = {
        {QStringLiteral("deal:88"), OggiSubjectType::deal, QStringLiteral("88")},
        {QStringLiteral("deal:88"), OggiSubjectType::contact, std::nullopt},
        {QStringLiteral("contact:5"), OggiSubjectType::contact, QStringLiteral("5")},
        {QStringLiteral("deal:"), OggiSubjectType::deal, std::nullopt},
        {QStringLiteral("Deal:88"), OggiSubjectType::deal, std::nullopt},
        {QStringLiteral(" deal:88"), OggiSubjectType::deal, std::nullopt},
        {QStringLiteral("deal: 8"), OggiSubjectType::deal, QStringLiteral(" 8")},
        {std::nullopt, OggiSubjectType::deal, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiFoundingRules::subjectId(row.key, row.type), row.id) << row.key.value_or("<none>").toStdString();
    OggiMessage message = foundingMessage(OggiMessageKind::brief, {});
    message.subjectKey = QStringLiteral("contact:9");
    EXPECT_EQ(OggiFoundingRules::subjectId(message, OggiSubjectType::contact), "9");
}

TEST(OggiFoundingCards, ActionsOfChips)
{
    using A = OggiFoundingAction;
    // A dealId in params wins over the subject key and is trimmed, but a blank one falls back to
    // the key, so "  " with deal:3 gives "3". Qualifying needs an inboundLeadId, while its contact
    // may be absent. Days are cut to a whole number, and a result below 1, an unreadable text or a
    // value as large as 1e19 becomes 30: 7.9 gives 7, but 0.5 is cut to 0 and so gives 30.
    const struct {
        const char* intent;
        const char* params;
        std::optional<QString> subjectKey;
        std::optional<A> action;
    } rows[] = {
        {"reopen_snooze", "{}", QStringLiteral("deal:88"), A::reopen(DealReopenAction::snooze, "88")},
        {"reopen_snooze", "{}", QStringLiteral("contact:5"), std::nullopt},
        {"reopen_deal", R"({"dealId":" d1 "})", QStringLiteral("deal:88"), A::reopen(DealReopenAction::create, "d1")},
        {"reopen_dismiss", R"({"dealId":7})", std::nullopt, A::reopen(DealReopenAction::dismiss, "7")},
        {"create_kickoff", R"({"dealId":"  "})", QStringLiteral("deal:3"), A::kickoff("3")},
        {"create_kickoff", "{}", std::nullopt, std::nullopt},
        {"qualify_lead", R"({"inboundLeadId":"L1"})", QStringLiteral("contact:9"),
         A::qualify("L1", QStringLiteral("9"))},
        {"qualify_lead", R"({"inboundLeadId":"L1","contactId":"c2"})", QStringLiteral("contact:9"),
         A::qualify("L1", QStringLiteral("c2"))},
        {"qualify_lead", R"({"inboundLeadId":"L1"})", std::nullopt, A::qualify("L1", std::nullopt)},
        {"qualify_lead", "{}", QStringLiteral("contact:9"), std::nullopt},
        {"open_root_cause", R"({"days":14})", std::nullopt, A::rootCause(14)},
        {"open_root_cause", R"({"days":7.9})", std::nullopt, A::rootCause(7)},
        {"open_root_cause", R"({"days":"21"})", std::nullopt, A::rootCause(21)},
        {"open_root_cause", R"({"days":0})", std::nullopt, A::rootCause(30)},
        {"open_root_cause", R"({"days":0.5})", std::nullopt, A::rootCause(30)},
        {"open_root_cause", R"({"days":-4})", std::nullopt, A::rootCause(30)},
        {"open_root_cause", R"({"days":"molti"})", std::nullopt, A::rootCause(30)},
        {"open_root_cause", R"({"days":1e19})", std::nullopt, A::rootCause(30)},
        {"open_root_cause", "{}", QStringLiteral("deal:1"), A::rootCause(30)},
        {"open_deal", R"({"dealId":"d1"})", QStringLiteral("deal:1"), std::nullopt},
        {"unknown", R"({"dealId":"d1"})", QStringLiteral("deal:1"), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiFoundingRules::action(foundingChip(row.intent, row.params), row.subjectKey), row.action)
            << row.intent << ' ' << row.params;
}

TEST(OggiFoundingCards, OutcomesAndDealActions)
{
    using A = OggiFoundingAction;
    // The outcome of a reopen depends on its DealReopenAction, so create, snooze and dismiss each
    // have a row. Qualifying a lead reports no outcome at all.
    const struct {
        A action;
        std::optional<QString> outcome;
        bool isDeal;
    } rows[] = {
        {A::reopen(DealReopenAction::create, "d"), QStringLiteral("done"), true},
        {A::reopen(DealReopenAction::snooze, "d"), QStringLiteral("later"), true},
        {A::reopen(DealReopenAction::dismiss, "d"), QStringLiteral("dismissed"), true},
        {A::kickoff("d"), QStringLiteral("done"), true},
        {A::qualify("L", std::nullopt), std::nullopt, false},
        {A::rootCause(30), QStringLiteral("opened"), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.action.handledOutcome(), row.outcome);
        EXPECT_EQ(row.action.isDealAction(), row.isDeal);
    }
    // A missing contact and an empty contact id must compare as different, because the
    // ActionsOfChips table relies on equality to tell results apart.
    EXPECT_NE(A::qualify("L", std::nullopt), A::qualify("L", QStringLiteral("")));
}
