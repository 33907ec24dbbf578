/*
 * Checks how templates, drafts and action results are read from JSON, and how strict each reading
 * is. Templates and drafts replace missing or mistyped fields with defaults, though a template
 * needs a text id and a draft needs an object at the root. Their lists are accepted whole or
 * emptied. Results are strict: a missing or mistyped required field fails the decode. A scheduled
 * follow-up without a time takes it from the clock that DecodeSourcesScope installs, so that scope
 * has to be alive while the result is decoded.
 */
#include "Models/FollowUps/FollowUpDraft.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

#include <QUuid>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(FollowUpDraftRecords, TemplatesReadLenientlyAndTheirListWhole)
{
    const auto empty = decode<FollowUpTemplatesResponse>("{}");
    EXPECT_EQ(empty, FollowUpTemplatesResponse{});
    EXPECT_TRUE(empty.businessInfo.complete);

    // The second template has no id, so the readable first one is lost with it, yet the keys
    // beside the list keep their values.
    const auto broken = decode<FollowUpTemplatesResponse>(
        R"({"templates": [{"id": "t-1"}, {"name": "senza id"}], "businessInfo": {"complete": false},
            "fallback": true})");
    EXPECT_TRUE(broken.templates.isEmpty());
    EXPECT_FALSE(broken.businessInfo.complete);
    EXPECT_TRUE(broken.fallback);

    // A fractional sortOrder and a textual flag both give way to defaults, which is why the result
    // equals a template built from the id alone.
    const auto bare = decode<FollowUpTemplate>(R"({"id": "t-1", "sortOrder": 2.5, "generatedByAi": "yes"})");
    EXPECT_EQ(bare, FollowUpTemplate{"t-1"});
    EXPECT_FALSE(bare.isArchived());
    // intentKey is written even for a bare template, unlike the draft below, where an absent
    // intent leaves no key.
    EXPECT_EQ(encodedKeys(bare),
              (QStringList{"id", "channel", "intentKey", "name", "body", "sortOrder", "generatedByAi"}));

    const auto full = decode<FollowUpTemplate>(
        R"({"id": "t-2", "verticalId": "nautica", "channel": "whatsapp", "intentKey": "send_material",
            "name": "Catalogo", "subject": "Il catalogo", "body": "Ciao {{first_name}}", "sortOrder": "3",
            "generatedByAi": true, "archivedAt": 1760000000000})");
    EXPECT_EQ(full.channel, FollowUpChannel::whatsapp);
    EXPECT_EQ(full.intentKey, FollowUpIntent::sendMaterial);
    // The text "3" is not converted to a number; the field falls back to 0.
    EXPECT_EQ(full.sortOrder, 0);
    EXPECT_TRUE(full.isArchived());
    EXPECT_EQ(decode<FollowUpTemplate>(encodeJson(full)), full);
    decodeFailure<FollowUpTemplate>(R"({"id": 4})");
}

TEST(FollowUpDraftRecords, DraftsKeepOnlyKnownIntentsAndWholeSourceLists)
{
    const auto empty = decode<FollowUpDraft>("{}");
    EXPECT_EQ(empty, FollowUpDraft{});
    EXPECT_EQ(encodedKeys(empty), (QStringList{"channel", "body", "canSend", "sources"}));

    struct Row {
        const char* json;
        std::optional<FollowUpIntent> intent;
        std::optional<FollowUpDraft::Recipient> to;
        qsizetype sources;
    };
    // Unrecognised intents become absent instead of failing the draft. One good source gives a
    // count of 1, but a list with an incomplete source and a number gives 0. A recipient needs to
    // be an object, though a name without an address is enough.
    const Row rows[] = {
        {R"({"intentKey": "unknown"})", std::nullopt, std::nullopt, 0},
        {R"({"intentKey": "nudge"})", std::nullopt, std::nullopt, 0},
        {R"({"intentKey": "gentle_nudge", "sources": [{"kind": "deal", "id": "d"}]})", FollowUpIntent::gentleNudge,
         std::nullopt, 1},
        {R"({"to": {"name": "Giulia"}, "sources": [{"kind": "deal"}, 3]})", std::nullopt,
         FollowUpDraft::Recipient{QStringLiteral("Giulia"), QString()}, 0},
        {R"({"to": "giulia@ferretti.it"})", std::nullopt, std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const auto draft = decode<FollowUpDraft>(row.json);
        EXPECT_EQ(draft.intentKey, row.intent);
        EXPECT_EQ(draft.to, row.to);
        EXPECT_EQ(draft.sources.size(), row.sources);
    }

    const auto whatsapp = decode<FollowUpDraft>(
        R"({"channel": "whatsapp", "body": "Ciao", "canSend": true, "whatsappWindowExpiresAt": 1760000000.5,
            "phone": "+39333", "to": {"address": "+39333"}})");
    // The half survives, so the value is not rounded to whole units; .5 is exact in a double, so
    // plain equality holds.
    EXPECT_EQ(whatsapp.whatsappWindowExpiresAt, 1760000000.5);
    EXPECT_EQ(decode<FollowUpDraft>(encodeJson(whatsapp)), whatsapp);
    decodeFailure<FollowUpDraft>("[]");
}

TEST(FollowUpDraftRecords, ResultsReadStrictly)
{
    const Date now = Date::fromSecondsSince1970(1760000000.0);
    // The clock is declared before the scope and so is destroyed after it.
    talvo::testing::TestClock clock(now);
    coding::DecodeSourcesScope scope(clock, [] { return QUuid(); });

    EXPECT_EQ(decode<FollowUpSendResult>(R"({"ok": true})"), (FollowUpSendResult{true}));
    // A null auditId reads like a missing one: the result equals the default, whose ok is false.
    EXPECT_EQ(decode<FollowUpConfirmSentResult>(R"({"ok": false, "auditId": null})"), FollowUpConfirmSentResult{});
    EXPECT_EQ(decode<FollowUpReminderResult>(R"({"ok": true, "actionItemId": "a-1"})").actionItemId, "a-1");
    const auto scheduled = decode<FollowUpScheduleResult>(R"({"ok": true, "scheduled": {"id": "s-1"}})");
    // The payload gives no time, so the value has to come from the test clock, not from the real
    // one.
    EXPECT_EQ(scheduled.scheduled.scheduledAt, now);

    const std::pair<const char*, const char*> failing[] = {
        {"send without ok", R"({"interactionId": "i"})"},
        {"send with a numeric id", R"({"ok": true, "interactionId": 5})"},
        {"schedule without follow-up", R"({"ok": true})"},
        {"schedule without id", R"({"ok": true, "scheduled": {"subject": "x"}})"},
        {"reminder without item", R"({"ok": true})"},
        {"ok as text", R"({"ok": "true", "actionItemId": "a"})"},
    };
    for (const auto& [name, json] : failing) {
        SCOPED_TRACE(name);
        const QByteArray text(json);
        // The start of the row's name selects the type to decode. A row named otherwise, such as
        // "ok as text", is tried as a reminder result.
        if (QByteArray(name).startsWith("send"))
            decodeFailure<FollowUpSendResult>(text);
        else if (QByteArray(name).startsWith("schedule"))
            decodeFailure<FollowUpScheduleResult>(text);
        else
            decodeFailure<FollowUpReminderResult>(text);
    }
}
