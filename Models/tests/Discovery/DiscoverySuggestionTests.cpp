/*
 * Checks how a suggestion is decoded, written back and turned into the titles, lines and effects
 * shown for it. Most cases start from one full JSON entry and swap a single key, so a result can
 * be traced to that key. Decoding is strict for core fields and forgiving for display extras, and
 * the follow-up and merge card depend on the suggestion's type as well as on their own blocks.
 * Tests with translated wording set the language first.
 */
#include "Models/Discovery/DiscoverySuggestion.h"

#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// One suggestion as the list answer carries it.
const QByteArray kSuggestionJson = R"({
  "id": "sg-1", "workspaceId": "ws-1", "type": "new_deal", "status": "pending",
  "payload": {"dealTitle": "Rinnovo Ferretti", "dealValue": 18500, "contactName": "Giulia Neri",
              "suggestedAction": "  Crea il deal  ", "extra": [1, 2]},
  "confidence": 82, "reasoning": "Budget confermato", "sourceType": "email", "sourceId": "em-9",
  "sourceSnippet": "ci serve entro marzo", "createdAt": 1760000000000, "updatedAt": "2025-10-09T09:00:00Z",
  "subject": {"kind": "deal", "id": "d-1", "label": "Ferretti 2026", "company": "Ferretti Srl",
              "contactName": " Giulia Neri ", "value": 18500.5, "ownerName": "  Marco ", "ownedByMe": "yes"},
  "sourceRef": {"label": "Email di Giulia", "occurredAt": 1759990000000},
  "confidenceLabel": "sure",
  "effects": [{"kind": "link", "text": "Collega a Ferretti"}, {"kind": "task", "text": "Richiamare"},
              "x", {"kind": "update", "text": "  "}, {"kind": "update", "text": "Qualifica → Proposta"}],
  "evidence": {"quote": " ci serve entro marzo ", "occurredAt": "bad"},
  "taskPreview": {"title": "Richiamare Giulia", "dueDate": 1760500000000},
  "similarContacts": [{"id": "c-2", "name": "Giulia N."}, {"id": "c-3"}],
  "primaryVerb": "  Crea ", "reason": "   ", "reasonCodes": [" budget ", "", 4, "timing"], "note": "Nota"
})";

// Swaps one key of the full entry for the given raw JSON. The tests pass a null pointer where the
// key should be absent, which is a different case from the JSON text "null".
QByteArray suggestionWith(const char* key, const char* raw) { return withKey(kSuggestionJson, key, raw); }

} // namespace

TEST(DiscoverySuggestion, DecodesARealisticListEntry)
{
    // The entry mixes good and bad values on purpose. Of five effects, "x" and the blank text are
    // dropped, so the last one lands at index 2. Similar contact c-3 has no name and goes too.
    // "yes" is not a boolean, so ownedByMe is false, and a bad evidence date does not cost the
    // quote.
    const auto s = decode<DiscoverySuggestion>(kSuggestionJson);
    EXPECT_EQ(s.type, DiscoverySuggestionType::newDeal);
    EXPECT_EQ(s.payload.dealValue, 18500.0);
    EXPECT_EQ(s.createdAt, Date::fromMilliseconds(1760000000000.0));
    EXPECT_EQ(s.updatedAt, Date::fromIso8601(QStringLiteral("2025-10-09T09:00:00Z")));
    ASSERT_TRUE(s.subject);
    // Unlike the quote and primaryVerb, a non-blank owner name keeps its surrounding spaces.
    EXPECT_EQ(s.subject->ownerName, QStringLiteral("  Marco "));
    EXPECT_FALSE(s.subject->ownedByMe);
    EXPECT_EQ(s.sourceRef->kind, QStringLiteral("agent"));
    EXPECT_EQ(s.confidenceLabel, DiscoveryConfidenceLabel::sure);
    ASSERT_EQ(s.effects.size(), 3);
    EXPECT_EQ(s.effects[2].kind, DiscoveryEffectKind::update);
    EXPECT_EQ(s.evidence->quote, QStringLiteral("ci serve entro marzo"));
    EXPECT_EQ(s.taskPreview->title, QStringLiteral("Richiamare Giulia"));
    ASSERT_TRUE(s.similarContacts);
    EXPECT_EQ(s.similarContacts->size(), 1);
    EXPECT_EQ(s.primaryVerb, QStringLiteral("Crea"));
    EXPECT_EQ(s.reason, std::nullopt);
    EXPECT_EQ(s.reasonCodes, (QStringList{"budget", "timing"}));
    // The entry is a new deal, so no follow-up is built.
    EXPECT_EQ(s.followup, std::nullopt);
    EXPECT_EQ(s.effectSummary(), QStringLiteral("Collega a Ferretti"));
    EXPECT_TRUE(s.hasStructuredDetail());
    EXPECT_EQ(s.expiresAt().secondsSince(s.createdAt), 7 * 86400.0);
}

TEST(DiscoverySuggestion, RequiredFieldsFailAndLenientOnesFallBack)
{
    // Each row must fail the whole suggestion. Wrong types are not converted here: 82.5 is refused
    // as a confidence and "18500" as a deal value, and one bad element in linkAlternatives or
    // enrichmentChanges is enough.
    for (const auto& [key, raw] : std::initializer_list<std::pair<const char*, const char*>>{
             {"payload", nullptr},
             {"payload", "null"},
             {"type", nullptr},
             {"type", "3"},
             {"id", "7"},
             {"confidence", "82.5"},
             {"createdAt", "true"},
             {"reasoning", "4"},
             {"subject", "12"},
             {"subject", R"({"kind": 1})"},
             {"sourceRef", R"({"kind": 2})"},
             {"payload", R"({"dealValue": "18500"})"},
             {"payload", R"({"matchConfidence": 85.5})"},
             {"payload", R"({"linkAlternatives": [{"dealId": "d"}, 3]})"},
             {"payload", R"({"quoteProposal": "preventivo"})"},
             {"payload", R"({"merge": "c1"})"},
             {"payload", R"({"enrichmentChanges": [1]})"},
         })
        decodeFailure<DiscoverySuggestion>(suggestionWith(key, raw));

    // From here on a bad value costs at most its own field. A type that is text but not known
    // becomes unknown, whereas the number 3 above fails.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("type", R"("new_thing")")).type,
              DiscoverySuggestionType::unknown);
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("confidenceLabel", "5")).confidenceLabel, std::nullopt);
    EXPECT_TRUE(decode<DiscoverySuggestion>(suggestionWith("effects", R"("none")")).effects.isEmpty());
    // Evidence needs a quote; a valid date alone does not keep it.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("evidence", R"({"occurredAt": 1760000000000})")).evidence,
              std::nullopt);
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("taskPreview", R"({"title": "  "})")).taskPreview,
              std::nullopt);
    // Absent and empty stay distinct: no key gives nullopt, while "[]" gives an empty list.
    // reasonCodes follows the same rule, even when every entry in it is unusable.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("similarContacts", nullptr)).similarContacts, std::nullopt);
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("similarContacts", "[]")).similarContacts,
              QList<DiscoverySimilarContact>{});
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("reasonCodes", R"([" ", 3])")).reasonCodes, QStringList{});
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("reasonCodes", nullptr)).reasonCodes, std::nullopt);
    // A malformed merge block at the top level is dropped, while the same value inside the payload
    // fails the decode.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("merge", R"("c1")")).mergeBlock, std::nullopt);
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("subject", R"({"ownerName": "   "})")).subject->ownerName,
              std::nullopt);
    // A missing subject kind reads as unknown, but a kind of the wrong type, such as 1 above, is
    // an error.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("subject", "{}")).subject->kind,
              DiscoverySubjectKind::unknown);
    decodeFailure<DiscoverySuggestion>("[]");
}

TEST(DiscoverySuggestion, EncodesItsKeysInOrderWithoutTheFollowup)
{
    auto s = decode<DiscoverySuggestion>(
        suggestionWith("payload", R"({"followupDraft": "Ciao", "followupSubject": "Offerta", "contactName": "Anna"})"));
    // followupSubject is read from the payload but not written back with it.
    EXPECT_EQ(encodedKeys(s.payload), (QStringList{"contactName", "followupDraft"}));
    const QStringList keys = encodedKeys(s);
    EXPECT_EQ(keys.first(), QStringLiteral("id"));
    EXPECT_FALSE(keys.contains(QStringLiteral("followup")));
    // The round trip can be equal because this type carries no follow-up; one that did would lose
    // its nested block.
    EXPECT_EQ(decode<DiscoverySuggestion>(encodeJson(s)), s);
    // Unset optional fields are left out, so an empty subject writes just its two plain fields.
    EXPECT_EQ(encodedKeys(decode<DiscoverySubject>("{}")), (QStringList{"kind", "ownedByMe"}));
}

TEST(DiscoverySuggestion, FollowupComesFromTheNestedObjectOrThePayload)
{
    // The type is still new_deal, so even a filled follow-up block is ignored.
    EXPECT_EQ(decode<DiscoverySuggestion>(suggestionWith("followup", R"({"body": "Ciao"})")).followup, std::nullopt);

    const QByteArray followupJson =
        withKey(suggestionWith("type", R"("proactive_followup")"), "payload",
                R"({"followupDraft": "Ciao Giulia", "followupSubject": " Offerta ", "sentAt": 1760000000000})");
    // With the block null, the text comes from the payload's flat keys, the subject being trimmed.
    // This payload names no contact, so the name is taken from the suggestion's subject, also
    // trimmed.
    const auto fromPayload = decode<DiscoverySuggestion>(withKey(followupJson, "followup", "null"));
    ASSERT_TRUE(fromPayload.followup);
    EXPECT_EQ(fromPayload.followup->body(), QStringLiteral("Ciao Giulia"));
    EXPECT_EQ(fromPayload.followup->subject(), QStringLiteral("Offerta"));
    EXPECT_EQ(fromPayload.followup->contactName(), QStringLiteral("Giulia Neri"));

    // A usable block wins over the payload draft, although both are present.
    const auto nested = decode<DiscoverySuggestion>(
        withKey(followupJson, "followup", R"({"body": "Dal blocco", "channel": "linkedin"})"));
    ASSERT_TRUE(nested.followup);
    EXPECT_EQ(nested.followup->body(), QStringLiteral("Dal blocco"));
    EXPECT_EQ(nested.followup->channel(), FollowupProposalChannel::linkedin);

    // What is written comes back only from the payload's flat keys.
    const auto roundTrip = decode<DiscoverySuggestion>(encodeJson(nested));
    ASSERT_TRUE(roundTrip.followup);
    EXPECT_EQ(roundTrip.followup->body(), QStringLiteral("Ciao Giulia"));
}

TEST(DiscoverySuggestion, MergeCardPrefersAUsableOwnCard)
{
    // A card whose target and source share an id is not usable, since it would merge a record with
    // itself.
    const char* sameIds = R"({"target": {"id": "c1", "label": "Alfa"}, "source": {"id": "c1"}})";
    const char* usable = R"({"target": {"id": "c1", "label": "Alfa Uno"}, "source": {"id": "c2"}})";
    QByteArray merge = suggestionWith("type", R"("merge_contacts")");
    const auto own = decode<DiscoverySuggestion>(withKey(merge, "merge", usable));
    ASSERT_TRUE(own.mergeCard());
    // The merge target's label takes precedence over the subject's "Ferretti 2026".
    EXPECT_EQ(own.displayTitle(), QStringLiteral("Alfa Uno"));

    // merge now holds the unusable card for both decodes below: the first can fall back to the
    // payload's card, the second has none there, so the title returns to the subject label.
    merge = withKey(merge, "merge", sameIds);
    const auto fromPayload = decode<DiscoverySuggestion>(
        withKey(merge, "payload", (QByteArray(R"({"merge": )") + usable + "}").constData()));
    ASSERT_TRUE(fromPayload.mergeCard());
    EXPECT_EQ(fromPayload.mergeCard()->source.id, QStringLiteral("c2"));

    const auto neither = decode<DiscoverySuggestion>(merge);
    EXPECT_EQ(neither.mergeCard(), std::nullopt);
    EXPECT_EQ(neither.displayTitle(), QStringLiteral("Ferretti 2026"));

    // The block is decoded whatever the type, but mergeCard hands it out for merge suggestions and
    // not for this new deal.
    const auto notMerge = decode<DiscoverySuggestion>(suggestionWith("merge", usable));
    EXPECT_TRUE(notMerge.mergeBlock);
    EXPECT_EQ(notMerge.mergeCard(), std::nullopt);
}

// Builds on DealLocaleTest because the last fallback title is translated.
class DiscoverySuggestionTitles : public DealLocaleTest {};

TEST_F(DiscoverySuggestionTitles, TitleFallsThroughSubjectPayloadAndType)
{
    useEnglish(true);
    // The empty label makes the subject useless as a title, so the payload rows decide.
    const QByteArray bare = suggestionWith("subject", R"({"kind": "deal", "label": ""})");
    // Rows pin the order of the payload keys. An empty title is skipped in favour of dealTitle,
    // but an empty contactCompany still hides company: that row ends at the title for the type,
    // not at "Co".
    const std::pair<const char*, const char*> rows[] = {
        {R"({"title": "T", "dealTitle": "D"})", "T"},
        {R"({"title": "", "dealTitle": "D"})", "D"},
        {R"({"existingDealTitle": "E", "contactName": "C"})", "E"},
        {R"({"contactName": "C", "company": "Co"})", "C"},
        {R"({"contactCompany": "CC", "company": "Co"})", "CC"},
        {R"({"contactCompany": "", "company": "Co"})", "Proposed follow-up"},
        {R"({"company": "Co"})", "Co"},
        {"{}", "Proposed follow-up"},
    };
    for (const auto& [payload, title] : rows) {
        const auto s =
            decode<DiscoverySuggestion>(withKey(withKey(bare, "type", R"("proactive_followup")"), "payload", payload));
        EXPECT_EQ(s.displayTitle(), QString::fromUtf8(title)) << payload;
    }
    useEnglish(false);
    EXPECT_EQ(decode<DiscoverySuggestion>(withKey(withKey(bare, "type", R"("x")"), "payload", "{}")).displayTitle(),
              QStringLiteral("Suggerimento"));
}

TEST(DiscoverySuggestion, SecondaryEffectsGiveWayToTheTaskPreview)
{
    // The first effect already serves as the summary, so it is not repeated among the secondary
    // ones. With a task preview the task effect goes as well, leaving "c"; without the preview two
    // remain.
    const char* effects =
        R"([{"kind": "link", "text": "a"}, {"kind": "task", "text": "b"}, {"kind": "update", "text": "c"}])";
    const auto withPreview = decode<DiscoverySuggestion>(suggestionWith("effects", effects));
    ASSERT_EQ(withPreview.secondaryEffects().size(), 1);
    EXPECT_EQ(withPreview.secondaryEffects()[0].text, QStringLiteral("c"));
    const auto without =
        decode<DiscoverySuggestion>(withKey(suggestionWith("effects", effects), "taskPreview", nullptr));
    EXPECT_EQ(without.secondaryEffects().size(), 2);
    // With no effects, the summary falls back to the payload's suggestedAction, trimmed.
    const auto plain = decode<DiscoverySuggestion>(suggestionWith("effects", "[]"));
    EXPECT_EQ(plain.effectSummary(), QStringLiteral("Crea il deal"));
}

TEST(DiscoverySubject, SecondaryLineByKind)
{
    // For a deal, a company equal to the label is left out, as is a blank contact, and nothing
    // remaining gives nullopt. For a contact, email is used when company is absent; an empty
    // company still wins and gives an empty line.
    const std::pair<const char*, std::optional<QString>> rows[] = {
        {R"({"kind": "deal", "label": "Ferretti Srl", "company": "Ferretti Srl", "contactName": "  "})", std::nullopt},
        {R"({"kind": "deal", "label": "Rinnovo", "company": " Ferretti ", "contactName": "Anna"})",
         QStringLiteral("Ferretti \u00b7 Anna")},
        {R"({"kind": "contact", "company": "", "email": "a@x.it"})", QString()},
        {R"({"kind": "contact", "email": "a@x.it"})", QStringLiteral("a@x.it")},
        {R"({"kind": "company", "company": "X"})", std::nullopt},
    };
    for (const auto& [json, line] : rows)
        EXPECT_EQ(decode<DiscoverySubject>(json).secondaryLine(), line) << json;
}

class DiscoverySubjectHealth : public DealLocaleTest {};

TEST_F(DiscoverySubjectHealth, HealthLineAtAFixedNow)
{
    useEnglish(true);
    // A fixed moment is passed to healthParts, so day counts do not depend on the clock at the
    // time of the run.
    const Date now = Date::fromQDateTime(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    // A negative lastContactHoursAgo means no contact was logged. For the next action an empty
    // value means none is planned, and a negative one puts it in the future.
    auto subject = [&](double lastContactHoursAgo, std::optional<double> nextActionHoursAgo, const char* health) {
        DiscoverySubject s;
        s.kind = DiscoverySubjectKind::deal;
        s.id = QStringLiteral("d1");
        if (lastContactHoursAgo >= 0)
            s.lastContactAt = now.addingSeconds(-lastContactHoursAgo * 3600);
        if (nextActionHoursAgo)
            s.nextActionAt = now.addingSeconds(-*nextActionHoursAgo * 3600);
        if (health)
            s.healthLabel = QString::fromUtf8(health);
        return s;
    };
    // Days are full 24-hour spans: 167 hours is six days and stays silent, while 168 hours is
    // seven and is reported.
    EXPECT_EQ(subject(6 * 24 + 23, {}, nullptr).healthParts(now), QStringList{});
    EXPECT_EQ(subject(7 * 24, {}, "at_risk").healthParts(now), (QStringList{"Deal at risk", "No contact for 7 days"}));
    // Three hours late is under a day, so no count is shown; 49 hours gives 2 days. The upper-case
    // "AT_RISK" is not matched and adds no part.
    EXPECT_EQ(subject(-1, 3, "stalled").healthParts(now),
              (QStringList{"Deal stalled", "No contact logged", "Action overdue"}));
    EXPECT_EQ(subject(1, 49, "AT_RISK").healthParts(now), QStringList{"Action 2 days overdue"});
    // An action due exactly now is not yet overdue.
    EXPECT_EQ(subject(1, 0, nullptr).healthParts(now), QStringList{});
    EXPECT_EQ(subject(1, -5, nullptr).healthParts(now), QStringList{});
    // The same missing contact that is reported for a deal is not reported for a contact.
    auto contact = subject(-1, {}, nullptr);
    contact.kind = DiscoverySubjectKind::contact;
    EXPECT_EQ(contact.healthParts(now), QStringList{});
    useEnglish(false);
    EXPECT_EQ(subject(10 * 24, 30, "at_risk").healthParts(now),
              (QStringList{"Deal a rischio", "Nessun contatto da 10 giorni", "Azione scaduta da 1 giorni"}));
}
