/*
 * Pins the JSON forms of the account records: contact import, enrichment, signup invites,
 * marketing e-mail and notification preferences. Most tests decode small hand-written documents
 * and compare the fields, or encode a record and compare the exact text, so key order counts too.
 * The records differ in strictness: some replace a bad value with a default, others fail the whole
 * record, and decodeFailure marks the second kind. Tables of rows hold the edge cases, with the
 * row's JSON or word as the failure message.
 */
#include "Models/Account/DeviceContactsImport.h"
#include "Models/Account/Enrichment.h"
#include "Models/Account/NotificationPreferences.h"
#include "Models/Account/SignupInvite.h"
#include "Models/Contacts/ContactEnrichment.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

// Empty strings and empty lists inside a contact are dropped, but the request's own contacts list
// is written even when empty. Values are not trimmed on the way out: the phone number keeps its
// outer spaces.
TEST(DeviceContactsImportCoding, RequestsLeaveOutEmptyValues)
{
    DeviceContactPayload payload;
    payload.givenName = QStringLiteral("Ada");
    payload.phones = {QStringLiteral(" +39 333 1234567 ")};
    EXPECT_EQ(encodeJson(payload), R"({"givenName":"Ada","phones":[" +39 333 1234567 "]})");
    EXPECT_EQ(encodeJson(DeviceContactPayload{}), "{}");

    // Empty and blank differ here: a list name of two spaces is sent as it is, while an empty list
    // name or vertical leaves its key out.
    const struct {
        DeviceContactsImportRequest request;
        const char* json;
    } rows[] = {
        {{{}, QString(), std::nullopt}, R"({"contacts":[]})"},
        {{{payload}, QStringLiteral("  "), QStringLiteral("nautica")},
         R"({"contacts":[{"givenName":"Ada","phones":[" +39 333 1234567 "]}],"listName":"  ","vertical":"nautica"})"},
        {{{}, QStringLiteral("Fiera"), QString()}, R"({"contacts":[],"listName":"Fiera"})"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(encodeJson(row.request), row.json);
    // A change of this limit has to be made here as well, so it cannot slip through unnoticed.
    EXPECT_EQ(DeviceContactsImportRequest::maxContactsPerRequest, 500);
}

// A field with an unusable value falls back on its own and leaves the others readable; only a
// document that is not an object fails as a whole.
TEST(DeviceContactsImportCoding, AnswersFallBackPerField)
{
    const auto empty = decode<DeviceContactsImportResult>("{}");
    EXPECT_EQ(empty, DeviceContactsImportResult{});
    EXPECT_FALSE(empty.resumeFromIndex);

    const auto full = decode<DeviceContactsImportResult>(R"({"created":3,"updated":1,"skipped":2,"failed":1,
      "listId":"l-1","errors":[{"index":4,"message":"e-mail non valida"}],"resumeFromIndex":7})");
    EXPECT_EQ(full.errors, (QList<DeviceContactsImportRowError>{{4, "e-mail non valida"}}));
    EXPECT_EQ(full.resumeFromIndex, 7);

    // Numbers are neither parsed from strings nor rounded: "5" and 2.5 both read as 0, as does a
    // count too large for 64 bits. An error without an index gets -1, which cannot be confused
    // with row 0. An errors list with a bare string in it comes out empty, losing its good entry
    // too. A resume index of 0 stays 0, distinct from no index.
    const struct {
        const char* json;
        qint64 created;
        qsizetype errors;
        qint64 firstIndex;
        std::optional<qint64> resume;
    } rows[] = {
        {R"({"created":"5"})", 0, 0, 0, std::nullopt},
        {R"({"created":2.5,"resumeFromIndex":null})", 0, 0, 0, std::nullopt},
        {R"({"errors":[{"message":"x"}]})", 0, 1, -1, std::nullopt},
        {R"({"errors":[{"index":3},"testo"]})", 0, 0, 0, std::nullopt},
        {R"({"errors":{"index":3},"resumeFromIndex":"2"})", 0, 0, 0, std::nullopt},
        {R"({"created":99999999999999999999,"resumeFromIndex":0})", 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        const auto result = decode<DeviceContactsImportResult>(row.json);
        EXPECT_EQ(result.created, row.created) << row.json;
        // The size is asserted, not just expected, because first() below needs a list that is not
        // empty.
        ASSERT_EQ(result.errors.size(), row.errors) << row.json;
        if (row.errors) {
            EXPECT_EQ(result.errors.first().index, row.firstIndex) << row.json;
        }
        EXPECT_EQ(result.resumeFromIndex, row.resume) << row.json;
    }
    decodeFailure<DeviceContactsImportResult>("[]");
}

// Unlike the import errors above, a provider list drops its bad entries one by one and keeps the
// rest.
TEST(EnrichmentCoding, ProvidersAndAttemptsReadLeniently)
{
    const auto response = decode<EnrichmentProvidersResponse>(R"({"entity":"company","available":true,"providers":[
      {"id":"apollo","label":"Apollo.io","description":"Dati B2B","priceUsd":0.05,"chargedOnlyOnHit":true,"slow":false},
      {"label":"senza id"},
      {"id":"clay","label":null,"priceUsd":"0.1"},
      {"id":"hunter","label":4},
      7]})");
    // Three of the five entries survive: the one without an id and the bare 7 are dropped. A label
    // that is null or not a string is replaced by the id, so clay and hunter are shown under their
    // ids, and the price "0.1" reads as no price.
    ASSERT_EQ(response.providers.size(), 3);
    EXPECT_EQ(response.entity, "company");
    EXPECT_EQ(response.providers.at(0).priceUsd, 0.05);
    EXPECT_EQ(response.providers.at(1), (EnrichmentProvider{"clay", "clay", "", std::nullopt, false, false}));
    EXPECT_EQ(response.providers.at(2).label, "hunter");
    EXPECT_EQ(decode<EnrichmentProvider>(encodeJson(response.providers.at(0))), response.providers.at(0));

    // A providers value that is not a list gives an empty list, and the absent entity reads as
    // "contact".
    for (const char* providers : {"null", "{}", R"("apollo")"}) {
        const auto odd = decode<EnrichmentProvidersResponse>(withKey("{}", "providers", providers));
        EXPECT_TRUE(odd.providers.isEmpty()) << providers;
        EXPECT_EQ(odd.entity, "contact");
        EXPECT_FALSE(odd.available);
    }
    // Decoded by itself, a provider without an id fails; it is the list around it that forgives.
    decodeFailure<EnrichmentProvider>(R"({"label":"x"})");

    EXPECT_EQ(decode<EnrichmentAttempt>("{}"), (EnrichmentAttempt{"", false, 0, std::nullopt}));
    // The string cost becomes 0 and the numeric error becomes nothing, while the provider and the
    // hit are still read.
    EXPECT_EQ(decode<EnrichmentAttempt>(R"({"provider":"hunter","hit":true,"costUsd":"0.2","error":404})"),
              (EnrichmentAttempt{"hunter", true, 0, std::nullopt}));
    decodeFailure<EnrichmentAttempt>(R"("hunter")");
}

TEST(EnrichmentRules, ProviderDisplayNames)
{
    // Only the exact lower-case "auto" is translated. The other rows come out with the first
    // letter raised and the rest as given, so "APOLLO" stays in capitals. The accented row shows
    // that the first letter need not be ASCII.
    const struct {
        const char* word;
        const char* name;
    } rows[] = {
        {"apollo", "Apollo"},
        {"Apollo", "Apollo"},
        {"APOLLO", "APOLLO"},
        {"auto", "Automatico"},
        {"Auto", "Auto"},
        {"example", "Example"},
        {"", ""},
        {"élan vital", "Élan vital"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(EnrichmentProviderNames::displayName(QString::fromUtf8(row.word)), QString::fromUtf8(row.name))
            << row.word;
    EXPECT_TRUE(EnrichmentProviderNames::isAuto(QStringLiteral("auto")));
    for (const char* notAuto : {"Auto", "AUTO", "auto "})
        EXPECT_FALSE(EnrichmentProviderNames::isAuto(QString::fromUtf8(notAuto))) << notAuto;
}

TEST(SignupInviteCoding, CountsAreFilledFromWhatTheServiceGave)
{
    // Missing counts are derived from those present. With useCount 5 alone, totalJoined and used
    // become 5, and 3 - 5 is held at 0 remaining, so the invite is exhausted. A given used of 1
    // wins over totalJoined 4 and leaves 2. A given remaining of 10 is kept although the allowance
    // is 3. Strings, null and numbers beyond 64 bits count as absent. In the row with a negative
    // used, 3 + 9223372036854775807 would overflow, so remaining stops at the largest qint64.
    const struct {
        const char* json;
        qint64 useCount;
        qint64 totalJoined;
        qint64 used;
        qint64 remaining;
        bool exhausted;
    } rows[] = {
        {R"({"url":"https://quenta.example/i/abc"})", 0, 0, 0, 3, false},
        {R"({"url":"u","useCount":5})", 5, 5, 5, 0, true},
        {R"({"url":"u","totalJoined":2})", 0, 2, 2, 1, false},
        {R"({"url":"u","used":1,"totalJoined":4})", 0, 4, 1, 2, false},
        {R"({"url":"u","remaining":10,"allowance":3})", 0, 0, 0, 10, false},
        {R"({"url":"u","useCount":"5","used":null})", 0, 0, 0, 3, false},
        {R"({"url":"u","useCount":9223372036854775807})", 9223372036854775807, 9223372036854775807, 9223372036854775807,
         0, true},
        {R"({"url":"u","used":-9223372036854775807,"allowance":3})", 0, -9223372036854775807, -9223372036854775807,
         std::numeric_limits<qint64>::max(), false},
        {R"({"url":"u","useCount":99999999999999999999999})", 0, 0, 0, 3, false},
    };
    for (const auto& row : rows) {
        const auto invite = decode<MySignupInvite>(row.json);
        EXPECT_EQ(invite.useCount, row.useCount) << row.json;
        EXPECT_EQ(invite.totalJoined, row.totalJoined) << row.json;
        EXPECT_EQ(invite.used, row.used) << row.json;
        EXPECT_EQ(invite.remaining, row.remaining) << row.json;
        EXPECT_EQ(invite.isExhausted(), row.exhausted) << row.json;
        // The derived counts must survive a round trip: once written, they are read as given and
        // must not be derived into something else.
        EXPECT_EQ(decode<MySignupInvite>(encodeJson(invite)), invite) << "a written invite reads back unchanged";
    }
    // An unreadable date becomes nothing and a numeric token becomes empty, but the url has no
    // fallback: missing or not a string, it fails the invite.
    const auto dated =
        decode<MySignupInvite>(R"({"url":"u","createdAt":"2026-12-01T10:00:00Z","lastUsedAt":"ieri","token":5})");
    EXPECT_EQ(dated.createdAt, Date::fromIso8601(std::string_view("2026-12-01T10:00:00Z")));
    EXPECT_FALSE(dated.lastUsedAt);
    EXPECT_EQ(dated.token, "");
    EXPECT_FALSE(encodedKeys(dated).contains("lastUsedAt"));
    decodeFailure<MySignupInvite>(R"({"token":"abc"})");
    decodeFailure<MySignupInvite>(R"({"url":7})");
}

TEST(SignupInviteCoding, BodiesAndMarketingPreference)
{
    EXPECT_EQ(encodeJson(MySignupInviteRegenerateBody{}), "{}");
    // This body has no content to read, so even an array is accepted.
    EXPECT_NO_THROW(decode<MySignupInviteRegenerateBody>("[1,2]"));
    EXPECT_EQ(encodeJson(MySignupInviteShareContactBody{true}), R"({"shareInviterContact":true})");
    decodeFailure<MySignupInviteShareContactBody>("{}");
    EXPECT_EQ(encodeJson(MarketingEmailPatchBody{false, std::nullopt}), R"({"subscribed":false})");
    EXPECT_EQ(encodeJson(MarketingEmailPatchBody{true, QStringLiteral("impostazioni")}),
              R"({"subscribed":true,"source":"impostazioni"})");
    // A missing, null or wrongly typed value reads as not subscribed; a string such as "yes" is
    // not taken for consent.
    for (const char* json : {"{}", R"({"subscribed":"yes"})", R"({"subscribed":null})"})
        EXPECT_FALSE(decode<MarketingEmailPreference>(json).subscribed) << json;
    EXPECT_TRUE(decode<MarketingEmailPreference>(R"({"subscribed":true})").subscribed);
    EXPECT_EQ(encodeJson(MarketingEmailPreference{}), R"({"subscribed":false})");
}

namespace {
// The valid starting document, with all ten keys present, which the edits below change one key at
// a time.
const QByteArray kPreference = R"({"category":"daily_briefing","channel":"push_ios","enabled":true,
  "quietHoursStart":22,"quietHoursEnd":7,"weekendMode":"digest_only","source":"db","label":"Briefing",
  "description":"Ogni mattina","tier":1})";
}

TEST(NotificationPreferenceCoding, StrictPreferencesAndEnumerations)
{
    const auto preference = decode<EffectivePreference>(kPreference);
    EXPECT_EQ(preference.id(), "daily_briefing::push_ios");
    EXPECT_EQ(decode<EffectivePreference>(encodeJson(preference)), preference);
    // Each row names a key, its new JSON value (nullptr removes the key) and whether the record
    // still decodes. Null quiet hours pass but a string there fails, and an unfamiliar category or
    // source is accepted where a missing tier is not.
    expectEdits<EffectivePreference>(kPreference,
                                     {
                                         {"category", R"("partner_digest")", true},
                                         {"channel", "1", false},
                                         {"quietHoursStart", R"("22")", false},
                                         {"quietHoursStart", "null", true},
                                         {"tier", nullptr, false},
                                         {"enabled", nullptr, false},
                                         {"source", R"("server")", true},
                                     });
    EXPECT_EQ(decode<EffectivePreference>(withKey(kPreference, "category", R"("partner_digest")")).category,
              NotificationCategory::unknown);
    auto quiet = preference;
    quiet.quietHoursStart.reset();
    quiet.quietHoursEnd.reset();
    // Ten keys less the two quiet hours: unset values are left out, not written as null.
    EXPECT_EQ(encodedKeys(quiet).size(), 8);

    // The direct lookup is stricter than decoding: "partner_digest" finds no case here, though the
    // record above reads it as unknown. The literal word "unknown" does name that case.
    EXPECT_EQ(caseFromWire<NotificationCategory>(QStringLiteral("partner_digest")), std::nullopt);
    EXPECT_EQ(caseFromWire<NotificationCategory>(QStringLiteral("unknown")), NotificationCategory::unknown);
    EXPECT_EQ(caseFromWire<NotificationPreferenceSource>(QStringLiteral("default")),
              NotificationPreferenceSource::default_);
    const QList<NotificationCategory> categories = NotificationCategories::allCases();
    // Adding a category means updating this count, and the last() check too if it goes at the end.
    // The assertion also guards first() and last().
    ASSERT_EQ(categories.size(), 24);
    EXPECT_EQ(categories.first(), NotificationCategory::dailyBriefing);
    EXPECT_EQ(categories.last(), NotificationCategory::inboundLead);
    EXPECT_EQ(NotificationChannels::allCases(),
              (QList<NotificationChannel>{NotificationChannel::pushIos, NotificationChannel::email,
                                          NotificationChannel::inApp}));
    EXPECT_EQ(NotificationWeekendModes::allCases().size(), 3);

    NotificationPreferencePatch patch;
    EXPECT_EQ(encodeJson(patch), "{}");
    // False is a real change and has to be sent; only an unset field is left out.
    patch.enabled = false;
    EXPECT_EQ(encodeJson(patch), R"({"enabled":false})");
    // The weekend mode is set before the quiet hour but written after it: the key order comes from
    // the record, not from the order of assignment.
    patch.weekendMode = NotificationWeekendMode::off;
    patch.quietHoursEnd = 8;
    EXPECT_EQ(encodeJson(patch), R"({"enabled":false,"quietHoursEnd":8,"weekendMode":"off"})");
}
