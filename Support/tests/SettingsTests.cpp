/*
 * Runs SettingsStore against real files and checks what survives a round trip, what a damaged file
 * turns into and when a change is signalled. Many tests write through one store and then open a
 * second on the same path, so that the second can answer only from the file. Problems in loading
 * or saving are not reported through return values here, so those tests watch the log through
 * LogCapture, set up before the step expected to warn. A damaged file is kept under another name
 * at the first write, and the tests compare its bytes with the original. The remaining tests cover
 * replacing the standard store, concurrent readers and the rule that reads any value as a Bool.
 */
#include "Support/Settings.h"

#include "Support/Log.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace talvo {
namespace {

using Type = SettingValue::Type;

class SettingsStoreTest : public testing::TempFolderTest {
protected:
    // Two folder levels are missing at the start of a test, so a store that saves here has to
    // create them first.
    QString settingsPath() const { return path(QStringLiteral("config/app/settings.json")); }
    QByteArray settingsBytes() const { return readFile(QStringLiteral("config/app/settings.json")); }

    QStringList setAsideFiles() const
    {
        // The filter takes folders as well as files, because one test puts a folder where the
        // settings file belongs and expects that to be set aside too.
        return QDir(path(QStringLiteral("config/app")))
            .entryList({QStringLiteral("settings.corrupt-*.json")}, QDir::AllEntries | QDir::Hidden);
    }

    // Records the keys of every changed() signal.
    QStringList* recordChanges(SettingsStore& store)
    {
        // The raw pointer is shared by the caller and the lambda, while the fixture keeps
        // ownership. Stores are locals of the test body and go before the fixture does, so a late
        // signal still finds its list. The connection has no receiver object, so the lambda runs
        // directly in the thread that emits.
        auto* keys = new QStringList;
        recorded_.emplace_back(keys);
        QObject::connect(&store, &SettingsStore::changed, [keys](const QString& key) { keys->append(key); });
        return keys;
    }

private:
    // Lists are held by pointer so that their addresses stay put when the vector grows.
    std::vector<std::unique_ptr<QStringList>> recorded_;
};

// The expected type is written out for each row, so a value that comes back equal in amount but of
// another type is still caught.
struct TypedCase {
    const char* key;
    SettingValue value;
    Type type;
};

std::vector<TypedCase> everyKindOfValue()
{
    // A dictionary within a dictionary, with a list inside the inner one, checks that types are
    // kept at each depth and not just at the top level.
    SettingValue::Dictionary inner;
    inner.insert(QStringLiteral("soglia"), 0.25);
    inner.insert(QStringLiteral("etichette"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    SettingValue::Dictionary outer;
    outer.insert(QStringLiteral("interno"), inner);
    outer.insert(QStringLiteral("attivo"), true);
    outer.insert(QStringLiteral("quando"), Date::fromSecondsSince1970(1714557600.5));

    // The rows aim at spots where JSON alone would lose something. The largest 64-bit integer
    // would be rounded if it passed through a double, 1.0 could come back as an integer, and bytes
    // and dates have no JSON type of their own. The blob is built with an explicit length of 8,
    // since it begins with a zero byte that would otherwise end it at once.
    return {
        {"autoDeliverAfterMeeting", true, Type::boolean},
        {"globalHotKeysEnabled", false, Type::boolean},
        {"copilotFrequency", 3, Type::integer},
        {"zero", 0, Type::integer},
        {"largest", std::numeric_limits<qint64>::max(), Type::integer},
        {"smallest", std::numeric_limits<qint64>::min(), Type::integer},
        {"wholeDouble", 1.0, Type::real},
        {"tenth", 0.1, Type::real},
        {"huge", -2.5e300, Type::real},
        {"meetingLanguage", "it-IT", Type::string},
        {"emptyText", QString(), Type::string},
        {"awkwardText", QStringLiteral("«virgolette» \"doppie\"\n\\ e \u00e8 \U0001F600"), Type::string},
        {"blob", QByteArray("\0\xff\x01 dati", 8), Type::data},
        {"emptyBlob", QByteArray(), Type::data},
        {"lastCheck", Date::fromSecondsSince1970(1714557600.123), Type::date},
        {"longAgo", Date::fromSecondsSince1970(-86400.0), Type::date},
        {"recentLanguages", QStringList{QStringLiteral("it-IT"), QStringLiteral("en-US")}, Type::array},
        {"mixed", SettingValue::Array{1, "due", 3.0, false, QByteArray("4"), SettingValue::Array{}}, Type::array},
        {"emptyDictionary", SettingValue::Dictionary{}, Type::dictionary},
        {"nested", outer, Type::dictionary},
    };
}

TEST_F(SettingsStoreTest, ValuesKeepTheirTypesThroughTheFile)
{
    const auto cases = everyKindOfValue();
    {
        // The writing store is destroyed before the file is examined, so nothing below can be
        // answered from its memory.
        SettingsStore store(settingsPath());
        for (const auto& c : cases)
            store.set(QString::fromLatin1(c.key), c.value);
    }
    const QByteArray written = settingsBytes();
    boost::system::error_code error;
    // The error_code form reports bad JSON instead of throwing. An independent parser must accept
    // the whole file, which the store reading back its own output would not prove.
    boost::json::parse(std::string_view(written.constData(), written.size()), error);
    ASSERT_FALSE(error) << written.constData();

    SettingsStore reread(settingsPath());
    // Equal counts rule out extra keys; the loop then accounts for each expected one.
    EXPECT_EQ(reread.keys().size(), static_cast<qsizetype>(cases.size()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto value = reread.value(QString::fromLatin1(c.key));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type(), c.type);
        EXPECT_TRUE(*value == c.value);
    }
    // Compared exactly: the fraction of a second must pass through the file without rounding.
    EXPECT_EQ(reread.dateValue(QStringLiteral("lastCheck"))->secondsSince1970, 1714557600.123);
    EXPECT_EQ(reread.dataValue(QStringLiteral("blob"))->size(), 8);
    EXPECT_EQ(reread.dictionaryValue(QStringLiteral("nested"))
                  ->value(QStringLiteral("interno"), SettingValue(false))
                  .asDictionary()
                  ->value(QStringLiteral("etichette"), SettingValue(false))
                  .asStringArray(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeReadsAsMissing)
{
    // The getters convert nothing, even where the content looks suitable: 1 is no Bool or double,
    // 1.0 is no integer, the text "true" is no Bool, and bytes that spell a language code are no
    // text. Each mismatch reads as missing.
    SettingsStore store(settingsPath());
    store.set(QStringLiteral("flag"), true);
    store.set(QStringLiteral("count"), 1);
    store.set(QStringLiteral("ratio"), 1.0);
    store.set(QStringLiteral("word"), "true");
    store.set(QStringLiteral("bytes"), QByteArray("it-IT"));
    store.set(QStringLiteral("moment"), Date::fromSecondsSince1970(10));
    store.set(QStringLiteral("mixed"), SettingValue::Array{"a", 1});
    store.set(QStringLiteral("map"), SettingValue::Dictionary{{QStringLiteral("a"), "b"}});

    EXPECT_EQ(store.boolValue(QStringLiteral("flag")), true);
    EXPECT_FALSE(store.integerValue(QStringLiteral("flag")));
    EXPECT_FALSE(store.stringValue(QStringLiteral("flag")));

    EXPECT_EQ(store.integerValue(QStringLiteral("count")), 1);
    EXPECT_FALSE(store.boolValue(QStringLiteral("count")));
    EXPECT_FALSE(store.doubleValue(QStringLiteral("count")));

    EXPECT_EQ(store.doubleValue(QStringLiteral("ratio")), 1.0);
    EXPECT_FALSE(store.integerValue(QStringLiteral("ratio")));
    EXPECT_FALSE(store.dateValue(QStringLiteral("ratio")));

    EXPECT_FALSE(store.boolValue(QStringLiteral("word")));
    EXPECT_FALSE(store.dataValue(QStringLiteral("word")));
    EXPECT_FALSE(store.stringValue(QStringLiteral("bytes")));
    EXPECT_FALSE(store.doubleValue(QStringLiteral("moment")));

    // A single number among the texts makes the whole list unreadable as texts, rather than
    // yielding a shortened one. The general array getter still returns both elements.
    EXPECT_FALSE(store.stringArrayValue(QStringLiteral("mixed")));
    EXPECT_EQ(store.arrayValue(QStringLiteral("mixed"))->size(), 2);
    EXPECT_FALSE(store.arrayValue(QStringLiteral("map")));
    EXPECT_FALSE(store.stringArrayValue(QStringLiteral("map")));
    EXPECT_FALSE(store.dictionaryValue(QStringLiteral("mixed")));

    EXPECT_FALSE(store.boolValue(QStringLiteral("absent")));
    EXPECT_FALSE(store.contains(QStringLiteral("absent")));
}

TEST_F(SettingsStoreTest, EntriesWhoseTypeDoesNotMatchTheirContentAreMissing)
{
    // Of the eleven entries, "good" and "integerAsDouble" can be read and the other nine cannot.
    // An array with one bad element is dropped as a whole, and an entry without its type wrapper
    // is not guessed from its JSON value.
    writeFile(QStringLiteral("config/app/settings.json"), R"({"format":1,"values":{
        "good":{"type":"bool","value":true},
        "numberAsBool":{"type":"bool","value":1},
        "textAsInteger":{"type":"integer","value":"12"},
        "fractionAsInteger":{"type":"integer","value":1.5},
        "integerAsDouble":{"type":"double","value":2},
        "badBase64":{"type":"data","value":"@@@"},
        "textDate":{"type":"date","value":"2024-05-01T10:00:00Z"},
        "badElement":{"type":"array","value":[{"type":"string","value":"a"},{"type":"string","value":3}]},
        "untyped":{"value":true},
        "unknownType":{"type":"url","value":"https://example.com"},
        "plain":true}})");
    // Declared before the store so that a warning given while the file is loaded is captured.
    LogCapture capture;
    SettingsStore store(settingsPath());

    EXPECT_EQ(store.boolValue(QStringLiteral("good")), true);
    // A whole number in the file is still a double when the entry says so.
    EXPECT_EQ(store.doubleValue(QStringLiteral("integerAsDouble")), 2.0);
    EXPECT_EQ(store.keys(), (QStringList{QStringLiteral("good"), QStringLiteral("integerAsDouble")}));
    // The warning carries the number of dropped entries: eleven in the file less two kept makes
    // nine.
    EXPECT_TRUE(capture.contains(u"Settings", QtWarningMsg, u"9 valori illeggibili")) << capture.dump().toStdString();
}

TEST_F(SettingsStoreTest, ChangedIsSignalledOnlyForRealChanges)
{
    SettingsStore store(settingsPath());
    QStringList* changes = recordChanges(store);

    // The second call stores an equal value of the same type and must stay silent.
    store.set(QStringLiteral("copilotFrequency"), 2);
    store.set(QStringLiteral("copilotFrequency"), 2);
    EXPECT_EQ(*changes, QStringList{QStringLiteral("copilotFrequency")});

    changes->clear();
    store.set(QStringLiteral("copilotFrequency"), 2.0); // same number, another type
    store.set(QStringLiteral("copilotFrequency"), 3.0);
    store.set(QStringLiteral("languages"), QStringList{QStringLiteral("it")});
    // Equality goes by content: a list built from texts and an array holding the same text count
    // as the same value.
    store.set(QStringLiteral("languages"), SettingValue::Array{"it"}); // equal content, new instance
    // Removing a key that was not there is no change. The same holds for the second removal of
    // "copilotFrequency" below.
    store.remove(QStringLiteral("absent"));
    store.remove(QStringLiteral("copilotFrequency"));
    store.remove(QStringLiteral("copilotFrequency"));
    // Four signals remain from seven calls: the change from 2 to 2.0, the one to 3.0, the first
    // list, and the first removal. The repeated key shows that signals are not merged.
    EXPECT_EQ(*changes,
              (QStringList{QStringLiteral("copilotFrequency"), QStringLiteral("copilotFrequency"),
                           QStringLiteral("languages"), QStringLiteral("copilotFrequency")}));

    // The removal has to reach the file too, or the deleted key would return with the next store.
    SettingsStore reread(settingsPath());
    EXPECT_EQ(reread.keys(), QStringList{QStringLiteral("languages")});
}

TEST_F(SettingsStoreTest, FileAndFolderArePrivate)
{
    // The test creates no folder itself, so the modes checked below are those the store gives to
    // what it creates.
    SettingsStore store(settingsPath());
    store.set(QStringLiteral("meetingLanguage"), "it-IT");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath()).constData(), &info), 0);
    // The check is for equality, so a mode that shuts out the owner would fail as well as one that
    // lets others in.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("config/app"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SettingsStoreTest, ADamagedFileLoadsEmptyAndIsSetAsideBeforeTheFirstWrite)
{
    // Each row spoils the file as a whole, so no entry is taken from it. The last one holds a
    // well-formed entry, yet it is ignored because the file does not state its format; an unknown
    // format number is treated the same way. The binary row gives its length because it contains a
    // zero byte.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not JSON", "{\"format\":1,\"values\":{"},
        {"empty", ""},
        {"binary", QByteArray("\xff\xfe\0\x01", 4)},
        {"array", "[]"},
        {"future format", R"({"format":2,"values":{}})"},
        {"values not an object", R"({"format":1,"values":[]})"},
        {"no format", R"({"values":{"a":{"type":"bool","value":true}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row from nothing. A file set aside by an earlier row would otherwise upset
        // the count of one below.
        QDir(path(QStringLiteral("config"))).removeRecursively();
        writeFile(QStringLiteral("config/app/settings.json"), c.bytes);

        LogCapture capture;
        {
            // This store loads the damaged file and is destroyed without a write, which separates
            // the effect of loading from that of saving.
            SettingsStore store(settingsPath());
            EXPECT_TRUE(store.keys().isEmpty());
            EXPECT_TRUE(capture.contains(u"Settings", QtWarningMsg, u"danneggiato")) << capture.dump().toStdString();
        }
        // Reading alone never touches the file.
        EXPECT_EQ(settingsBytes(), c.bytes);
        EXPECT_TRUE(setAsideFiles().isEmpty());

        // A fresh store meets the same damaged file again, and this time a value is set. The
        // damaged bytes must move away before the new content takes their place.
        SettingsStore store(settingsPath());
        store.set(QStringLiteral("autoDeliverAfterMeeting"), true);
        const QStringList setAside = setAsideFiles();
        ASSERT_EQ(setAside.size(), 1);
        // The name carries a UTC-style stamp of eight digits, T, six digits and Z. It is matched
        // by shape because the time of the run is not known beforehand.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^settings\\.corrupt-\\d{8}T\\d{6}Z\\.json$"))
                        .match(setAside.first())
                        .hasMatch())
            << setAside.first().toStdString();
        // The set-aside file holds the damaged bytes unchanged, so whatever was in it can still be
        // recovered by hand.
        EXPECT_EQ(readFile(QStringLiteral("config/app/") + setAside.first()), c.bytes);

        // Only the first write sets the file aside.
        store.set(QStringLiteral("globalHotKeysEnabled"), false);
        EXPECT_EQ(setAsideFiles().size(), 1);
        SettingsStore reread(settingsPath());
        EXPECT_EQ(reread.boolValue(QStringLiteral("autoDeliverAfterMeeting")), true);
        EXPECT_EQ(reread.boolValue(QStringLiteral("globalHotKeysEnabled")), false);
    }
}

TEST_F(SettingsStoreTest, SettingAsideNeverReplacesAnEarlierSetAsideFile)
{
    // Each round replaces the valid file left by the previous one with broken text. The stamp in
    // the name counts whole seconds, so rounds can fall on the same stamp, and the store has to
    // find a free name instead of overwriting.
    for (int round = 0; round < 3; ++round) {
        writeFile(QStringLiteral("config/app/settings.json"), "rotto " + QByteArray::number(round));
        SettingsStore store(settingsPath());
        store.set(QStringLiteral("round"), round);
    }
    QStringList contents;
    for (const QString& name : setAsideFiles())
        contents.append(QString::fromUtf8(readFile(QStringLiteral("config/app/") + name)));
    // Sorted by content, because the order of the names is not what matters here: three rounds
    // must leave three distinct files.
    contents.sort();
    EXPECT_EQ(contents, (QStringList{QStringLiteral("rotto 0"), QStringLiteral("rotto 1"), QStringLiteral("rotto 2")}));
}

TEST_F(SettingsStoreTest, PartlyReadableFileKeepsItsGoodEntriesAndIsSetAside)
{
    // The file is sound as a whole but has one entry of an unknown type. Unlike a wholly damaged
    // file, it still delivers the entry that can be read.
    const QByteArray original = R"({"format":1,"values":{"kept":{"type":"string","value":"sì"},)"
                                R"("future":{"type":"url","value":"https://app.talvo.it"}}})";
    writeFile(QStringLiteral("config/app/settings.json"), original);
    SettingsStore store(settingsPath());
    EXPECT_EQ(store.stringValue(QStringLiteral("kept")), QStringLiteral("sì"));
    EXPECT_FALSE(store.contains(QStringLiteral("future")));

    // The rewritten file will hold just the entries the store understood, so the original is set
    // aside first; otherwise the unknown entry would be lost for good.
    store.set(QStringLiteral("added"), 1);
    ASSERT_EQ(setAsideFiles().size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("config/app/") + setAsideFiles().first()), original);
    SettingsStore reread(settingsPath());
    // The kept entry is saved along with the new one, although it was not set again.
    EXPECT_EQ(reread.keys(), (QStringList{QStringLiteral("added"), QStringLiteral("kept")}));
}

TEST_F(SettingsStoreTest, AnUnreadableFileLoadsEmpty)
{
    // A folder where the file should be cannot be read by anyone, root included.
    ASSERT_TRUE(QDir().mkpath(settingsPath()));
    LogCapture capture;
    SettingsStore store(settingsPath());
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(capture.contains(u"Settings", QtWarningMsg, u"Impossibile leggere")) << capture.dump().toStdString();

    // The write succeeds because the folder in the way is moved aside first, just as a damaged
    // file would be.
    store.set(QStringLiteral("meetingLanguage"), "en-US");
    EXPECT_EQ(setAsideFiles().size(), 1);
    EXPECT_EQ(SettingsStore(settingsPath()).stringValue(QStringLiteral("meetingLanguage")), QStringLiteral("en-US"));
}

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedAndTheValueLivesOnInMemory)
{
    writeFile(QStringLiteral("blocker"), "un file, non una cartella");
    // The parent of this path is a regular file, so neither the folder nor the settings file can
    // be created.
    SettingsStore store(path(QStringLiteral("blocker/settings.json")));
    QStringList* changes = recordChanges(store);
    LogCapture capture;

    store.set(QStringLiteral("autoDeliverAfterMeeting"), true);
    // A failed save does not undo the change: the value stays readable and its signal is still
    // sent, so listeners and the store agree while the program runs.
    EXPECT_EQ(store.boolValue(QStringLiteral("autoDeliverAfterMeeting")), true);
    EXPECT_EQ(*changes, QStringList{QStringLiteral("autoDeliverAfterMeeting")});
    EXPECT_TRUE(capture.contains(u"Settings", QtWarningMsg, u"Impostazioni non salvate"))
        << capture.dump().toStdString();
    // The file in the way belongs to someone else as far as the store knows, and is neither
    // replaced nor set aside.
    EXPECT_EQ(readFile(QStringLiteral("blocker")), "un file, non una cartella");
}

TEST_F(SettingsStoreTest, NonFiniteNumbersAreRefused)
{
    SettingsStore store(settingsPath());
    // A good value is stored before recording starts. It shows whether a refused write keeps the
    // old value or wipes it.
    store.set(QStringLiteral("ratio"), 0.5);
    QStringList* changes = recordChanges(store);
    LogCapture capture;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    store.set(QStringLiteral("ratio"), nan);
    // The check reaches into containers: one infinity in a list, or a date made from NaN in a
    // dictionary, refuses the whole value. JSON has no way to write such numbers.
    store.set(QStringLiteral("list"), SettingValue::Array{1.0, infinity});
    store.set(QStringLiteral("map"), SettingValue::Dictionary{{QStringLiteral("x"), Date::fromSecondsSince1970(nan)}});

    EXPECT_EQ(store.doubleValue(QStringLiteral("ratio")), 0.5);
    EXPECT_EQ(store.keys(), QStringList{QStringLiteral("ratio")});
    EXPECT_TRUE(changes->isEmpty());
    // One warning for each refused call, three in all.
    EXPECT_EQ(capture.count(u"Settings", QtWarningMsg), 3);
}

TEST_F(SettingsStoreTest, TestsPutTheirOwnStoreInPlaceOfTheStandardOne)
{
    SettingsStore outer(path(QStringLiteral("outer.json")));
    SettingsStore inner(path(QStringLiteral("inner.json")));
    {
        // Scopes nest. Leaving the inner one must bring back the outer store rather than the
        // ordinary standard one, so each scope has to remember what it replaced.
        ScopedStandardSettings outerScope(outer);
        EXPECT_EQ(&SettingsStore::standard(), &outer);
        {
            ScopedStandardSettings innerScope(inner);
            EXPECT_EQ(&SettingsStore::standard(), &inner);
        }
        EXPECT_EQ(&SettingsStore::standard(), &outer);
    }
    // The null result shows that no test store is still installed after both scopes have ended.
    EXPECT_EQ(SettingsStore::setStandardForTesting(nullptr), nullptr);
}

TEST_F(SettingsStoreTest, ReadersOnOtherThreadsSeeOneWholeValueWhileTheMainThreadWrites)
{
    SettingsStore store(settingsPath());
    const QString key = QStringLiteral("quenta.workspace.locale");
    const QString first = QStringLiteral("it-IT");
    const QString second = QStringLiteral("en-US");
    // Stored before any reader starts, so from a reader's view the key is present throughout and a
    // missing value counts as an error.
    store.set(key, first);

    // Readers share nothing but the store and these atomics. They count failures here, and the
    // main thread makes the assertion after the join.
    std::atomic<bool> stop = false;
    std::atomic<int> foreign = 0;
    std::atomic<int> reads = 0;
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::optional<QString> read = store.stringValue(key);
                // A read must give one of the two texts complete. An absent value or a mixture of
                // both counts as foreign.
                if (!read || (*read != first && *read != second))
                    ++foreign;
                // The key is never removed, so it has to be found even while other keys are being
                // added.
                if (!store.contains(key) || !store.keys().contains(key))
                    ++foreign;
                ++reads;
            }
        });
    // Rounds 0 to 4 add the keys "altro.0" to "altro.4", so the set of keys grows under the
    // readers; later rounds change values only. The last round is 59, which is odd, so the key
    // ends up holding the first text.
    for (int round = 0; round < 60; ++round) {
        store.set(key, round % 2 ? first : second);
        store.set(QStringLiteral("altro.%1").arg(round % 5), round);
    }
    // Every reader has run while the writes went on.
    while (reads.load() < 100)
        std::this_thread::yield();
    // Must come before the join, since the readers loop until they see it.
    stop = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(foreign.load(), 0);
    // Round 59 wrote this text last, so no earlier write may have overtaken it.
    EXPECT_EQ(store.stringValue(key), first);
    // The very next read after a write sees it.
    store.set(key, second);
    EXPECT_EQ(store.stringValue(key), second);
}

TEST_F(SettingsStoreTest, TheStandardFileLivesInTheXdgConfigFolder)
{
    // qgetenv gives an empty result both for an unset variable and for an empty one. The separate
    // flag tells them apart, so the environment can be put back exactly as it was.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    const bool hadPrevious = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder()));
    // An EXPECT rather than an ASSERT, so a mismatch does not skip the restoring of the variable,
    // which the whole process shares.
    EXPECT_EQ(SettingsStore::standardFilePath(), folder() + QStringLiteral("/it.ostrelsrl.quenta.notes/settings.json"));
    if (hadPrevious)
        qputenv("XDG_CONFIG_HOME", previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(SettingBoolReadingTest, FollowsThePlatformRule)
{
    // The rows fit one reading: skip leading white space, then at most one sign, then zeros, and
    // look at the next character. Y or T in either case, or a digit from 1 to 9, means true;
    // anything else, or the end of the text, means false. So "  0012" stops at 1 and is true,
    // "-0t" stops at t and is true, "0.9" stops at the point and is false, and "+-1" stops at the
    // second sign and is false.
    const struct {
        const char* text;
        bool reading;
    } strings[] = {
        {"YES", true},  {"yes", true},  {"Yo", true},  {"true", true},   {"T", true},      {"1", true},
        {"9", true},    {"-1", true},   {"+7", true},  {"  0012", true}, {"\t\n y", true}, {"000y", true},
        {"-0t", true},  {"1.5", true},  {"no", false}, {"false", false}, {"NO", false},    {"0", false},
        {"000", false}, {"0.9", false}, {"", false},   {"   ", false},   {"x1", false},    {"+-1", false},
        {"--1", false}, {"0x1", false}, {"on", false}, {"é", false},
    };
    for (const auto& s : strings) {
        EXPECT_EQ(stringBoolReading(QString::fromUtf8(s.text)), s.reading) << '"' << s.text << '"';
        // A text wrapped in a SettingValue must follow the same rule as the free function.
        EXPECT_EQ(SettingValue(s.text).boolReading(), s.reading) << '"' << s.text << '"';
    }

    // Numbers are true unless they equal zero, so 0.001 is true although cutting it to an integer
    // would give 0, and negative zero is false. Data, dates, arrays and dictionaries read as false
    // whatever they contain, even bytes that spell "1".
    const struct {
        const char* name;
        SettingValue value;
        bool reading;
    } values[] = {
        {"true", true, true},
        {"false", false, false},
        {"zero", 0, false},
        {"two", 2, true},
        {"minus one", -1, true},
        {"zero double", 0.0, false},
        {"negative zero", -0.0, false},
        {"small double", 0.001, true},
        {"data", QByteArray("1"), false},
        {"date", Date::fromSecondsSince1970(1), false},
        {"array", QStringList{QStringLiteral("1")}, false},
        {"dictionary", SettingValue::Dictionary{{QStringLiteral("a"), true}}, false},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value.boolReading(), v.reading) << v.name;
}

} // namespace
} // namespace talvo
