/*
 * Checks how the AI extraction of a call transcript is decoded, compared and encoded. Top-level
 * parts are optional, and absent stays distinct from empty. Decoding is strict for nearly
 * everything: one malformed element fails the whole extraction, with an error that carries the
 * JSON path to it. The debrief is the exception, since it keeps its usable pieces and never makes
 * the surrounding extraction fail. Key spelling is fixed for each field, with snake_case and
 * camelCase mixed.
 */
#include "Models/Transcripts/TranscriptAiExtraction.h"

#include "ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

using Extraction = TranscriptAiExtraction;

namespace {

// Holds every top-level key, so the round trip and key order tests can reuse it. Note the mixed
// spelling: action_items and due_date, but meetingDate and templateUpdatedAt. The null owner
// inside changes is deliberate and has to survive decoding.
const QByteArray kExtraction = R"({
  "summary": "Il cliente valuta il rinnovo.",
  "action_items": ["Mandare offerta", "Fissare demo"],
  "attendees": [{"name": "Anna Rossi", "role": "CFO", "company": "Rossi Srl", "isInternal": false}, {"name": "Io"}],
  "meetingDate": "2 maggio 2024",
  "suggested_deal_updates": [
    {"deal_id": "d-1", "deal_title": "Rinnovo", "changes": {"amount": 12000, "stage": "negotiation", "owner": null},
     "confidence": 85, "reasoning": "Prezzo discusso"}
  ],
  "suggested_new_contacts": [{"company": "Rossi Srl", "contactName": "Luca", "confidence": 85}],
  "suggested_interactions": [{"type": "meeting", "notes": "Demo", "dealId": "d-1", "confidence": 60.5}],
  "internal_items": [{"kind": "dev_task", "title": "Export CSV", "due_date": "2024-05-10", "project_hint": "crm",
                      "confidence": 70}],
  "identified_contact_id": "c-1",
  "identified_deal_id": "d-1",
  "template": {"key": "bant", "name": "BANT", "templateUpdatedAt": "2024-04-01"},
  "template_sections": [{"key": "budget", "title": "Budget", "bullets": ["12k"], "not_discussed": false}],
  "debrief": {"objections": [{"type": "price", "quote": "Troppo caro"}], "generatedAt": "2024-05-02"}
})";

} // namespace

TEST(TranscriptAiExtractionCoding, DecodesEveryPart)
{
    const auto e = decode<Extraction>(kExtraction);
    EXPECT_EQ(e.actionItems, (QStringList{"Mandare offerta", "Fissare demo"}));
    ASSERT_EQ(e.attendees->size(), 2);
    // An explicit false has to be kept as a value. The second attendee carries just a name, so its
    // role and isInternal stay unset.
    EXPECT_EQ(e.attendees->at(0).isInternal, false);
    EXPECT_FALSE(e.attendees->at(1).role);
    EXPECT_FALSE(e.attendees->at(1).isInternal);
    // The meeting date is kept as the text received, here a date in words, and is not parsed.
    EXPECT_EQ(e.meetingDate, QStringLiteral("2 maggio 2024"));

    const auto& update = e.suggestedDealUpdates->at(0);
    EXPECT_EQ(update.dealId, QStringLiteral("d-1"));
    // Three entries, not two: a change whose value is null remains in the map as an absent value,
    // so the owner key is not lost.
    ASSERT_EQ(update.changes.size(), 3);
    EXPECT_EQ(update.changes.value(QStringLiteral("amount")), AnyCodable(12000));
    EXPECT_EQ(update.changes.value(QStringLiteral("stage")), AnyCodable("negotiation"));
    EXPECT_TRUE(update.changes.value(QStringLiteral("owner")).isAbsent());
    // Confidence arrives on a scale of 100, so 85 becomes 85 / 100 = 0.85.
    EXPECT_DOUBLE_EQ(update.confidenceFraction(), 0.85);

    EXPECT_DOUBLE_EQ(e.suggestedNewContacts->at(0).confidenceFraction(), 0.85);
    EXPECT_EQ(e.suggestedInteractions->at(0).type, InteractionType::meeting);
    EXPECT_EQ(e.internalItems->at(0).dueDate, QStringLiteral("2024-05-10"));
    EXPECT_EQ(e.internalItems->at(0).projectHint, QStringLiteral("crm"));
    // The trailing underscore is needed because template is a C++ keyword. The JSON key is plain
    // "template".
    EXPECT_EQ(e.template_->templateUpdatedAt, QStringLiteral("2024-04-01"));
    EXPECT_EQ(e.templateSections->at(0).notDiscussed, false);
    ASSERT_TRUE(e.debrief);
    ASSERT_EQ(e.debrief->objections.size(), 1);
    EXPECT_EQ(e.debrief->objections[0].type, ObjectionType::price);
}

TEST(TranscriptAiExtractionCoding, EmptyAndAbsentListsDiffer)
{
    const auto empty = decode<Extraction>("{}");
    EXPECT_EQ(empty, Extraction{});
    // Absent parts write no key at all, so a default extraction encodes to a bare object and not
    // to a set of nulls or empty lists.
    EXPECT_EQ(encodeJson(empty), "{}");

    // An empty list is a present value that makes the extraction differ from a default one,
    // whereas a null list reads as absent.
    const auto withEmptyList = decode<Extraction>(R"({"action_items": []})");
    ASSERT_TRUE(withEmptyList.actionItems);
    EXPECT_TRUE(withEmptyList.actionItems->isEmpty());
    EXPECT_NE(withEmptyList, empty);
    EXPECT_FALSE(decode<Extraction>(R"({"action_items": null})").actionItems);
}

TEST(TranscriptAiExtractionCoding, OnlyTheFixedKeyFormsAreRead)
{
    // Each part here uses a spelling other than the one the decoder reads, or pairs both. Such
    // keys are ignored without an error, so a renamed key would silently lose its data.
    const auto e = decode<Extraction>(R"({"meeting_date": "ieri", "actionItems": ["a"], "internalItems": [],
      "template_sections": [{"key": "k", "title": "T", "notDiscussed": true}],
      "internal_items": [{"kind": "decision", "title": "Usare Qt", "dueDate": "domani", "confidence": 50}]})");
    EXPECT_FALSE(e.meetingDate);
    EXPECT_FALSE(e.actionItems);
    EXPECT_FALSE(e.templateSections->at(0).notDiscussed);
    // The input has an empty internalItems and an internal_items with one entry. A size of 1 shows
    // which of the two was read.
    ASSERT_EQ(e.internalItems->size(), 1);
    EXPECT_FALSE(e.internalItems->at(0).dueDate);
}

TEST(TranscriptAiExtractionCoding, OneBadElementFailsTheWholeExtraction)
{
    struct Case {
        const char* json;
        const char* path;
    };
    // Paths use the JSON key names, with zero-based indexes for list elements. A missing required
    // key is named itself, as in attendees[1].name, while a null element is reported as
    // attendees[1]. In the bullets row the number 2 is the second entry, hence bullets[1].
    const Case cases[] = {
        {R"({"attendees": [{"name": "Anna"}, {"role": "CFO"}]})", "attendees[1].name"},
        {R"({"attendees": [{"name": "Anna"}, null]})", "attendees[1]"},
        {R"({"internal_items": [{"kind": "decision", "title": "X"}]})", "internal_items[0].confidence"},
        {R"({"suggested_deal_updates": [{"confidence": 50}]})", "suggested_deal_updates[0].changes"},
        {R"({"suggested_deal_updates": [{"changes": [], "confidence": 50}]})", "suggested_deal_updates[0].changes"},
        {R"({"suggested_interactions": [{"type": 3, "notes": "x", "confidence": 1}]})",
         "suggested_interactions[0].type"},
        {R"({"suggested_new_contacts": [{"contactName": "Luca", "confidence": 1}]})",
         "suggested_new_contacts[0].company"},
        {R"({"template": {"key": "bant"}})", "template.name"},
        {R"({"template_sections": [{"key": "k", "title": "T", "bullets": ["a", 2]}]})",
         "template_sections[0].bullets[1]"},
        {R"({"action_items": "Mandare offerta"})", "action_items"},
        {R"({"summary": 3})", "summary"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeFailure<Extraction>(QByteArray(c.json)).path(), c.path) << c.json;
}

TEST(TranscriptAiExtractionCoding, NestedRecordRules)
{
    // An empty changes object is valid, although leaving the key out or sending a list is an
    // error.
    const auto e = decode<Extraction>(R"({
      "suggested_deal_updates": [{"changes": {}, "confidence": 10}, {"changes": {"n": 1.5, "t": "x"}, "confidence": 1}],
      "suggested_interactions": [{"type": "fax", "notes": "x", "confidence": 1}]})");
    EXPECT_TRUE(e.suggestedDealUpdates->at(0).changes.isEmpty());
    EXPECT_EQ(e.suggestedDealUpdates->at(1).changes.value(QStringLiteral("n")), AnyCodable(1.5));
    EXPECT_EQ(e.suggestedDealUpdates->at(1).changes.value(QStringLiteral("t")), AnyCodable("x"));
    // Only the wording of the type is lenient: an unknown string falls back to note, but a number
    // in the same place fails the decoding.
    EXPECT_EQ(e.suggestedInteractions->at(0).type, InteractionType::note) << "unknown type reads as a note";

    using Section = Extraction::TemplateSection;
    struct Case {
        std::optional<QStringList> bullets;
        std::optional<QString> text;
        bool empty;
    };
    // A section is empty when it has no bullets and its text is absent or has no characters.
    // Either one is enough to fill it, and the text is not trimmed, so a single space counts as
    // content.
    const Case sections[] = {
        {QStringList{}, QString(), true},        {QStringList{"a"}, QStringLiteral("testo"), false},
        {QStringList{"a"}, std::nullopt, false}, {std::nullopt, QStringLiteral(" "), false},
        {std::nullopt, std::nullopt, true},      {QStringList{}, QStringLiteral("x"), false},
    };
    for (const Case& c : sections) {
        // The last argument, the not-discussed flag, is true in every row, so the differing
        // results come from bullets and text alone.
        Section s{QStringLiteral("k"), QStringLiteral("T"), c.bullets, c.text, true};
        EXPECT_EQ(s.isEmpty(), c.empty) << encodeJson(s).constData();
    }
}

TEST(TranscriptAiExtractionCoding, RoundTripsWithFixedKeyOrder)
{
    const auto e = decode<Extraction>(kExtraction);
    EXPECT_EQ(decode<Extraction>(encodeJson(e)), e);
    // The order belongs to the encoder and not to the input. The internal item shows it: the
    // sample puts confidence last, yet it is written before due_date.
    EXPECT_EQ(encodedKeys(e),
              (QStringList{"summary", "action_items", "attendees", "meetingDate", "suggested_deal_updates",
                           "suggested_new_contacts", "suggested_interactions", "internal_items",
                           "identified_contact_id", "identified_deal_id", "template", "template_sections", "debrief"}));
    EXPECT_EQ(encodedKeys(e.internalItems->at(0)),
              (QStringList{"kind", "title", "confidence", "due_date", "project_hint"}));
    EXPECT_EQ(encodedKeys(e.suggestedDealUpdates->at(0)),
              (QStringList{"deal_id", "deal_title", "changes", "confidence", "reasoning"}));
    // The null owner must be written back as null, not dropped, or a decoded change would vanish
    // on the next save.
    EXPECT_TRUE(sameJson(encodeJson(e.suggestedDealUpdates->at(0).changes),
                         R"({"amount":12000,"stage":"negotiation","owner":null})"));
}

TEST(TranscriptAiExtractionCoding, ChangesCompareAndHashWhateverTheKeyOrder)
{
    const auto a = decode<Extraction>(R"({"suggested_deal_updates": [
      {"changes": {"amount": 1000, "tags": ["a", "b"]}, "confidence": 50}]})");
    // Same content as the first, with the keys swapped and 1000 written as 1000.0. Both have to
    // compare equal, and equal values must share a hash or lookups in hashed containers would miss
    // them.
    const auto b = decode<Extraction>(R"({"suggested_deal_updates": [
      {"changes": {"tags": ["a", "b"], "amount": 1000.0}, "confidence": 50}]})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Order inside a list value does matter: with the amount unchanged, swapping the two tags
    // makes the extractions differ.
    const auto c = decode<Extraction>(R"({"suggested_deal_updates": [
      {"changes": {"tags": ["b", "a"], "amount": 1000}, "confidence": 50}]})");
    EXPECT_NE(a, c);
}

TEST(TranscriptAiExtractionCoding, MalformedDebriefKeepsItsGoodPartsAndNeverFailsTheExtraction)
{
    // Mixes good and bad pieces at each level of the debrief. Among the objections, the unknown
    // type, the entry without a type and the bare string are to be dropped, leaving the first and
    // the last.
    const QByteArray json = withKey(kExtraction, "debrief", R"({
      "learning": {"callKey": "transcript:t-9", "objectionsRecorded": "due",
                   "discoveryResolvedIds": ["q1", 7, null, ""], "discoveryStillOpenIds": {"q2": true}},
      "objections": [{"type": "price", "quote": "Troppo caro", "response_used": "Sconto del 5%"},
                     {"type": "budget", "quote": "Non abbiamo fondi"},
                     {"quote": "senza tipo"},
                     "timing",
                     {"type": "noNeed", "quote": "   ", "responseUsed": "ignorato"}],
      "generatedAt": 1714642200000.75})");
    const auto e = decode<Extraction>(json);
    EXPECT_EQ(e.summary, QStringLiteral("Il cliente valuta il rinnovo."));
    ASSERT_EQ(e.attendees->size(), 2);
    ASSERT_TRUE(e.debrief);
    // In the learning part the text count becomes 0, the resolved ids keep just "q1", and the
    // object given in place of a list becomes an empty list. The last objection survives on its
    // type alone: its blank quote becomes absent, and its responseUsed key is not the
    // response_used that is read. The numeric generatedAt turns into text without its fraction.
    const TranscriptDebriefExtras expected{
        DebriefLearning{QStringLiteral("transcript:t-9"), 0, {QStringLiteral("q1")}, {}},
        {DebriefObjection{ObjectionType::price, QStringLiteral("Troppo caro"), QStringLiteral("Sconto del 5%")},
         DebriefObjection{ObjectionType::noNeed, std::nullopt, std::nullopt}},
        QStringLiteral("1714642200000")};
    EXPECT_EQ(*e.debrief, expected);

    // Whatever the debrief holds, the extraction around it decodes.
    for (const char* raw : {R"("guasto")", "3", "[]", "true", R"({"objections": {}})"}) {
        SCOPED_TRACE(raw);
        const auto broken = decode<Extraction>(withKey(kExtraction, "debrief", raw));
        // A debrief of the wrong shape is still present, holding default values. Null is different
        // and leaves the debrief absent, as the check after the loop shows.
        ASSERT_TRUE(broken.debrief);
        EXPECT_EQ(*broken.debrief, TranscriptDebriefExtras{});
        EXPECT_EQ(broken.summary, e.summary);
    }
    EXPECT_FALSE(decode<Extraction>(withKey(kExtraction, "debrief", "null")).debrief);
}
