/*
 * Pins the JSON form of contact suggestions and of the answers built around them, the labels
 * derived from them in Italian and English, and the decoding of lists that may hold unreadable
 * elements. The tests start from one complete suggestion object and vary it through withKey, which
 * takes the new value as raw JSON text; a null pointer removes the key. The label test switches a
 * locale that outlives it, so it ends by setting Italian again.
 */
#include "Models/ContactSuggestions/ContactShareDecoding.h"
#include "Models/ContactSuggestions/ContactSuggestion.h"
#include "Support/Coding/WireText.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/ModelTesting.h"

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The two timestamps use different forms on purpose: createdAt is a number of milliseconds
// (1714642200000 is 2024-05-02T09:30:00Z) and updatedAt an ISO text one minute later. Decoding has
// to accept both. There is no resolvedAt, so the same object also covers the absent optional date.
const QByteArray suggestionJson = R"({
    "id": "sg-1", "workspaceId": "ws-1", "interactionId": "int-1", "suggestedContactId": "c-1",
    "extractedEmail": "ada@acme.it", "extractedName": "Ada Lovelace", "extractedCompany": "Acme",
    "confidence": 0.92, "matchReason": "exact_email", "status": "pending",
    "createdAt": 1714642200000, "updatedAt": "2024-05-02T09:31:00Z"
})";

// Smallest interaction used here, embedded in the resolve and accept answers and in the suggestion
// with details. Its notes are empty but present.
const QByteArray suggestionInteractionJson = R"({
    "id": "int-1", "workspaceId": "ws-1", "type": "email", "notes": "", "occurredAt": 1714642200000,
    "createdAt": 1714642200000, "updatedAt": 1714642200000
})";

} // namespace

// An unfamiliar text for reason or status becomes the unknown case, so a new wire value does not
// make the whole suggestion unreadable. A value of another JSON type still fails.
TEST(ContactSuggestionCoding, ReasonAndStatusFallBackButMustBeTexts)
{
    const auto suggestion = decode<ContactSuggestion>(suggestionJson);
    EXPECT_EQ(suggestion.matchReason, ContactSuggestionMatchReason::exactEmail);
    EXPECT_EQ(suggestion.status, ContactSuggestionStatus::pending);
    EXPECT_EQ(suggestion.resolvedAt, std::nullopt);
    // QStringList compares in order, so this fixes the order of the written keys as well as their
    // set. The absent resolvedAt is left out instead of being written as null.
    EXPECT_EQ(
        encodedKeys(suggestion),
        (QStringList{"id", "workspaceId", "interactionId", "suggestedContactId", "extractedEmail", "extractedName",
                     "extractedCompany", "confidence", "matchReason", "status", "createdAt", "updatedAt"}));
    // Compares values rather than bytes, because the input mixes two date forms and need not come
    // back letter for letter.
    EXPECT_EQ(decode<ContactSuggestion>(encodeJson(suggestion)), suggestion);
    // Equal suggestions must hash equally, or lookups in QHash and QSet would miss them.
    EXPECT_EQ(qHash(decode<ContactSuggestion>(encodeJson(suggestion))), qHash(suggestion));

    EXPECT_EQ(decode<ContactSuggestion>(withKey(suggestionJson, "matchReason", R"("phonetic")")).matchReason,
              ContactSuggestionMatchReason::unknown);
    EXPECT_EQ(decode<ContactSuggestion>(withKey(suggestionJson, "status", R"("archived")")).status,
              ContactSuggestionStatus::unknown);
    // An explicit null on an optional text reads the same as a missing key.
    EXPECT_EQ(decode<ContactSuggestion>(withKey(suggestionJson, "extractedName", "null")).extractedName, std::nullopt);
    // These keys have no fallback: removing any one of them makes decoding fail. The lossy list
    // test below relies on this for confidence.
    for (const char* key : {"confidence", "createdAt", "updatedAt", "interactionId"})
        decodeFailure<ContactSuggestion>(withKey(suggestionJson, key, nullptr));
    decodeFailure<ContactSuggestion>(withKey(suggestionJson, "status", "1"));
    decodeFailure<ContactSuggestion>(withKey(suggestionJson, "extractedEmail", "1"));
    // The lookup is case-sensitive and reports a miss as nullopt. The unknown case seen above
    // comes from decoding, not from this function.
    EXPECT_EQ(caseFromWire<ContactSuggestionMatchReason>(QStringLiteral("Exact_email")), std::nullopt);
}

TEST(ContactSuggestionCoding, AnswersOfTheOperations)
{
    const QByteArray suggestion = suggestionJson;
    const QByteArray interaction = suggestionInteractionJson;
    // The resolve answer may lack a contact, and the next checks cover the three forms: key
    // missing, key null, and a full contact object.
    const auto resolved = decode<ContactSuggestionResolveResponse>("{\"suggestion\":" + suggestion
                                                                   + ",\"interaction\":" + interaction + "}");
    EXPECT_EQ(resolved.contact, std::nullopt);
    EXPECT_EQ(resolved.interaction.id, QStringLiteral("int-1"));
    EXPECT_EQ(decode<ContactSuggestionResolveResponse>("{\"suggestion\":" + suggestion
                                                       + ",\"interaction\":" + interaction + ",\"contact\":null}")
                  .contact,
              std::nullopt);
    const auto withContact = decode<ContactSuggestionResolveResponse>(
        "{\"suggestion\":" + suggestion + ",\"interaction\":" + interaction + ",\"contact\":" + kContactJson + "}");
    ASSERT_TRUE(withContact.contact);
    // The interaction is required, so a suggestion alone is not a valid accept answer.
    decodeFailure<ContactSuggestionAcceptResponse>("{\"suggestion\":" + suggestion + "}");
    EXPECT_EQ(decode<ContactSuggestionAcceptResponse>("{\"suggestion\":" + suggestion
                                                      + ",\"interaction\":" + interaction + "}")
                  .suggestion.id,
              QStringLiteral("sg-1"));

    const auto generated = decode<ContactSuggestionGenerateResponse>(R"({"created":4,"skipped":1,"cleaned":0})");
    EXPECT_EQ(generated.created, 4);
    // A count of zero is still written, since the three counts are plain required numbers.
    EXPECT_EQ(encodeJson(generated), R"({"created":4,"skipped":1,"cleaned":0})");
    // A missing cleaned count fails and is not read as 0.
    decodeFailure<ContactSuggestionGenerateResponse>(R"({"created":4,"skipped":1})");
    EXPECT_EQ(decode<ContactSuggestionCountResponse>(R"({"count":7})").count, 7);
    // Numbers sent as text are not converted.
    decodeFailure<ContactSuggestionCountResponse>(R"({"count":"7"})");

    // The details type is flat: interaction sits beside the suggestion's own keys in one object,
    // which is why withKey on the suggestion is enough to build it.
    const auto details =
        decode<ContactSuggestionWithDetails>(withKey(suggestionJson, "interaction", suggestionInteractionJson));
    ASSERT_TRUE(details.interaction);
    EXPECT_EQ(details.suggestedContact, std::nullopt);
    EXPECT_EQ(decode<ContactSuggestionWithDetails>(encodeJson(details)), details);
    EXPECT_FALSE(encodedKeys(details).contains(QStringLiteral("suggestedContact")));
}

TEST(ContactSuggestionLabels, DisplayNameConfidenceAndReasonInBothLanguages)
{
    struct Case {
        double confidence;
        const char* it;
        const char* en;
    };
    // Both limits belong to the higher level: 0.8 is High and 0.79 Medium, 0.5 is Medium and 0.49
    // Low. NaN compares false with any number, and the expected result for it is the lowest level.
    const Case confidences[] = {
        {1.0, "Alta", "High"},
        {0.8, "Alta", "High"},
        {0.79, "Media", "Medium"},
        {0.5, "Media", "Medium"},
        {0.49, "Bassa", "Low"},
        {0.0, "Bassa", "Low"},
        {std::numeric_limits<double>::quiet_NaN(), "Bassa", "Low"},
    };
    for (const bool english : {false, true}) {
        ModelLocalization::useWorkspaceLocale(english ? QStringLiteral("en-US") : QStringLiteral("it-IT"));
        // Created anew for each language, because the name and e-mail set further down would
        // otherwise hide the placeholder in the second pass.
        ContactSuggestionWithDetails details;
        for (const auto& c : confidences) {
            details.confidence = c.confidence;
            EXPECT_EQ(details.confidenceLabel(), QString::fromUtf8(english ? c.en : c.it)) << c.confidence;
        }
        // With neither name nor e-mail the display name is a localized placeholder.
        EXPECT_EQ(details.displayName(),
                  english ? QStringLiteral("Unknown email") : QStringLiteral("Email sconosciuta"));
        details.extractedEmail = QStringLiteral("ada@acme.it");
        EXPECT_EQ(details.displayName(), QStringLiteral("ada@acme.it"));
        // An optional holding an empty text counts as present. The name therefore still takes
        // precedence over the e-mail, and the result is empty rather than the address.
        details.extractedName = QString();
        EXPECT_EQ(details.displayName(), QString());
        details.extractedName = QStringLiteral("Ada");
        EXPECT_EQ(details.displayName(), QStringLiteral("Ada"));

        EXPECT_EQ(label(ContactSuggestionMatchReason::unknown),
                  english ? QStringLiteral("Match") : QStringLiteral("Corrispondenza"));
        EXPECT_EQ(label(ContactSuggestionMatchReason::aiInferred),
                  english ? QStringLiteral("AI inferred") : QStringLiteral("Inferito da AI"));
    }
    // The locale is shared state that survives the test, so it must not stay on the English value
    // of the last pass.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
}

TEST(ContactShareDecoding, LossyKeepsThePlaceOfAnUnreadableElement)
{
    // Four elements: a good one, one without the required confidence, a literal null, and a good
    // one with id sg-3.
    const QByteArray list = "[" + suggestionJson + "," + withKey(suggestionJson, "confidence", nullptr) + ",null,"
        + withKey(suggestionJson, "id", R"("sg-3")") + "]";
    const auto elements = decode<QList<ContactShareDecoding::Lossy<ContactSuggestion>>>(list);
    // Stops the test on a wrong size, since the indexing below would otherwise run past the end of
    // the list.
    ASSERT_EQ(elements.size(), 4);
    EXPECT_TRUE(elements[0].value);
    // An unreadable element leaves an empty value at its own index, so sg-3 stays at index 3 and
    // does not slide down to 1.
    EXPECT_FALSE(elements[1].value);
    EXPECT_FALSE(elements[2].value);
    ASSERT_TRUE(elements[3].value);
    EXPECT_EQ(elements[3].value->id, QStringLiteral("sg-3"));
    // The tolerance covers elements, not the container: an object where the array is expected
    // still fails.
    decodeFailure<QList<ContactShareDecoding::Lossy<ContactSuggestion>>>(R"({"items":[]})");
}
