// The note template store over the real HTTP client against the fake CRM
// service, with its cache in a private data folder.

#include "Talvo_Desk/Crm/NoteTemplateStore.h"

#include "DealSheetFixture.h"

#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/TempFolder.h"

namespace talvo::desk::testing {
namespace {

using talvo::testing::FakeReply;
using talvo::testing::runToCompletion;

// Both the scripted route and the request count use this one path, so a test cannot serve one
// address and count another.
const QString templatesPath = QStringLiteral("/api/transcripts/templates");

// Each test gets its own fake network and folder from this fixture. A store is built only when a
// test calls makeStore(), which leaves time to put a cache file in place or script a reply first.
class NoteTemplateStoreTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the Italian texts. Loading them before each test
        // matters because one test below switches the interface to English.
        TempFolderTest::SetUp();
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    }

    DealSheetNetwork net;

    // Every call builds a new store over the same folder, so a second call within a test stands
    // for the next start of the program, reading whatever the earlier store left on disk.
    std::unique_ptr<NoteTemplateStore> makeStore() { return std::make_unique<NoteTemplateStore>(*net.api, folder()); }
    void serve(FakeReply reply) { net.crm.route("GET", templatesPath).reply(std::move(reply)); }
    // Counts by path alone over all requests the fake service has recorded so far in the test, so
    // the figure is cumulative.
    qsizetype templateRequests() const
    {
        qsizetype count = 0;
        for (const auto& request : net.crm.requests())
            count += request.path == templatesPath ? 1 : 0;
        return count;
    }
    // Keeps list order and repeated keys, so comparing the result checks the order and any
    // duplicates too.
    static QStringList keys(const NoteTemplateStore& store)
    {
        QStringList read;
        for (const NoteTemplateOption& option : store.templates())
            read << option.key;
        return read;
    }
};

TEST_F(NoteTemplateStoreTest, StartsFromTheBuiltInsWithoutAUsableCache)
{
    const QStringList builtInKeys{"discovery",     "demo",       "negotiation",    "delivery-review",
                                  "internal-sync", "one-on-one", "user-interview", "networking-event"};
    // Missing, an empty list, not JSON, not a list of templates: all as no cache.
    const QList<std::optional<QByteArray>> caches{std::nullopt, QByteArray("[]"), QByteArray("{no"),
                                                  QByteArray(R"([{"name":"senza chiave"}])")};
    for (const auto& cache : caches) {
        SCOPED_TRACE(cache.value_or("(none)").toStdString());
        // Clears the file left by the previous round; otherwise a case without a cache would read
        // its predecessor's. In the first round there is nothing to remove, and the result is
        // ignored.
        QFile::remove(path(QLatin1String(NoteTemplateStore::cacheFileName)));
        if (cache)
            writeFile(QLatin1String(NoteTemplateStore::cacheFileName), *cache);
        // No refresh runs here, so everything checked below comes from construction alone. An
        // unusable cache is not reported through lastError().
        const auto store = makeStore();
        EXPECT_EQ(keys(*store), builtInKeys);
        EXPECT_TRUE(store->isBundledList());
        EXPECT_FALSE(store->isLoading());
        EXPECT_FALSE(store->lastError());
    }
    // Positions count from zero in the key list above: 5 is "one-on-one" and 7, used further down,
    // is "networking-event".
    const NoteTemplateOption oneOnOne = NoteTemplateStore::builtInTemplates().at(5);
    EXPECT_EQ(oneOnOne.name, qtTrId("mac.template.oneOnOne.name"));
    // qtTrId returns the id itself when no text is found, so the comparison above would also hold
    // with the text missing on both sides. This line rules that out.
    EXPECT_NE(oneOnOne.name, QStringLiteral("mac.template.oneOnOne.name")) << "text missing from the table";
    EXPECT_EQ(oneOnOne.appliesTo, QStringLiteral("internal"));
    EXPECT_EQ(oneOnOne.suggestedVisibility, QStringLiteral("restricted"));
    EXPECT_TRUE(oneOnOne.sectionTitles.isEmpty());
    EXPECT_FALSE(oneOnOne.updatedAt);
    EXPECT_EQ(NoteTemplateStore::builtInTemplates().at(7).appliesTo, QStringLiteral("any"));
}

TEST_F(NoteTemplateStoreTest, ACachedListIsOfferedAsItWasWithItsDefaults)
{
    // The two literals join into one JSON array. The first entry omits name, appliesTo and
    // suggestedVisibility to bring out their defaults, and carries an unknown field that must not
    // make the cache unusable.
    writeFile(QLatin1String(NoteTemplateStore::cacheFileName),
              R"([{"key":"bant","description":"Budget","updatedAt":"2025-03-01","extra":1},)"
              R"({"key":"b","name":"B","appliesTo":"partner","sectionTitles":["Rischi"]}])");
    const auto store = makeStore();
    EXPECT_FALSE(store->isBundledList());
    // Stops the test on a wrong list, since the at() calls below need two entries.
    ASSERT_EQ(keys(*store), (QStringList{"bant", "b"}));
    const NoteTemplateOption first = store->templates().at(0);
    // Without a name the key is shown instead, here "bant".
    EXPECT_EQ(first.name, QStringLiteral("bant"));
    EXPECT_EQ(first.appliesTo, QStringLiteral("any"));
    EXPECT_EQ(first.suggestedVisibility, QStringLiteral("workspace"));
    EXPECT_EQ(first.updatedAt, QStringLiteral("2025-03-01"));
    EXPECT_EQ(store->templates().at(1).appliesTo, QStringLiteral("partner"));
    EXPECT_EQ(store->templates().at(1).sectionTitles, QStringList{QStringLiteral("Rischi")});
}

TEST_F(NoteTemplateStoreTest, ARefreshReplacesTheListAndWritesTheCache)
{
    const auto store = makeStore();
    // Attached after construction, so it counts only what the refresh causes: one change of the
    // flag from true to false.
    DealSheetSignalCount bundled(store.get(), &NoteTemplateStore::isBundledListChanged);
    serve(FakeReply::json(200,
                          R"({"templates":[{"key":"bant","name":"BANT","description":"Budget"},)"
                          R"({"key":"bant","name":"Doppio"}]})"));
    runToCompletion(store->refresh());
    // Equal keys from the service are both kept, in the order received; nothing is merged.
    EXPECT_EQ(keys(*store), (QStringList{"bant", "bant"}));
    EXPECT_FALSE(store->isBundledList());
    EXPECT_EQ(bundled.count(), 1);
    EXPECT_FALSE(store->isLoading());
    // The cache is the bare list, read back as the same list at the next start.
    const QByteArray cache = readFile(QLatin1String(NoteTemplateStore::cacheFileName));
    EXPECT_TRUE(cache.startsWith('[')) << cache.toStdString();
    // The answer gave no updatedAt, and an absent value is left out of the file altogether, not
    // written as null.
    EXPECT_FALSE(cache.contains("updatedAt"));
    EXPECT_EQ(makeStore()->templates(), store->templates());

    // The lookup by key: the first of two equal keys; exact case; none for none.
    ASSERT_TRUE(store->templateForKey(QStringLiteral("bant")));
    EXPECT_EQ(store->templateForKey(QStringLiteral("bant"))->name, QStringLiteral("BANT"));
    EXPECT_FALSE(store->templateForKey(QStringLiteral("BANT")));
    // "demo" is a built-in key, so this shows that the lookup does not fall back to the built-ins
    // once a fetched list has replaced them.
    EXPECT_FALSE(store->templateForKey(QStringLiteral("demo")));
    EXPECT_FALSE(store->templateForKey(std::optional<QString>()));
}

TEST_F(NoteTemplateStoreTest, AnEmptyAnswerEmptiesTheListUntilTheNextStart)
{
    const auto store = makeStore();
    serve(FakeReply::json(200, R"({"templates":[]})"));
    runToCompletion(store->refresh());
    EXPECT_TRUE(store->templates().isEmpty());
    // An empty answer is still an answer from the service, so the list no longer counts as the
    // bundled one.
    EXPECT_FALSE(store->isBundledList());
    EXPECT_EQ(readFile(QLatin1String(NoteTemplateStore::cacheFileName)), QByteArray("[]"));
    // The file now holds "[]", which a starting store treats as no cache, so the built-ins come
    // back.
    EXPECT_TRUE(makeStore()->isBundledList());
}

TEST_F(NoteTemplateStoreTest, TheSameListNotifiesNothingButIsWrittenAgain)
{
    const QByteArray answer = R"({"templates":[{"key":"bant","name":"BANT"}]})";
    // One reply for each of the two refreshes below, with identical content.
    serve(FakeReply::json(200, answer));
    serve(FakeReply::json(200, answer));
    const auto store = makeStore();
    runToCompletion(store->refresh());
    // The first refresh wrote this file. Removing it means that its presence at the end can only
    // come from the second refresh.
    QFile::remove(path(QLatin1String(NoteTemplateStore::cacheFileName)));
    // Counting starts after the first refresh, whose own change of the list must not be included.
    DealSheetSignalCount changed(store.get(), &NoteTemplateList::templatesChanged);
    runToCompletion(store->refresh());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(QFile::exists(path(QLatin1String(NoteTemplateStore::cacheFileName))));
}

TEST_F(NoteTemplateStoreTest, AFailedRefreshKeepsTheListAndTheCache)
{
    // "bant" is not a built-in key, so a store that fell back to the built-ins on failure would be
    // noticed.
    writeFile(QLatin1String(NoteTemplateStore::cacheFileName), R"([{"key":"bant"}])");
    struct Case {
        const char* name;
        FakeReply reply;
        int membershipCalls;
    };
    // The first two answers have status 200 but one bad element or field, and the whole answer is
    // refused: the valid "a" is not taken over. The two 403 cases differ only in their code, and
    // only NO_MEMBERSHIP triggers the callback.
    const QList<Case> cases{
        {"an element without key", FakeReply::json(200, R"({"templates":[{"key":"a"},{"name":"b"}]})"), 0},
        {"a wrong-typed field", FakeReply::json(200, R"({"templates":[{"key":"a","sectionTitles":"x"}]})"), 0},
        {"no membership", FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"), 1},
        {"another refusal", FakeReply::json(403, R"({"data":{"code":"WORKSPACE_UNAVAILABLE"}})"), 0},
        {"server error", FakeReply::json(500, R"({"statusMessage":"boom"})"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case starts again from the cached list and without an error from
        // the case before.
        const auto store = makeStore();
        int membership = 0;
        store->onNoMembership = [&membership] { ++membership; };
        serve(c.reply);
        LogCapture log;
        runToCompletion(store->refresh());
        EXPECT_EQ(keys(*store), QStringList{QStringLiteral("bant")});
        ASSERT_TRUE(store->lastError());
        EXPECT_FALSE(store->lastError()->isEmpty());
        EXPECT_FALSE(store->isLoading());
        EXPECT_EQ(membership, c.membershipCalls);
        EXPECT_TRUE(log.contains(u"NoteTemplates", QtCriticalMsg, u"Elenco template non aggiornato: "))
            << log.dump().toStdString();
        EXPECT_EQ(readFile(QLatin1String(NoteTemplateStore::cacheFileName)), QByteArray(R"([{"key":"bant"}])"));
    }
}

// A refresh whose session is over says so as the user reads it, never as a
// text key, and the log says it in Italian.
TEST_F(NoteTemplateStoreTest, ARefreshWithoutATokenSaysWhyInTheInterfaceLanguage)
{
    // Set once for both languages; each refresh then fails for want of a token.
    net.tokens.failure = auth::AuthError::tokenRejected(QStringLiteral("invalid_grant"));
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        SCOPED_TRACE(language == QLocale::Italian ? "Italian" : "English");
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        const auto store = makeStore();
        LogCapture log;
        runToCompletion(store->refresh());
        // The error follows the interface language of the round, while the log line checked next
        // is Italian in both.
        EXPECT_EQ(store->lastError(), textIn(language, "auth.error.tokenRejected"));
        EXPECT_TRUE(log.contains(u"NoteTemplates", QtCriticalMsg,
                                 QStringLiteral("Elenco template non aggiornato: ")
                                     + textIn(QLocale::Italian, "auth.error.tokenRejected")))
            << log.dump().toStdString();
        // The failure comes before anything is sent, so the count stays at zero through both
        // rounds.
        EXPECT_EQ(templateRequests(), 0);
    }
}

TEST_F(NoteTemplateStoreTest, ASuccessClearsTheLastError)
{
    const auto store = makeStore();
    // The replies are used in order: the first refresh gets the 500, the second the list.
    net.crm.route("GET", templatesPath)
        .reply(FakeReply::json(500, "{}"))
        .reply(FakeReply::json(200, R"({"templates":[{"key":"a"}]})"));
    runToCompletion(store->refresh());
    ASSERT_TRUE(store->lastError());
    // With no cache on disk, a failed refresh leaves the built-ins on offer.
    EXPECT_TRUE(store->isBundledList());
    runToCompletion(store->refresh());
    EXPECT_FALSE(store->lastError());
    EXPECT_EQ(keys(*store), QStringList{QStringLiteral("a")});
}

TEST_F(NoteTemplateStoreTest, TwoRefreshesAtOnceMakeOneRequest)
{
    FakeReply slow = FakeReply::json(200, R"({"templates":[{"key":"a"}]})");
    // The delay keeps the first request open long enough for the second refresh to start and
    // finish meanwhile.
    slow.delay = std::chrono::milliseconds(200);
    serve(slow);
    const auto store = makeStore();
    // Starts the refresh without waiting for its end; the loading flag is already set when launch
    // returns.
    auto first = talvo::testing::launch(store->refresh());
    EXPECT_TRUE(store->isLoading());
    runToCompletion(store->refresh());
    // The second call returns while the first is still running, so its completion does not mean
    // that the list is up to date. The text is printed only if this check fails.
    EXPECT_TRUE(store->isLoading()) << "the second refresh waited for the first";
    // Waits for the first refresh to end before the final state and the single request are
    // checked.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return first.done(); }));
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(templateRequests(), 1);
    EXPECT_EQ(keys(*store), QStringList{QStringLiteral("a")});
}

} // namespace
} // namespace talvo::desk::testing
