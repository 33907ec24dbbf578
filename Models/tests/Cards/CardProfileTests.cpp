/*
 * Checks how public cards, their profiles and links, and the answers to a card exchange are read
 * and written. Fallbacks work level by level: a broken inner value gives way to a default while
 * its siblings survive, but the outermost value must be a JSON object. A decoded card can also be
 * turned into a snapshot, which the connect answer carries in its received part. Links without an
 * id draw one from a source that has to be installed before decoding.
 */
#include "Models/Cards/CardConnect.h"
#include "Models/Cards/CardProfile.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The padded handle shows trimming, the empty whatsapp shows a text that is present but empty, and
// logoUrl is left out. The free link has an explicit id, so decoding the card twice gives equal
// values.
const QByteArray kPublicCardJson = R"({
  "handle": " giulia ", "eventLabel": "Salone Nautico", "eventImageUrl": "https://cdn.example.com/e.png",
  "eventBackgroundPreset": "skyline",
  "profile": {"name": "Giulia Neri", "role": "Responsabile acquisti", "company": "Ferretti Srl",
              "avatarUrl": "https://cdn.example.com/a.png", "email": "giulia@ferretti.it", "phone": "+39 02 1234567",
              "whatsapp": "", "website": "ferretti.it", "linkedin": "giulianeri", "instagram": "@giulia",
              "calendly": "https://calendly.com/giulia",
              "freeLinks": [{"id": "L1", "label": "Catalogo", "url": "https://ferretti.it/catalogo"}],
              "headline": "Yacht su misura", "bio": "Vent'anni di nautica", "accentColorHex": "#0F766E",
              "style": "minimal"}
})";

std::function<QUuid()> countingUuids()
{
    // std::function copies its callable, so the counter sits behind a shared pointer; copies then
    // continue one sequence instead of restarting their own. The first call gives a first group of
    // abcdef01, the next abcdef02.
    auto next = std::make_shared<uint>(0);
    return [next] { return QUuid(0xabcdef00u + ++*next, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xab); };
}

} // namespace

TEST(CardProfile, RealisticPublicCardRoundTrips)
{
    const auto card = decode<PublicCardResponse>(kPublicCardJson);
    EXPECT_EQ(card.handle, "giulia");
    // An empty contact text stays an empty text, whereas a missing image URL is an absent
    // optional. The key list below shows the same split: whatsapp is written, logoUrl is not.
    EXPECT_EQ(card.profile.whatsapp, "");
    EXPECT_EQ(card.profile.logoUrl, std::nullopt);
    ASSERT_EQ(card.profile.freeLinks.size(), 1);
    EXPECT_EQ(card.profile.freeLinks[0].id, "L1");
    EXPECT_EQ(decode<PublicCardResponse>(encodeJson(card)), card);
    EXPECT_EQ(encodedKeys(card.profile),
              (QStringList{"name", "role", "company", "avatarUrl", "email", "phone", "whatsapp", "website", "linkedin",
                           "instagram", "calendly", "freeLinks", "headline", "bio", "accentColorHex", "style"}));

    // The caller supplies the capture time. The background preset comes from the card's event
    // data, not from the profile. Contacts stay unset although the profile has an email and a
    // phone.
    const ContactCardSnapshot snapshot = card.snapshot(1760000000123);
    EXPECT_EQ(snapshot.capturedAt, 1760000000123);
    EXPECT_EQ(snapshot.sourceHandle, QString("giulia"));
    EXPECT_EQ(snapshot.style, QString("minimal"));
    EXPECT_EQ(snapshot.backgroundPresetValue(), CardEventImagePreset::skyline);
    EXPECT_EQ(snapshot.contacts, std::nullopt);
    EXPECT_EQ(snapshot.refreshedAt, std::nullopt);
}

TEST(CardProfile, MissingAndBrokenFieldsGiveDefaults)
{
    const CardProfileData empty;
    // An empty object must equal a default-constructed profile, so the defaults used in decoding
    // and those of the type have to change together. A blank accent colour or a numeric style also
    // ends at the default.
    EXPECT_EQ(decode<CardProfileData>("{}"), empty);
    EXPECT_EQ(decode<CardProfileData>(R"({"accentColorHex":"   ","style":7})"), empty);
    EXPECT_EQ(empty.accentColorHex, "#2563EB");
    EXPECT_EQ(empty.style, "gradient");

    struct Row {
        const char* key;
        const char* raw;
        std::function<void(const CardProfileData&)> check;
    };
    // Names are trimmed and blank URLs become absent. The free links are all or nothing: one bad
    // element, here the text "b", empties the list, and a lone object is not taken as a list of
    // one.
    const std::vector<Row> rows{
        {"name", R"(" \n Giulia Neri \n")", [](const auto& p) { EXPECT_EQ(p.name, "Giulia Neri"); }},
        {"avatarUrl", R"("   ")", [](const auto& p) { EXPECT_EQ(p.avatarUrl, std::nullopt); }},
        {"avatarUrl", "12", [](const auto& p) { EXPECT_EQ(p.avatarUrl, std::nullopt); }},
        {"freeLinks", R"([{"label":"a","url":"u"},"b"])", [](const auto& p) { EXPECT_TRUE(p.freeLinks.isEmpty()); }},
        {"freeLinks", "null", [](const auto& p) { EXPECT_TRUE(p.freeLinks.isEmpty()); }},
        {"freeLinks", R"({"label":"a"})", [](const auto& p) { EXPECT_TRUE(p.freeLinks.isEmpty()); }},
        {"freeLinks", R"([{"id":"","label":" a ","url":5}])",
         [](const auto& p) {
             ASSERT_EQ(p.freeLinks.size(), 1);
             // An id that is present but empty is kept; only a missing one is replaced by a fresh
             // id. The label keeps its spaces, unlike the profile name.
             EXPECT_EQ(p.freeLinks[0].id, "");
             EXPECT_EQ(p.freeLinks[0].label, " a ");
             EXPECT_EQ(p.freeLinks[0].url, "");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        row.check(decode<CardProfileData>(withKey("{}", row.key, row.raw)));
    }
    // On its own a profile must be an object. Inside a card the same kind of mistake, such as
    // "profile":"x" below, gives a default profile instead.
    decodeFailure<CardProfileData>("[]");

    const QByteArray written = encodeJson(empty);
    // An absent optional writes no key, but an empty list is still written as [].
    EXPECT_FALSE(written.contains("avatarUrl"));
    EXPECT_TRUE(written.contains(R"("freeLinks":[])"));

    const auto card = decode<PublicCardResponse>(R"({"handle":"  anna  ","eventLabel":"","profile":"x"})");
    EXPECT_EQ(card.handle, "anna");
    EXPECT_EQ(card.profile, empty);
    EXPECT_EQ(card.eventLabel, std::nullopt);
}

TEST(CardProfile, LinksWithoutIdGetAFreshIdFromTheDecodeSource)
{
    talvo::testing::TestClock clock;
    // The scope must exist before the first decode and outlive the last, since the ids come from
    // the source it installs.
    coding::DecodeSourcesScope scope(clock, countingUuids());
    // The same bytes decode to two different links, because each decode draws its own id.
    // Comparing decoded links is therefore meaningful only when the JSON carries ids.
    const auto first = decode<CardProfileLink>(R"({"label":"Catalogo"})");
    const auto second = decode<CardProfileLink>(R"({"label":"Catalogo"})");
    EXPECT_EQ(first.id, "ABCDEF01-0000-0000-0000-0000000000AB");
    EXPECT_EQ(second.id, "ABCDEF02-0000-0000-0000-0000000000AB");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.url, "");
}

TEST(CardProfile, InitialsAndRoleAndCompany)
{
    // Takes the first letter of at most two words, so "giulia maria neri" gives GM. Leading spaces
    // are skipped and é becomes É. Only spaces separate words: a tab leaves "anna" and "maria" as
    // one word, hence a single A.
    const std::vector<std::pair<QString, QString>> initials{
        {"giulia maria neri", "GM"}, {"   anna", "A"},     {"", ""}, {"   ", ""},
        {"élodie blanc", "ÉB"},      {"anna\tmaria", "A"},
    };
    for (const auto& [name, expected] : initials) {
        CardProfileData profile;
        profile.name = name;
        EXPECT_EQ(profile.initials(), expected) << name.toStdString();
    }
    // One profile is changed step by step, so the order matters: nothing, role alone, both, then
    // company alone. The separator appears only between two non-empty parts, and an empty text
    // counts as absent.
    CardProfileData profile;
    EXPECT_EQ(profile.roleAndCompany(), std::nullopt);
    profile.role = "CFO";
    EXPECT_EQ(profile.roleAndCompany(), QString("CFO"));
    profile.company = "Ferretti";
    EXPECT_EQ(profile.roleAndCompany(), QString("CFO · Ferretti"));
    profile.role.clear();
    EXPECT_EQ(profile.roleAndCompany(), QString("Ferretti"));
}

TEST(CardConnect, AnswersFallBackPartByPart)
{
    const auto empty = decode<CardConnectResult>("{}");
    EXPECT_EQ(empty.sent.ownerName, "");
    // The defaults differ on purpose of meaning: without an answer the sent side counts as
    // accepted, while the received side counts as not created.
    EXPECT_TRUE(empty.sent.accepted);
    EXPECT_EQ(empty.received.contactId, std::nullopt);
    EXPECT_FALSE(empty.received.created);
    EXPECT_EQ(empty.received.snapshot, std::nullopt);
    EXPECT_EQ(empty.card.handle, "");
    EXPECT_EQ(empty.card.profile.accentColorHex, "#2563EB");
    EXPECT_EQ(empty.card.profile.style, "gradient");

    struct Row {
        QByteArray json;
        std::function<void(const CardConnectResult&)> check;
    };
    // Only a JSON boolean changes accepted, so the text "false" leaves it true. The owner name is
    // trimmed, but the contact id is not: an empty id becomes absent while a single space is kept.
    const std::vector<Row> rows{
        {R"({"ok":false,"sent":{"ownerName":"  Giulia ","accepted":"false"}})",
         [](const auto& r) {
             EXPECT_EQ(r.sent.ownerName, "Giulia");
             EXPECT_TRUE(r.sent.accepted);
         }},
        {R"({"sent":{"accepted":false}})", [](const auto& r) { EXPECT_FALSE(r.sent.accepted); }},
        {R"({"received":{"contactId":""}})", [](const auto& r) { EXPECT_EQ(r.received.contactId, std::nullopt); }},
        {R"({"received":{"contactId":" "}})", [](const auto& r) { EXPECT_EQ(r.received.contactId, QString(" ")); }},
        {R"({"received":[1]})", [](const auto& r) { EXPECT_EQ(r.received, CardConnectResult::Received()); }},
        {R"({"received":{"contactId":"c-1","created":true,"name":" Giulia ","snapshot":7}})",
         [](const auto& r) {
             EXPECT_EQ(r.received.contactId, QString("c-1"));
             EXPECT_TRUE(r.received.created);
             EXPECT_EQ(r.received.name, "Giulia");
             // A snapshot that is not an object costs only itself; contact id, flag and name from
             // the same part stay.
             EXPECT_EQ(r.received.snapshot, std::nullopt);
         }},
        {R"({"received":{"snapshot":{"name":"Giulia","sourceHandle":"giulia"}},"card":{"handle":"giulia"}})",
         [](const auto& r) {
             ASSERT_TRUE(r.received.snapshot);
             // A snapshot that gives just a name and a source handle, with no kind, already counts
             // as refreshable.
             EXPECT_TRUE(r.received.snapshot->isCardRefreshable());
             EXPECT_EQ(r.card.handle, "giulia");
         }},
        {R"({"card":"giulia"})", [](const auto& r) { EXPECT_EQ(r.card, PublicCardResponse()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json.constData());
        row.check(decode<CardConnectResult>(row.json));
    }
    // An empty object is a valid answer with defaults throughout, but null is not an object and
    // fails.
    decodeFailure<CardConnectResult>("null");

    // The encoder adds the source key itself; callers cannot pass it. Unset optionals are left out
    // and the location goes out with its spaces.
    EXPECT_EQ(encodeJson(CardConnectInput{"giulia", std::nullopt, std::nullopt}),
              R"({"handle":"giulia","source":"app"})");
    EXPECT_EQ(encodeJson(CardConnectInput{"giulia", QString("salone-2026"), QString(" Genova ")}),
              R"({"handle":"giulia","eventSlug":"salone-2026","metLocation":" Genova ","source":"app"})");
    EXPECT_EQ(caseFromWire<CardConnectErrorCode>("CARD_NOT_FOUND"), CardConnectErrorCode::cardNotFound);
    EXPECT_EQ(caseFromWire<CardConnectErrorCode>("card_not_found"), std::nullopt);
    // Pins the number of error codes, so adding one requires a change here as well.
    EXPECT_EQ(allCases<CardConnectErrorCode>().size(), 4);
}
