/*
 * Checks the messages for sharing a contact by link: the share itself, the results of creating,
 * listing and revoking it, the arrival on the receiver's side, and the rules for notes, messages
 * and colours. The fixture fixes the time that decoding falls back to, so defaults for missing
 * dates can be compared exactly. The share tests start from one full JSON text and change a key at
 * a time. Required keys make decoding fail, while other fields take a default. The last two tests
 * need no clock and stand outside the fixture.
 */
#include "Models/Cards/ContactSharing.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// 90 days are 7,776,000 seconds, the life of a share that has no usable expiry.
constexpr double kNinetyDays = 90 * 86400.0;

// Dates come both as milliseconds and as ISO text on purpose, since the decoder has to accept the
// two forms.
const QByteArray kShareJson = R"({
  "id": "sh-1", "token": " tok-9 ", "url": "https://quenta.example/s/tok-9", "contactId": " c-12 ",
  "sharedByMemberId": "m-4", "includesNotes": true, "hasMessage": false, "createdAt": 1760000000000,
  "expiresAt": "2026-12-31T23:00:00Z", "viewCount": 3, "lastViewedAt": 1761000000000, "vcardSaveCount": 1,
  "crmSaveClickCount": 2, "claimCount": 0, "signupCount": 1
})";

} // namespace

class ContactSharing : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the clock must stay above the scope
    // that receives it. Its time falls in January 2027, after the expiry in kShareJson.
    talvo::testing::TestClock clock{Date::fromSecondsSince1970(1'800'000'000.0)};
    coding::DecodeSourcesScope sources{clock, [] { return QUuid(); }};
};

TEST_F(ContactSharing, SharesReadDatesAndCountsInEveryForm)
{
    const auto share = decode<ContactShareSummary>(kShareJson);
    EXPECT_EQ(share.token, "tok-9");
    EXPECT_EQ(share.contactId, QString("c-12"));
    EXPECT_EQ(share.expiresAt, Date::fromIso8601(QString("2026-12-31T23:00:00Z")));
    EXPECT_EQ(decode<ContactShareSummary>(encodeJson(share)), share);

    // Must equal the createdAt of kShareJson, because the missing expiry is counted from there.
    const Date created = Date::fromMilliseconds(1760000000000.0);
    struct Row {
        const char* key;
        const char* raw;
        std::function<void(const ContactShareSummary&)> check;
    };
    // The two dates follow different rules: an expiry of 0 is kept, but a createdAt of zero or
    // below, or one that cannot be read, becomes the clock's time. Dates keep fractions of a
    // millisecond, while counts are cut towards zero, so 3.9 gives 3 and -2.5 gives -2. A count
    // that is no number, or is out of range, gives 0. The largest 64-bit value must come through
    // exactly, which it would not do by way of a double.
    const std::vector<Row> rows{
        {"expiresAt", nullptr, [&](const auto& s) { EXPECT_EQ(s.expiresAt, created.addingSeconds(kNinetyDays)); }},
        // An expiry is a date like any other: one before 1970 is kept, and
        // one the encoder cannot write is absent.
        {"expiresAt", "-86400000",
         [](const auto& s) {
             EXPECT_EQ(s.expiresAt, Date::fromSecondsSince1970(-86400));
             EXPECT_FALSE(s.isActive(Date::fromSecondsSince1970(0)));
         }},
        {"expiresAt", "0", [](const auto& s) { EXPECT_EQ(s.expiresAt, Date::fromSecondsSince1970(0)); }},
        {"expiresAt", "1e19", [&](const auto& s) { EXPECT_EQ(s.expiresAt, created.addingSeconds(kNinetyDays)); }},
        {"expiresAt", R"("1969-07-20T20:17:40Z")",
         [](const auto& s) { EXPECT_EQ(s.expiresAt, Date::fromIso8601(QString("1969-07-20T20:17:40Z"))); }},
        {"createdAt", "0", [&](const auto& s) { EXPECT_EQ(s.createdAt, clock.now()); }},
        {"createdAt", "-5", [&](const auto& s) { EXPECT_EQ(s.createdAt, clock.now()); }},
        {"createdAt", R"("2026-10-01T09:00:00Z")",
         [](const auto& s) { EXPECT_EQ(s.createdAt, Date::fromIso8601(QString("2026-10-01T09:00:00Z"))); }},
        {"createdAt", R"("ieri")", [&](const auto& s) { EXPECT_EQ(s.createdAt, clock.now()); }},
        {"createdAt", "1760000000000.5",
         [](const auto& s) { EXPECT_EQ(s.createdAt, Date::fromMilliseconds(1760000000000.5)); }},
        {"viewCount", "3.9", [](const auto& s) { EXPECT_EQ(s.viewCount, 3); }},
        {"viewCount", "-2.5", [](const auto& s) { EXPECT_EQ(s.viewCount, -2); }},
        {"viewCount", R"("3")", [](const auto& s) { EXPECT_EQ(s.viewCount, 0); }},
        {"viewCount", "null", [](const auto& s) { EXPECT_EQ(s.viewCount, 0); }},
        {"viewCount", "true", [](const auto& s) { EXPECT_EQ(s.viewCount, 0); }},
        {"viewCount", "1e30", [](const auto& s) { EXPECT_EQ(s.viewCount, 0); }},
        {"viewCount", "9223372036854775807", [](const auto& s) { EXPECT_EQ(s.viewCount, 9223372036854775807); }},
        {"token", nullptr, [](const auto& s) { EXPECT_EQ(s.token, ""); }},
        {"token", R"("   ")", [](const auto& s) { EXPECT_EQ(s.token, ""); }},
        {"includesNotes", R"("true")", [](const auto& s) { EXPECT_FALSE(s.includesNotes); }},
        {"revokedAt", "1761000000000", [](const auto& s) { EXPECT_TRUE(s.isRevoked()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + (row.raw ? row.raw : "(missing)"));
        row.check(decode<ContactShareSummary>(withKey(kShareJson, row.key, row.raw)));
    }

    // An expired share stays expired through a round trip, whenever it expired.
    for (const double expiry : {-1.0, 0.0, 1.0}) {
        ContactShareSummary expired = decode<ContactShareSummary>(kShareJson);
        expired.expiresAt = Date::fromSecondsSince1970(expiry);
        const auto again = decode<ContactShareSummary>(encodeJson(expired));
        // Equality is what catches a lost expiry. The fallback would be 1,760,000,000 + 7,776,000
        // = 1,767,776,000 seconds, also before the clock's 1,800,000,000, so the isActive check
        // alone would still pass.
        EXPECT_EQ(again, expired) << expiry;
        EXPECT_FALSE(again.isActive(clock.now())) << expiry;
    }

    // With no dates at all, createdAt is taken from the clock first and the expiry is then counted
    // from it.
    const auto undated = decode<ContactShareSummary>(R"({"id":"sh-2","url":"u"})");
    EXPECT_EQ(undated.createdAt, clock.now());
    EXPECT_EQ(undated.expiresAt, clock.now().addingSeconds(kNinetyDays));
    decodeFailure<ContactShareSummary>(withKey(kShareJson, "id", nullptr));
    decodeFailure<ContactShareSummary>(withKey(kShareJson, "url", "7"));
}

TEST_F(ContactSharing, ActivityListsResultsAndArrivals)
{
    auto share = decode<ContactShareSummary>(kShareJson);
    // The expiry is exclusive: a millisecond earlier the share is active, at the exact moment it
    // no longer is.
    EXPECT_TRUE(share.isActive(share.expiresAt.addingSeconds(-0.001)));
    EXPECT_FALSE(share.isActive(share.expiresAt));
    // A revoked share is inactive even at a time well before its expiry.
    share.revokedAt = share.createdAt;
    EXPECT_FALSE(share.isActive(share.createdAt));

    // The middle entry has no id and is skipped, so the third one moves up to index 1.
    const auto list =
        decode<ContactShareListResult>(R"({"shares":[{"id":"a","url":"u1"},{"url":"u2"},{"id":"c","url":"u3"}]})");
    ASSERT_EQ(list.shares.size(), 2);
    EXPECT_EQ(list.shares[1].id, "c");
    for (const char* shares : {"null", "{}", "3"})
        EXPECT_TRUE(decode<ContactShareListResult>(withKey("{}", "shares", shares)).shares.isEmpty());
    EXPECT_TRUE(decode<ContactShareListResult>("{}").shares.isEmpty());

    // A blank url is replaced by the url of the share, and a missing shareText by the url found
    // that way.
    const auto created =
        decode<CreateContactShareResult>(R"({"share":{"id":"a","url":"https://q.example/s/1"},"url":"  "})");
    EXPECT_EQ(created.url, "https://q.example/s/1");
    EXPECT_EQ(created.shareText, "https://q.example/s/1");
    EXPECT_EQ(created.ogImageUrl, "");
    EXPECT_EQ(created.shareURL(), QUrl("https://q.example/s/1"));
    const auto withText = decode<CreateContactShareResult>(
        R"({"share":{"id":"a","url":"u"},"url":"https://x.example","shareText":"Ciao"})");
    EXPECT_EQ(withText.shareText, "Ciao");
    // Without a share there is no result, even if the url is present.
    decodeFailure<CreateContactShareResult>(R"({"url":"https://x.example"})");
    decodeFailure<RevokeContactShareResult>(R"({"share":null})");

    const auto arrival = decode<ContactShareArrivalResult>(
        R"({"arrival":{"contactId":"c-9","contactName":" Giulia ","sharerName":"Marco",)"
        R"("visual":{"accentColorHex":"#0F766E"},"claimedAt":0}})");
    ASSERT_TRUE(arrival.arrival);
    EXPECT_EQ(arrival.arrival->visual.style, "gradient");
    EXPECT_EQ(arrival.arrival->claimedAt, clock.now());
    // The snapshot is made from the arrival's name and visual, including the style that was filled
    // in by default.
    const ContactCardSnapshot snapshot = arrival.arrival->cardSnapshot();
    EXPECT_EQ(snapshot.name, "Giulia");
    EXPECT_EQ(snapshot.accentColorHex, "#0F766E");
    EXPECT_EQ(snapshot.style, QString("gradient"));
    EXPECT_EQ(snapshot.sourceHandle, std::nullopt);
    EXPECT_EQ(decode<ContactShareArrival>(encodeJson(*arrival.arrival)), *arrival.arrival);

    // A visual of the wrong type becomes the default one, and contactId alone is enough for an
    // arrival.
    for (const char* visual : {"null", R"("blue")", "[]"})
        EXPECT_EQ(decode<ContactShareArrival>(withKey(R"({"contactId":"c"})", "visual", visual)).visual,
                  ContactShareVisual());
    // An arrival without contactId is dropped, and the result around it still decodes.
    EXPECT_EQ(decode<ContactShareArrivalResult>(R"({"arrival":{"contactName":"Giulia"}})").arrival, std::nullopt);
    EXPECT_EQ(encodeJson(ContactShareArrivalResult{}), "{}");
}

TEST(ContactShareBodies, NotesTravelOnlyWhenIncluded)
{
    CreateContactShareInput input;
    input.email = "g@f.it";
    input.notes = "Decide il CFO";
    // The notes are set but held back until includeNotes is true; the flag itself is written
    // either way.
    EXPECT_EQ(encodeJson(input), R"({"email":"g@f.it","includeNotes":false})");
    input.includeNotes = true;
    EXPECT_EQ(encodeJson(input), R"({"email":"g@f.it","includeNotes":true,"notes":"Decide il CFO"})");
    input.notes.reset();
    input.includeLinkedin = false;
    input.message = "Ciao";
    // With the notes cleared their key is gone although the flag is still true. includeLinkedin
    // was left out while unset and is written now, even as false.
    EXPECT_EQ(encodeJson(input), R"({"email":"g@f.it","includeLinkedin":false,"includeNotes":true,"message":"Ciao"})");

    EXPECT_EQ(caseFromWire<ContactShareErrorCode>("NOTES_TOO_LONG"), ContactShareErrorCode::notesTooLong);
    EXPECT_EQ(caseFromWire<ContactShareErrorCode>("notes_too_long"), std::nullopt);
}

TEST(ContactShareRules, NotesMessagesAndColours)
{
    struct Row {
        std::optional<QString> notes;
        QString shared;
    };
    // Lines holding an automatic phrase are dropped and the rest is kept. Case does not matter,
    // both forms of the apostrophe match, and the phrase may sit anywhere, even inside "ricreato".
    // What is left is trimmed and cut at 1000 visible characters: an e with a combining accent
    // counts as one, though it takes two code units.
    const std::vector<Row> rows{
        {std::nullopt, ""},
        {QString("CREATO AUTOMATICAMENTE dal biglietto\r\nPreferisce essere chiamata al mattino\r\n"),
         "Preferisce essere chiamata al mattino"},
        {QString::fromUtf8("Marco ha accettato l\u2019invito\nCliente storico"), "Cliente storico"},
        {QString("Ha accettato l'invito"), ""},
        {QString("riportato da Marco"), "riportato da Marco"},
        {QString("Importata da Google\nPresentato da Anna\nCattura passiva"), ""},
        {QString("ricreato automaticamente"), ""},
        {QString("  una nota  \n\n"), "una nota"},
        {QString(1500, u'n'), QString(1000, u'n')},
        {QString::fromUtf8("e\u0301").repeated(1001), QString::fromUtf8("e\u0301").repeated(1000)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ContactShareRules::shareableNotes(row.notes), row.shared);

    EXPECT_EQ(ContactShareRules::clampMessage(QString(121, u'm')), QString(120, u'm'));
    // Clamping only shortens; outer blanks stay.
    EXPECT_EQ(ContactShareRules::clampMessage("  ciao  "), "  ciao  ");
    // A flag is two code points but counts as one of the 120 characters, so none is cut in half.
    const QString flag = QString::fromUtf8("🇮🇹");
    EXPECT_EQ(ContactShareRules::clampMessage(flag.repeated(121)), flag.repeated(120));

    // The colour depends on the name but not on its case, and an empty name has one too.
    const std::vector<std::pair<QString, QString>> colours{
        {"", "#1D4ED8"}, {"a", "#0369A1"}, {"A", "#0369A1"}, {"Anna", "#B45309"}, {"ANNA", "#B45309"},
    };
    for (const auto& [name, colour] : colours)
        EXPECT_EQ(ContactShareRules::accentColor(name), colour) << name.toStdString();
}
