/*
 * Tests how KeychainTokenStore keeps one token set readable even when a write is refused. A save
 * normally writes the main item; if access to it is denied, the new set goes to a staging item,
 * the main item is removed and written again, and the staging item is deleted. Loading tries the
 * main item first and then the staging one. The fake keychain fails chosen operations on request,
 * and a LogCapture shows what the store reported, since failed saves do not throw.
 */
#include "DesktopAuth/KeychainTokenStore.h"
#include "Platform/Testing/FakeKeychain.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::auth;
using talvo::platform::KeychainStatus;
using talvo::platform::testing::FakeKeychain;
using talvo::testing::runToCompletion;
using Op = FakeKeychain::Operation;

namespace {

const QString service = QStringLiteral("it.ostrelsrl.quenta.notes");
// The store is given the service but not the account names, so these two must match the ones it
// uses itself.
const QString mainAccount = QStringLiteral("kinde-tokens");
const QString stagingAccount = QStringLiteral("kinde-tokens.staging");

// The date is fixed so that two sets made from the same text compare equal. Its half second has an
// exact binary form and shows that fractions survive the JSON round trip.
TokenSet tokens(const char* access)
{
    return TokenSet{QString::fromLatin1(access), QStringLiteral("rt"), std::nullopt,
                    Date::fromSecondsSince2001(700'000'000.5)};
}

// Reads one account directly, without the store's fallback, so a test can tell which item holds
// the set.
std::optional<TokenSet> stored(const FakeKeychain& keychain, const QString& account)
{
    const auto bytes = keychain.item(service, account);
    if (!bytes)
        return std::nullopt;
    return decodeJson<TokenSet>(*bytes);
}

class TokenStoreTest : public ::testing::Test {
protected:
    FakeKeychain keychain;
    KeychainTokenStore store{keychain, service};
    LogCapture log;

    QStringList keychainLines() const
    {
        QStringList lines;
        for (const auto& entry : log.entries(u"keychain"))
            lines.append(entry.message);
        return lines;
    }
};

TEST_F(TokenStoreTest, JsonFormKeepsSecondsSince2001AndLeavesOutAbsentTokens)
{
    runToCompletion(
        store.save(TokenSet{QStringLiteral("a"), std::nullopt, std::nullopt, Date::fromSecondsSince2001(12.25)}));
    // Compared byte for byte: a renamed key, or a null written for an absent token, fails here.
    EXPECT_EQ(*keychain.item(service, mainAccount), QByteArray(R"({"accessToken":"a","expiresAt":12.25})"));
}

TEST_F(TokenStoreTest, SaveThenLoadAndRemove)
{
    EXPECT_EQ(runToCompletion(store.load()), std::nullopt);
    runToCompletion(store.save(tokens("a1")));
    EXPECT_EQ(runToCompletion(store.load()), tokens("a1"));
    runToCompletion(store.remove());
    EXPECT_EQ(runToCompletion(store.load()), std::nullopt);
    // Looks at the whole keychain, so a leftover staging item would be noticed too.
    EXPECT_TRUE(keychain.items.isEmpty());
    // Nothing was there to remove the second time: no complaint.
    runToCompletion(store.remove());
    EXPECT_TRUE(keychainLines().isEmpty()) << keychainLines().join(u'\n').toStdString();
}

TEST_F(TokenStoreTest, LoadFallsBackToTheStagingItem)
{
    // The state left by a replacement that stopped after removing the main item.
    keychain.items.insert({service, stagingAccount}, encodeJson(tokens("staged")));
    EXPECT_EQ(runToCompletion(store.load()), tokens("staged"));

    // An unreadable main item is logged and then treated like a missing one.
    keychain.items.insert({service, mainAccount}, QByteArray("not tokens"));
    EXPECT_EQ(runToCompletion(store.load()), tokens("staged"));
    EXPECT_TRUE(keychainLines().contains(QStringLiteral("Token in portachiavi non decodificabili")));

    // Once the main item can be read it wins, even though the staging item is still there.
    keychain.items.insert({service, mainAccount}, encodeJson(tokens("main")));
    EXPECT_EQ(runToCompletion(store.load()), tokens("main"));
}

TEST_F(TokenStoreTest, AnItemThatCannotBeWrittenIsReplacedThroughStaging)
{
    keychain.items.insert({service, mainAccount}, encodeJson(tokens("old")));
    // Refuses one write. The save's first attempt uses it up, so the second write, after the old
    // item is removed, goes through.
    keychain.failNext(Op::write, mainAccount, KeychainStatus::accessDenied);
    runToCompletion(store.save(tokens("new")));
    EXPECT_EQ(stored(keychain, mainAccount), tokens("new"));
    EXPECT_EQ(keychain.item(service, stagingAccount), std::nullopt);
}

// A failure at each step of the replacement leaves a readable token set behind.
TEST_F(TokenStoreTest, ReplacementSurvivesAFailureBetweenItsSteps)
{
    struct Case {
        const char* name;
        Op operation;
        QString account;
        // How many matching operations in a row fail.
        int times;
        const char* expectedLoad;
        const char* logLine;
    };
    // In the first two rows the main item was not yet removed, so the old set loads. In the third
    // it is already gone, and the new set is found in the staging item.
    const Case cases[] = {
        {"staging write fails", Op::write, stagingAccount, 1, "old", "scrittura di appoggio fallita"},
        {"old item cannot be removed", Op::remove, mainAccount, 1, "old", "rimozione dell'item non accessibile"},
        // The first write of the main item is the refused update, the second the move.
        {"main item cannot be written again", Op::write, mainAccount, 2, "new", "restano solo nell'item di appoggio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members of the same names, so items, pending failures and log
        // lines do not carry over between cases.
        FakeKeychain keychain;
        KeychainTokenStore store(keychain, service);
        LogCapture log;
        keychain.items.insert({service, mainAccount}, encodeJson(tokens("old")));
        if (c.operation == Op::write && c.account == mainAccount) {
            // The refused update and the failed move are the same operation on the same account,
            // so one call with a count of 2 covers both. The other cases need the refusal and then
            // a failure elsewhere.
            keychain.failNext(Op::write, mainAccount, KeychainStatus::accessDenied, c.times);
        } else {
            keychain.failNext(Op::write, mainAccount, KeychainStatus::accessDenied);
            keychain.failNext(c.operation, c.account, KeychainStatus::failed, c.times);
        }
        runToCompletion(store.save(tokens("new")));
        EXPECT_EQ(runToCompletion(store.load()), tokens(c.expectedLoad));
        bool logged = false;
        for (const auto& entry : log.entries(u"keychain"))
            logged = logged || entry.message.contains(QString::fromUtf8(c.logLine));
        EXPECT_TRUE(logged);
        if (c.operation == Op::remove) {
            // With the old item still in place, the staged copy is deleted as well, so the save
            // leaves no trace of the new set.
            EXPECT_EQ(keychain.item(service, stagingAccount), std::nullopt);
        }
    }
}

// The detour through staging is for denied access. With the service unavailable, the store reports
// the failure once and leaves the old item as it was.
TEST_F(TokenStoreTest, OtherWriteFailuresAreLoggedAndLeaveTheItem)
{
    keychain.items.insert({service, mainAccount}, encodeJson(tokens("old")));
    keychain.failNext(Op::write, mainAccount, KeychainStatus::serviceUnavailable);
    runToCompletion(store.save(tokens("new")));
    EXPECT_EQ(stored(keychain, mainAccount), tokens("old"));
    // Stops the test if the list is empty, since first() below needs an element.
    ASSERT_EQ(keychainLines().size(), 1);
    EXPECT_TRUE(keychainLines().first().startsWith(QStringLiteral("Salvataggio token fallito: 99 ")));
}

TEST_F(TokenStoreTest, OperationsRunInTheOrderTheyWereCalled)
{
    // Started together: the removal must not overtake the save begun before it.
    auto save = store.save(tokens("a"));
    // Begun while the save is not yet awaited. If it ran first, it would find nothing to remove
    // and the save would then leave tokens behind after a sign-out.
    auto removal = store.remove();
    runToCompletion(std::move(save));
    runToCompletion(std::move(removal));
    EXPECT_TRUE(keychain.items.isEmpty());
}

} // namespace
