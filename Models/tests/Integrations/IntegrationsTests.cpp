/*
 * Checks the JSON forms of the Google and Microsoft connection states, their account lists, and
 * the bodies and summaries of sync runs. Most tests take one valid answer and change a key at a
 * time, through withKey or a table given to expectEdits, which first confirms that the unedited
 * answer decodes. The expectations draw the line between strict fields, whose wrong type throws
 * DecodeError, and lenient ones, which become absent.
 */
#include "Models/Integrations/Integrations.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Holds one timestamp in milliseconds and one as ISO text, so both forms are read by each test
// that decodes it.
const QByteArray kGoogleStatus = R"({"connected":true,"email":"anna@ostrel.it","gmailLastSyncAt":1714642200000,
  "calendarLastSyncAt":"2024-05-02T09:30:00Z","needsReconnect":false,"accounts":[{"id":"a1"}]})";

// An absent list and an empty one both give no ids, so callers that care about the difference must
// check has_value() as well.
QStringList accountIds(const std::optional<QList<IntegrationAccountStatus>>& accounts)
{
    QStringList ids;
    for (const auto& account : accounts.value_or(QList<IntegrationAccountStatus>{}))
        ids.append(account.id);
    return ids;
}

} // namespace

TEST(IntegrationsCoding, AccountListSkipsWhatCannotBeRead)
{
    struct Case {
        const char* accounts; // raw JSON, nullptr for a missing key
        bool present;
        QStringList ids;
    };
    // Only unreadable elements are dropped: of the four in the first row, the one without an id
    // and the number 7 go, leaving a1 and a2. An array with nothing usable, such as [1,2], is a
    // present empty list, whereas a value that is not an array counts as absent.
    const Case cases[] = {
        {R"([{"id":"a1"},{"email":"x"},7,{"id":"a2","shared":"no"}])", true, {"a1", "a2"}},
        {"{}", false, {}},
        {R"("none")", false, {}},
        {"null", false, {}},
        {nullptr, false, {}},
        {"[]", true, {}},
        {"[1,2]", true, {}},
    };
    for (const Case& c : cases) {
        const auto google = decode<GoogleStatus>(withKey(kGoogleStatus, "accounts", c.accounts));
        const auto microsoft = decode<MicrosoftStatus>(withKey(R"({"connected":false})", "accounts", c.accounts));
        const char* name = c.accounts ? c.accounts : "missing";
        EXPECT_EQ(google.accounts.has_value(), c.present) << name;
        EXPECT_EQ(microsoft.accounts.has_value(), c.present) << name;
        EXPECT_EQ(accountIds(google.accounts), c.ids) << name;
        EXPECT_EQ(accountIds(microsoft.accounts), c.ids) << name;
    }
    const auto mixed = decode<GoogleStatus>(
        withKey(kGoogleStatus, "accounts", R"([{"id":"a1"},{"email":"x"},7,{"id":"a2","shared":"no"}])"));
    // The bad "shared" text costs a2 only that field, not its place in the list. It sits at index
    // 1 because the two elements before it were skipped.
    EXPECT_EQ(mixed.accounts->at(1).shared, std::nullopt);
}

TEST(IntegrationsCoding, StatusDecodesStrictlyExceptItsLenientFields)
{
    EXPECT_EQ(decode<GoogleStatus>(R"({"connected":true})"), (GoogleStatus{true}));
    // The text "true" is not taken for the boolean; the field ends up absent.
    EXPECT_EQ(decode<GoogleStatus>(withKey(kGoogleStatus, "needsReconnect", R"("true")")).needsReconnect, std::nullopt);
    expectEdits<GoogleStatus>(kGoogleStatus,
                              {{"connected", R"("yes")", false},
                               {"connected", nullptr, false},
                               {"email", "5", false},
                               {"gmailLastSyncAt", R"("ieri")", false},
                               {"driveFolderId", "null", true},
                               {"needsReconnect", "[]", true}});
    const auto google = decode<GoogleStatus>(kGoogleStatus);
    EXPECT_EQ(decode<GoogleStatus>(encodeJson(google)), google);
    // contactsSyncMode is strict at this level, although the same key inside an account is
    // lenient, as the next test shows.
    expectEdits<MicrosoftStatus>(R"({"connected":true,"contactsSyncMode":"two_way"})",
                                 {{"contactsSyncMode", "2", false}, {"mailLastSyncAt", "1714642200000", true}});
}

// The id is the one field an account cannot do without; the wrongly typed email and sync mode and
// the unreadable date simply vanish.
TEST(IntegrationsCoding, AccountFieldsAreLenientAndHealthFollowsReconnect)
{
    const auto account = decode<IntegrationAccountStatus>(
        R"({"id":"a1","email":3,"ownedByMe":true,"contactsSyncMode":false,"contactsLastSyncAt":"yesterday"})");
    EXPECT_EQ(account, (IntegrationAccountStatus{"a1", std::nullopt, std::nullopt, true}));
    EXPECT_THROW(decode<IntegrationAccountStatus>(R"({"email":"x"})"), DecodeError);

    // Only a literal true makes an account unhealthy. The text "si" is dropped as unreadable and
    // therefore counts as healthy, just like null.
    const std::pair<const char*, bool> health[] = {{"null", true}, {"false", true}, {"true", false}, {R"("si")", true}};
    for (const auto& [needsReconnect, healthy] : health)
        EXPECT_EQ(
            decode<IntegrationAccountStatus>(withKey(R"({"id":"a"})", "needsReconnect", needsReconnect)).isHealthy(),
            healthy)
            << needsReconnect;
}

TEST(IntegrationsCoding, SyncBodiesAndSummaries)
{
    EXPECT_EQ(encodeJson(GmailSyncBody{std::nullopt, 50}), R"({"maxMessages":50})");
    EXPECT_EQ(encodeJson(OutlookMailSyncBody{}), "{}");
    // An empty object is a valid calendar or drive summary, but the contacts summary has required
    // counters and throws.
    EXPECT_EQ(decode<OutlookCalendarSyncSummary>("{}"), OutlookCalendarSyncSummary{});
    EXPECT_EQ(decode<OutlookDriveSyncSummary>("{}"), OutlookDriveSyncSummary{});
    EXPECT_THROW(decode<OutlookContactsSyncSummary>("{}"), DecodeError);

    const QByteArray gmail = R"({"contacts":2,"synced":5,"skipped":1,"errors":0,"details":[
        {"contactId":"c1","contactEmail":"a@b.it","synced":3,"skipped":0,"errors":0},
        {"contactId":"c2","contactEmail":"c@d.it","synced":2,"skipped":1,"errors":0}]})";
    const auto summary = decode<GmailSyncSummary>(gmail);
    EXPECT_EQ(decode<GmailSyncSummary>(encodeJson(summary)), summary);
    // The details list may be null, yet a present one is strict: its single element lacks
    // contactEmail, and that fails the whole summary.
    expectEdits<GmailSyncSummary>(gmail,
                                  {{"details", R"([{"contactId":"c1","synced":3,"skipped":0,"errors":0}])", false},
                                   {"details", "null", true},
                                   {"synced", nullptr, false}});
    // One answer serves both the Google and the Outlook contacts summary. The optional
    // otherFetched and alreadyRunning are missing from it, so their rows add the key rather than
    // replace it.
    const QByteArray contacts = R"({"created":1,"linked":2,"updated":3,"skipped":0,"errors":0,"mainFetched":9})";
    expectEdits<GoogleContactsSyncSummary>(
        contacts, {{"linked", nullptr, false}, {"otherFetched", "4", true}, {"otherFetched", R"("4")", false}});
    expectEdits<OutlookContactsSyncSummary>(
        contacts, {{"alreadyRunning", "true", true}, {"alreadyRunning", "1", false}, {"created", nullptr, false}});
    expectEdits<OutlookMailSyncSummary>(R"({"synced":1,"skipped":0,"errors":0,"mode":"delta"})",
                                        {{"mode", "1", false}, {"errors", nullptr, false}});
    // Three different numbers make swapped counters show up.
    EXPECT_EQ(decode<SyncNowSummary>(R"({"synced":1,"skipped":2,"errors":3})"), (SyncNowSummary{1, 2, 3}));
}
