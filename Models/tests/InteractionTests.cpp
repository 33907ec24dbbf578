/*
 * Checks the interaction record: decoding, encoding, equality, the request bodies for creating and
 * changing one, and the labels shown for its types and directions. The coding tests edit single
 * keys of one full JSON interaction, separating unknown enum texts, which take a fallback, from
 * wrong types and missing required keys, which throw with a path. The label tests switch the
 * stored workspace locale and look the labels up again after each switch. They share a fixture
 * that holds a locale guard for the length of one test.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/WireText.h"

#include "ModelTesting.h"
#include "TestSupport/TempFolder.h"
#include "WorkspaceLocale.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Besides ordinary fields it carries a null dealId and a "pinned" key; neither appears when the
// record is written back. Of the two attachments only the second has isInline and contentId, so
// both the absent and the present case are covered.
const QByteArray kInteraction = R"({
  "id": "int-1",
  "workspaceId": "ws-1",
  "contactId": "c-1",
  "dealId": null,
  "type": "call",
  "direction": "inbound",
  "summary": "Richiamata sul rinnovo",
  "notes": "Il cliente chiede uno sconto.",
  "occurredAt": "2024-05-02T09:30:00Z",
  "externalUrl": "https://mail.example.com/m/1",
  "attachments": [
    {"r2Key": "ws-1/a.pdf", "fileName": "a.pdf", "contentType": "application/pdf", "size": 2048},
    {"r2Key": "ws-1/b.png", "fileName": "b.png", "contentType": "image/png", "size": 10,
     "isInline": true, "contentId": "img1"}
  ],
  "createdAt": 1714642200000,
  "updatedAt": 1714642260000,
  "pinned": true
})";

} // namespace

TEST(InteractionCoding, DecodesAFullInteraction)
{
    const auto i = decode<Interaction>(kInteraction);
    EXPECT_EQ(i.id, "int-1");
    EXPECT_EQ(i.contactId, QStringLiteral("c-1"));
    EXPECT_FALSE(i.dealId) << "null is absent";
    EXPECT_FALSE(i.companyId);
    EXPECT_EQ(i.type, InteractionType::call);
    EXPECT_EQ(i.direction, InteractionDirection::inbound);
    // occurredAt arrives as text and createdAt as milliseconds, yet both name the same instant,
    // 1714642200000.
    EXPECT_EQ(i.occurredAt, Date::fromIso8601(QStringLiteral("2024-05-02T09:30:00Z")));
    EXPECT_EQ(i.createdAt, Date::fromMilliseconds(1714642200000.0));
    ASSERT_TRUE(i.attachments);
    ASSERT_EQ(i.attachments->size(), 2);
    EXPECT_EQ(i.attachments->at(0).size, 2048);
    // Tests that the optional is absent, not that it holds false; the next line compares the
    // contained value.
    EXPECT_FALSE(i.attachments->at(0).isInline);
    EXPECT_EQ(i.attachments->at(1).isInline, true);
    EXPECT_EQ(i.attachments->at(1).contentId, QStringLiteral("img1"));
}

// An unknown type becomes note and an unknown direction becomes outbound. Matching is
// case-sensitive, so even "INBOUND" is read as outbound.
TEST(InteractionCoding, UnknownTypesAndDirectionsTakeTheirFallbacks)
{
    struct Case {
        const char* raw;
        InteractionType type;
    };
    const Case types[] = {{R"("sms")", InteractionType::note},
                          {R"("Call")", InteractionType::note},
                          {R"("")", InteractionType::note},
                          {R"("linkedin")", InteractionType::linkedin},
                          {R"("whatsapp")", InteractionType::whatsapp}};
    for (const Case& c : types)
        EXPECT_EQ(decode<Interaction>(withKey(kInteraction, "type", c.raw)).type, c.type) << c.raw;
    // The fallback is for texts only; a number in "type" is an error reported at that key.
    EXPECT_EQ(decodeFailure<Interaction>(withKey(kInteraction, "type", "3")).path(), "type");

    struct DirectionCase {
        const char* raw;
        std::optional<InteractionDirection> direction;
    };
    // Null and a missing key leave the direction absent; the outbound fallback applies only when
    // some text was sent.
    const DirectionCase directions[] = {
        {R"("INBOUND")", InteractionDirection::outbound},
        {R"("in")", InteractionDirection::outbound},
        {R"("outbound")", InteractionDirection::outbound},
        {R"("inbound")", InteractionDirection::inbound},
        {"null", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const DirectionCase& c : directions)
        EXPECT_EQ(decode<Interaction>(withKey(kInteraction, "direction", c.raw)).direction, c.direction)
            << (c.raw ? c.raw : "missing");

    // Raw-value lookup applies no fallback.
    EXPECT_FALSE(caseFromWire<InteractionType>(QStringLiteral("sms")));
    EXPECT_EQ(caseFromWire<InteractionType>(QStringLiteral("meeting")), InteractionType::meeting);
    EXPECT_FALSE(caseFromWire<InteractionDirection>(QStringLiteral("Inbound")));
    // The order is part of the expectation, so reordering or adding a type breaks this line.
    EXPECT_EQ(allCases<InteractionType>(),
              (QList<InteractionType>{InteractionType::call, InteractionType::meeting, InteractionType::email,
                                      InteractionType::note, InteractionType::whatsapp, InteractionType::linkedin}));
}

TEST(InteractionCoding, RequiredFieldsAndStrictTypes)
{
    // A null in a required field is reported as missing, exactly like a removed key.
    for (const char* key : {"id", "workspaceId", "type", "notes", "occurredAt", "createdAt", "updatedAt"}) {
        EXPECT_EQ(decodeFailure<Interaction>(withKey(kInteraction, key, nullptr)).kind(), DecodeError::Kind::missing)
            << key;
        EXPECT_EQ(decodeFailure<Interaction>(withKey(kInteraction, key, "null")).kind(), DecodeError::Kind::missing)
            << key;
    }
    // Empty notes are valid: the key is required, not its content.
    EXPECT_EQ(decode<Interaction>(withKey(kInteraction, "notes", R"("")")).notes, QString());
    // An optional field of the wrong type is an error, not absent.
    EXPECT_EQ(decodeFailure<Interaction>(withKey(kInteraction, "summary", "12")).path(), "summary");
    EXPECT_EQ(decodeFailure<Interaction>(withKey(kInteraction, "occurredAt", R"("ieri")")).path(), "occurredAt");
    // One bad attachment fails the whole interaction: no element is skipped.
    const DecodeError bad = decodeFailure<Interaction>(
        withKey(kInteraction, "attachments", R"([{"fileName": "a", "contentType": "x", "size": 1}])"));
    // The path gives the index of the element and the key it lacks.
    EXPECT_EQ(bad.path(), "attachments[0].r2Key");
}

TEST(InteractionCoding, RoundTripsAndWritesKeysInTableOrder)
{
    const auto i = decode<Interaction>(kInteraction);
    EXPECT_EQ(decode<Interaction>(encodeJson(i)), i);
    // dealId was null, companyId was never sent and "pinned" is not part of the record, so none of
    // them is written.
    EXPECT_EQ(encodedKeys(i),
              (QStringList{"id", "workspaceId", "contactId", "type", "direction", "summary", "notes", "occurredAt",
                           "externalUrl", "attachments", "createdAt", "updatedAt"}));
    const json::value encoded = encodeJsonValue(i);
    // Dates are written as milliseconds even when they were read as ISO text.
    EXPECT_EQ(encoded.at("occurredAt"), json::value(std::int64_t(1714642200000)));
    EXPECT_EQ(encodedKeys(i.attachments->at(0)), (QStringList{"r2Key", "fileName", "contentType", "size"}));
}

TEST(InteractionCoding, EqualityCoversAttachmentOrder)
{
    const auto i = decode<Interaction>(kInteraction);
    Interaction swapped = i;
    // Swapping in the copy leaves the original list untouched, so the two records differ in
    // nothing but attachment order.
    std::swap((*swapped.attachments)[0], (*swapped.attachments)[1]);
    EXPECT_NE(i, swapped);
    Interaction copy = i;
    EXPECT_EQ(copy, i);
    // Equal records must hash alike, or lookups in hashed containers would miss them.
    EXPECT_EQ(qHash(copy), qHash(i));
    copy.attachments.reset();
    EXPECT_NE(copy, i);
}

TEST(InteractionCoding, RequestBodiesSendOnlyWhatIsSet)
{
    InteractionInsert insert{InteractionType::email, QStringLiteral("Inviata offerta")};
    // Type and notes are written in any case; fields left unset do not appear, not even as null.
    EXPECT_EQ(encodeJson(insert), R"({"type":"email","notes":"Inviata offerta"})");

    insert.localAttachments = QStringList{QStringLiteral("file:///tmp/a.pdf")};
    insert.occurredAt = Date::fromMilliseconds(1714642200000.0);
    insert.durationSec = 95;
    // Keys follow a fixed order, not the order of assignment: localAttachments was set first but
    // is written after occurredAt.
    EXPECT_EQ(encodeJson(insert),
              R"({"type":"email","notes":"Inviata offerta","occurredAt":1714642200000,)"
              R"("localAttachments":["file:///tmp/a.pdf"],"durationSec":95})");

    // Each field of a patch is optional, so an untouched one encodes as an empty object.
    InteractionPatch patch;
    EXPECT_EQ(encodeJson(patch), "{}");
    patch.summary = QStringLiteral("Nuovo riassunto");
    EXPECT_EQ(encodeJson(patch), R"({"summary":"Nuovo riassunto"})");
    patch.type = InteractionType::meeting;
    patch.contactId = QStringLiteral("c-2");
    // The summary was set first, yet it comes last here.
    EXPECT_EQ(encodedKeys(patch), (QStringList{"contactId", "type", "summary"}));
}

// GoogleTest builds a new fixture for each test, so the guard is created before the body runs and
// destroyed after it. The second test needs this, as it expects to start with no stored locale,
// whatever the first one stored.
class InteractionLabels : public ::testing::Test {
private:
    ScopedWorkspaceLocale locale_;
};

// The labels are looked up again after each switch, so a label cached from an earlier locale would
// fail here.
TEST_F(InteractionLabels, FollowTheWorkspaceLocaleAtEveryCall)
{
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_EQ(label(InteractionType::note), "Note");
    EXPECT_EQ(label(InteractionDirection::inbound), "Received");
    EXPECT_EQ(label(InteractionDirection::outbound), "Sent");
    EXPECT_EQ(label(InteractionType::whatsapp), "WhatsApp/SMS");

    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(label(InteractionType::note), "Nota");
    EXPECT_EQ(label(InteractionDirection::inbound), "Ricevuto");
    EXPECT_EQ(label(InteractionDirection::outbound), "Inviato");
    // This label reads the same in Italian and in English.
    EXPECT_EQ(label(InteractionType::call), "Call");
    EXPECT_EQ(systemImage(InteractionType::note), "note.text");
    EXPECT_EQ(systemImage(InteractionType::linkedin), "link");

    // As another writer of the settings left it: used as it is, lower-cased for the test.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("EN-GB"));
    EXPECT_EQ(label(InteractionType::note), "Note");
    // The stored text comes back with its capitals, although it was recognised as English.
    EXPECT_EQ(ModelLocalization::currentLocale(), "EN-GB");
    ModelLocalization::useWorkspaceLocale(QString());
    EXPECT_EQ(label(InteractionType::note), "Nota") << "an empty stored value is Italian, no default consulted";
}

TEST_F(InteractionLabels, WithNothingStoredTheDefaultLocaleDecides)
{
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
    // The expected label is computed because the default may differ between machines.
    EXPECT_EQ(label(InteractionType::note), ModelLocalization::isEnglish() ? "Note" : "Nota");

    struct Case {
        QStringList languages;
        const char* locale;
    };
    // The result is one of two locales, not the entry that matched: "en-GB" gives "en-US".
    // Languages without texts are passed over, so "fr-CA" followed by "it" gives "it-IT", which is
    // also the answer when nothing matches or the list is empty.
    const Case cases[] = {
        {{"en-GB", "it-IT"}, "en-US"},
        {{"EN"}, "en-US"},
        {{"de-DE", "en-US"}, "en-US"}, // the first language the app has texts for
        {{"de-DE"}, "it-IT"},
        {{"fr-CA", "it"}, "it-IT"},
        {{}, "it-IT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelLocalization::defaultLocale(c.languages), c.locale) << c.languages.join(',').toStdString();
}
