/*
 * Pins how the sync state of a contact is read, judged and built. A status decoded alone tolerates
 * bad fields, and when it sits inside a `ContactSync` the key it is stored under decides its
 * provider. The rules tests then separate two questions about a status, whether it needs a
 * reconnect and whether it needs attention. The remaining tests cover building a sync from a
 * google link and the coding of the address book review status.
 */
#include "Models/Common/RecordHash.h"
#include "Models/Contacts/AddressBookReviewStatus.h"
#include "Models/Contacts/ContactSync.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ContactSyncCoding, StatusFieldsAreLenientAndTheKeyNamesTheProvider)
{
    using S = ContactSyncState;
    // Bad fields fall back one by one: the unrecognised provider to google, the state to
    // `unknown`, the time and the numeric account id to nullopt. The error stays present with code
    // `unknown` and an empty message.
    const auto alone = decode<ContactSyncStatus>(R"({"provider":"other","state":"paused","syncedAt":"nope",
        "error":{"code":"quota"},"accountId":7,"accountLabel":"lavoro"})");
    EXPECT_EQ(alone.provider, ContactSyncProvider::google);
    EXPECT_EQ(alone.state, S::unknown);
    EXPECT_EQ(alone.syncedAt, std::nullopt);
    EXPECT_EQ(alone.error, (ContactSyncError{ContactSyncErrorCode::unknown, QString(), std::nullopt}));
    EXPECT_EQ(alone.accountId, std::nullopt);
    EXPECT_EQ(alone.accountLabel, QStringLiteral("lavoro"));
    EXPECT_EQ(decode<ContactSyncStatus>("{}").state, S::unknown);
    EXPECT_EQ(decode<ContactSyncError>("{}"), decode<ContactSyncError>(R"({"code":"quota"})"));
    // Leniency belongs to the fields of a status. A status that is not an object fails, and so
    // does a provider decoded by itself, although the same text "other" was tolerated above.
    decodeFailure<ContactSyncStatus>("[1]");
    decodeFailure<ContactSyncProvider>(R"("other")");
    decodeFailure<ContactSyncState>("3");

    // The inner provider says google, but the key `microsoft` wins. Without this, a status could
    // claim a provider other than the slot it is in.
    const auto sync = decode<ContactSync>(R"({"microsoft":{"provider":"google","state":"in_sync"}})");
    EXPECT_EQ(sync.google, std::nullopt);
    ASSERT_TRUE(sync.microsoft);
    EXPECT_EQ(sync.microsoft->provider, ContactSyncProvider::microsoft);
    EXPECT_EQ(sync.microsoft->state, S::inSync);
    const auto keyed = decode<ContactSync>(R"({"google":{"provider":"other","state":"conflict"}})");
    ASSERT_TRUE(keyed.google);
    EXPECT_EQ(keyed.google->provider, ContactSyncProvider::google);
    // A side that is not an object is read as absent, without failing the other side or the whole.
    EXPECT_EQ(decode<ContactSync>(R"({"google":5,"microsoft":[]})"), ContactSync{});

    ContactSyncStatus bare;
    bare.provider = ContactSyncProvider::microsoft;
    bare.state = S::off;
    EXPECT_EQ(encodeJson(bare), R"({"provider":"microsoft","state":"off"})");
    // The first status names no provider and relies on the google default, which matches its slot;
    // otherwise the round trip below would change it.
    const ContactSync both{decode<ContactSyncStatus>(
                               R"({"state":"error","syncedAt":1764500000000,"error":{"code":"scope_missing",
                               "message":"manca il permesso","at":1764500000000},"accountId":"a1"})"),
                           bare};
    EXPECT_EQ(decode<ContactSync>(encodeJson(both)), both);
    // Dropping one side must change the hash, so both sides take part in it.
    EXPECT_NE(qHash(both), qHash(ContactSync{both.google, std::nullopt}));
}

TEST(ContactSyncRulesTest, AttentionAndReconnectFollowStateAndErrorCode)
{
    using S = ContactSyncState;
    using E = ContactSyncErrorCode;
    struct Row {
        S state;
        std::optional<E> error;
        bool reconnect, attention;
    };
    // Reconnect depends on state and error code, attention on the state alone. An `inSync` status
    // with a `needsReconnect` error therefore needs a reconnect but no attention, and
    // `pendingLocal` with `rateLimited` is the reverse.
    const Row rows[] = {
        {S::error, E::scopeMissing, true, true},        {S::inSync, E::needsReconnect, true, false},
        {S::needsReconnect, std::nullopt, true, true},  {S::conflict, std::nullopt, false, true},
        {S::pendingLocal, E::rateLimited, false, true}, {S::remoteDeleted, E::remoteDeleted, false, true},
        {S::error, E::accountMismatch, false, true},    {S::inSync, E::preconditionFailed, false, false},
        {S::unknown, E::unknown, false, false},         {S::notConnected, std::nullopt, false, false},
        {S::syncing, std::nullopt, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(wireText(r.state).data());
        ContactSyncStatus status;
        status.state = r.state;
        if (r.error)
            status.error = ContactSyncError{*r.error, QString(), std::nullopt};
        EXPECT_EQ(status.requiresReconnect(), r.reconnect);
        EXPECT_EQ(ContactSyncRules::needsAttention(status.state), r.attention);
        // The second side is a copy moved to `inSync`, which needs no attention, so the expected
        // count of 1 or 0 comes from the row's own state.
        const ContactSync sync{status, status.withState(S::inSync)};
        EXPECT_EQ(sync.statuses().size(), 2);
        EXPECT_EQ(sync.attentionStatuses().size(), r.attention ? 1 : 0);
        EXPECT_EQ(sync.microsoft->error, status.error) << "withState keeps every other field";
    }
}

TEST(ContactSyncRulesTest, GoogleLinkGivesInSyncOnlyWithAResourceName)
{
    const Date at = Date::fromMilliseconds(1764500000000);
    const auto linked = ContactSync::fromGoogleLink(QStringLiteral("people/c1"), at);
    ASSERT_TRUE(linked.google);
    EXPECT_EQ(linked.google->state, ContactSyncState::inSync);
    EXPECT_EQ(linked.google->syncedAt, at);
    EXPECT_EQ(linked.microsoft, std::nullopt);
    // An empty name and a missing one are treated alike: google is still set, as `unlinked`, and
    // the time passed in is discarded.
    for (const auto& name : {std::optional<QString>(QString()), std::optional<QString>()}) {
        const auto unlinked = ContactSync::fromGoogleLink(name, at);
        EXPECT_EQ(unlinked.google->state, ContactSyncState::unlinked);
        EXPECT_EQ(unlinked.google->syncedAt, std::nullopt);
        EXPECT_EQ(unlinked.google->provider, ContactSyncProvider::google);
    }
}

TEST(AddressBookReviewStatusCoding, UnknownTextsReadAsUnknownAndNumbersFail)
{
    // Matching is case sensitive, so "Kept" reads as `unknown` instead of `kept`.
    EXPECT_EQ(decode<AddressBookReviewStatus>(R"("kept")"), AddressBookReviewStatus::kept);
    EXPECT_EQ(decode<AddressBookReviewStatus>(R"("Kept")"), AddressBookReviewStatus::unknown);
    decodeFailure<AddressBookReviewStatus>("1");
    EXPECT_EQ(encodeJson(AddressBookReviewStatus::personal), R"("personal")");
}
