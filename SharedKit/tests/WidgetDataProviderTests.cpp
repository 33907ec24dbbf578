/*
 * Checks that the widget snapshot survives the way through the group container, and how amounts of
 * money are printed. save() writes the snapshot as JSON to one file, and load() reads it back or
 * gives the empty snapshot when nothing is usable. The current move index is kept apart, in the
 * group defaults, and clear() resets both. Failures are not reported to the caller, so the tests
 * look at the file, the defaults or a later read.
 */
#include "SharedKit/WidgetDataProvider.h"

#include "DataHomeTest.h"
#include "TestSupport/TestClock.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace talvo::sharedkit {
namespace {

using testing::DataHomeTest;

// Date, totals and texts follow dealCount, so snapshots with different counts are unequal:
// snapshot(3) is dated 1714557600003 and totals 3000. The date is a real one even for 0, so
// hasData() holds for each of them.
WidgetData snapshot(qint64 dealCount)
{
    WidgetData d;
    d.updatedAt = Date::fromMilliseconds(1714557600000.0 + static_cast<double>(dealCount));
    d.pipeline.dealCount = dealCount;
    d.pipeline.totalValue = 1000.0 * static_cast<double>(dealCount);
    d.pipeline.byStage = {{QStringLiteral("lead"), dealCount, 10.5, std::nullopt}};
    d.briefing.pipelineLine = QStringLiteral("riga ") + QString::number(dealCount);
    d.locale = QStringLiteral("it-IT");
    return d;
}

class WidgetDataProviderTest : public DataHomeTest {
protected:
    // The provider is taken when the fixture is built, before a test body changes the container.
    // It has to work out its file on use: after makeContainerImpossible() the same object has no
    // fileURL().
    const WidgetDataProvider& provider = WidgetDataProvider::shared();
    QString filePath() const { return container() + QStringLiteral("/widget_data.json"); }
};

TEST_F(WidgetDataProviderTest, SharedProviderUsesTheGroupFileAndKey)
{
    EXPECT_EQ(provider.appGroupID(), u"group.it.ostrel.quenta.shared");
    EXPECT_EQ(provider.fileName(), u"widget_data.json");
    EXPECT_EQ(provider.moveIndexKey(), u"mosseGiorno.currentIndex");
    EXPECT_EQ(provider.fileURL(), QUrl::fromLocalFile(filePath()));
    EXPECT_EQ(QFileInfo(container()).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)
        << "the container is private to the user";
}

TEST_F(WidgetDataProviderTest, LoadBeforeAnySaveIsTheEmptySnapshot)
{
    const WidgetData loaded = provider.load();
    EXPECT_EQ(loaded, WidgetData::empty());
    EXPECT_FALSE(loaded.hasData());
    EXPECT_FALSE(QFileInfo::exists(filePath()));
}

TEST_F(WidgetDataProviderTest, SaveLoadAndClear)
{
    provider.save(snapshot(3));
    EXPECT_EQ(provider.load(), snapshot(3));
    EXPECT_EQ(QFileInfo(filePath()).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);

    provider.save(snapshot(4));
    EXPECT_EQ(provider.load(), snapshot(4)) << "a save replaces the earlier snapshot";

    provider.setCurrentMoveIndex(2);
    // The index has to be 2 before clear(), or the 0 read afterwards would prove nothing.
    ASSERT_EQ(provider.currentMoveIndex(5), 2);
    provider.clear();
    EXPECT_FALSE(QFileInfo::exists(filePath()));
    EXPECT_EQ(provider.load(), WidgetData::empty());
    EXPECT_EQ(provider.currentMoveIndex(5), 0);
    provider.clear(); // nothing left to remove is no error
}

TEST_F(WidgetDataProviderTest, UnreadableFilesLoadAsMuchAsTheyHold)
{
    // The contents are written straight to the file, past save(). The first three give the empty
    // snapshot as a whole; in the last one just the pipeline is bad, and the date, briefing and
    // locale of snapshot(3) are kept.
    const struct {
        const char* name;
        QByteArray content;
        WidgetData expected;
    } cases[] = {
        {"not JSON", "{\"updatedAt\": 17145", WidgetData::empty()},
        {"a list", "[]", WidgetData::empty()},
        {"empty file", "", WidgetData::empty()},
        {"only a bad pipeline", R"({"updatedAt": 1714557600003, "pipeline": 3, "locale": "it-IT",
           "briefing": {"date": "", "pipelineLine": "riga 3", "urgentCount": 0, "overdueCount": 0,
                        "atRiskCount": 0, "topActions": [], "todayEvents": []}})",
         [] {
             WidgetData d = snapshot(3);
             d.pipeline = PipelineData::empty();
             return d;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("data/group.it.ostrel.quenta.shared/widget_data.json"), c.content);
        EXPECT_EQ(provider.load(), c.expected);
    }
}

TEST_F(WidgetDataProviderTest, WithoutAContainerNothingIsReadOrWritten)
{
    // From here on the writing calls have to return quietly, since an exception from one of them
    // would fail the test.
    makeContainerImpossible();
    EXPECT_FALSE(provider.fileURL().has_value());
    EXPECT_FALSE(provider.defaults().has_value());
    provider.save(snapshot(1));
    EXPECT_EQ(provider.load(), WidgetData::empty());
    provider.setCurrentMoveIndex(2);
    EXPECT_EQ(provider.currentMoveIndex(5), 0);
    provider.clear();
}

TEST_F(WidgetDataProviderTest, SnapshotThatJsonCannotHoldIsNotSaved)
{
    provider.save(snapshot(1));
    WidgetData bad = snapshot(2);
    // JSON has no infinity, so this snapshot cannot be encoded. That has to come out before the
    // file is replaced, or the good snapshot would be lost.
    bad.pipeline.weightedValue = std::numeric_limits<double>::infinity();
    provider.save(bad);
    EXPECT_EQ(provider.load(), snapshot(1)) << "the earlier snapshot stays";
}

// Reading holds the stored index between 0 and count - 1: 7 of 3 gives 2, and -4 gives 0. With no
// moves the result is 0, not -1. The text "3" and the double 2.0 count as nothing stored, because
// the value has to be an integer by type.
TEST_F(WidgetDataProviderTest, MoveIndexIsClampedToTheMoves)
{
    const struct {
        const char* name;
        std::optional<SettingValue> stored;
        qint64 count;
        qint64 expected;
    } cases[] = {
        {"nothing stored", std::nullopt, 5, 0}, {"in range", SettingValue(2), 5, 2},
        {"no moves", SettingValue(2), 0, 0},    {"negative count", SettingValue(2), -1, 0},
        {"7 of 3", SettingValue(7), 3, 2},      {"-4", SettingValue(-4), 3, 0},
        {"last", SettingValue(4), 5, 4},        {"text", SettingValue("3"), 5, 0},
        {"a double", SettingValue(2.0), 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<GroupDefaults> defaults = provider.defaults();
        ASSERT_TRUE(defaults.has_value());
        // The rows share one store, so a row without a value has to remove the key to be sure that
        // nothing is there.
        if (c.stored)
            defaults->set(provider.moveIndexKey(), *c.stored);
        else
            defaults->remove(provider.moveIndexKey());
        EXPECT_EQ(provider.currentMoveIndex(c.count), c.expected);
    }
}

TEST_F(WidgetDataProviderTest, SettingTheMoveIndexStoresItUnclamped)
{
    // Writing does not know the number of moves, so 9 is kept as it is and becomes 4 when read
    // with 5 moves. Setting nullopt stores a 0; it does not remove the key.
    provider.setCurrentMoveIndex(9);
    EXPECT_EQ(provider.defaults()->value(provider.moveIndexKey()), SettingValue(9));
    EXPECT_EQ(provider.currentMoveIndex(5), 4);
    provider.setCurrentMoveIndex(std::nullopt);
    EXPECT_EQ(provider.defaults()->value(provider.moveIndexKey()), SettingValue(0));
    EXPECT_EQ(provider.currentMoveIndex(5), 0);
}

TEST_F(WidgetDataProviderTest, AReaderNeverMeetsATornFile)
{
    // The widgets read while the app writes; every read must find a whole
    // snapshot, never a partly written file that decodes as the empty one.
    provider.save(snapshot(0));
    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> emptyReads{0};
    std::thread reader([&] {
        // The reader has a provider of its own on the same file, so a lock inside one object could
        // not make the test pass. A valid snapshot is saved before the thread starts, which leaves
        // a torn or absent file as the cause of an empty read.
        const WidgetDataProvider other(provider.appGroupID(), provider.fileName(), provider.moveIndexKey());
        while (writing.load()) {
            if (!other.load().hasData())
                ++emptyReads;
            ++reads;
        }
    });
    for (qint64 i = 1; i <= 150; ++i) {
        // The events added below bring 40 titles of 2000 characters, so a snapshot takes more than
        // 80000 bytes.
        WidgetData d = snapshot(i);
        // Big enough that a write is never one block.
        d.briefing.todayEvents.fill({QStringLiteral("e"), QString(2000, u'x'), QStringLiteral("10:00"), std::nullopt},
                                    40);
        provider.save(d);
    }
    // The flag falls after the last save, so the reader runs alongside the writes to the end.
    // join() has to come before the counters are checked and before the thread object goes, since
    // destroying a joinable thread ends the program.
    writing = false;
    reader.join();
    // If the reader never got a turn, zero empty reads would mean nothing.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(emptyReads.load(), 0);
    EXPECT_EQ(provider.load().pipeline.dealCount, 150);
}

TEST(WidgetDataStalenessTest, StaleAfterMoreThanAnHour)
{
    // An age of exactly 3600 seconds is still fresh and 3601 is stale, which needs a clock that
    // stands still between now() and isStale(). A date 60 seconds ahead is fresh as well, while
    // the date of the empty snapshot is stale.
    const talvo::testing::TestClock clock;
    const Date now = clock.now();
    const struct {
        double secondsAgo;
        bool stale;
    } cases[] = {{0, false}, {3599, false}, {3600, false}, {3601, true}, {-60, false}, {86400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(WidgetDataProvider::isStale(now.addingSeconds(-c.secondsAgo), clock), c.stale);
    }
    EXPECT_TRUE(WidgetDataProvider::isStale(distantPast, clock));
}

// Texts as the number formatter prints them: U+00A0 is the no-break space
// between an Italian amount and its symbol.
QString nbsp(const char* text) { return QString::fromUtf8(text).replace(u'_', QChar(0x00A0)); }

// The size without its sign picks the unit, and rounding comes after: 999999 is 999.999 thousand
// and prints as €1.000K, not €1M. Millions show one decimal unless it is zero, thousands show
// none. A tie goes to the even digit, so 1250000 gives 1,2 while 1500 and 2500 both give 2K.
TEST(MoneyFormattingTest, CompactForm)
{
    // The symbol stands in front of the number and its minus sign in both languages, and -0.3
    // loses the sign when it rounds to zero. A missing locale and currency mean it-IT and EUR.
    const struct {
        double amount;
        std::optional<QString> locale;
        std::optional<QString> currency;
        const char* expected;
    } cases[] = {
        {1250000, std::nullopt, std::nullopt, "€1,2M"},
        {1250000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€1,2M"},
        {1350000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€1,4M"},
        {1450000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€1,4M"},
        {2000000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€2M"},
        {350000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€350K"},
        {1500, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€2K"},
        {2500, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€2K"},
        {999999, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€1.000K"},
        {999, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€999"},
        {0, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€0"},
        {-2500000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€-2,5M"},
        {-350000, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€-350K"},
        {-0.3, QStringLiteral("it-IT"), QStringLiteral("EUR"), "€0"},
        {1250000, QStringLiteral("en-US"), QStringLiteral("EUR"), "€1.2M"},
        {-2500000, QStringLiteral("en-US"), QStringLiteral("USD"), "$-2.5M"},
        {350000, QStringLiteral("en-US"), QStringLiteral("USD"), "$350K"},
        {350000, QStringLiteral("it-IT"), QStringLiteral("USD"), "USD350K"},
        {12345678901, QStringLiteral("en-US"), QStringLiteral("GBP"), "£12,345.7M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " " << c.locale.value_or(QStringLiteral("-")).toStdString());
        EXPECT_EQ(WidgetDataProvider::formatCompactCurrency(c.amount, c.locale, c.currency),
                  QString::fromUtf8(c.expected));
    }
}

// Here the locale places symbol and sign: the euro follows the amount in Italian, and -$1,250 has
// the minus first, unlike the compact form. Ties go to the even number, so 1250.5 gives 1.250 and
// 1251.5 gives 1.252. 1e20 is beyond a 64-bit integer and must not pass through one. NaN and
// infinity print as plain text followed by the currency code.
TEST(MoneyFormattingTest, FullFormHasNoDecimals)
{
    const struct {
        double amount;
        std::optional<QString> locale;
        std::optional<QString> currency;
        QString expected;
    } cases[] = {
        {1250, std::nullopt, std::nullopt, nbsp("1.250_€")},
        {1250.75, QStringLiteral("it-IT"), QStringLiteral("EUR"), nbsp("1.251_€")},
        {1250.5, QStringLiteral("it-IT"), QStringLiteral("EUR"), nbsp("1.250_€")},
        {1251.5, QStringLiteral("it-IT"), QStringLiteral("EUR"), nbsp("1.252_€")},
        {-1250, QStringLiteral("it-IT"), QStringLiteral("EUR"), nbsp("-1.250_€")},
        {1250.4, QStringLiteral("en-US"), QStringLiteral("EUR"), QStringLiteral("€1,250")},
        {-1250, QStringLiteral("en-US"), QStringLiteral("USD"), QStringLiteral("-$1,250")},
        {99.99, QStringLiteral("en-GB"), QStringLiteral("GBP"), QStringLiteral("£100")},
        {1e20, QStringLiteral("en-US"), QStringLiteral("USD"), QStringLiteral("$100,000,000,000,000,000,000")},
        {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("it-IT"), QStringLiteral("EUR"),
         QStringLiteral("nan EUR")},
        {-std::numeric_limits<double>::infinity(), QStringLiteral("en-US"), QStringLiteral("USD"),
         QStringLiteral("-inf USD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " " << c.locale.value_or(QStringLiteral("-")).toStdString());
        EXPECT_EQ(WidgetDataProvider::formatCurrency(c.amount, c.locale, c.currency), c.expected);
    }
}

// The same code can print differently by locale: USD is $ in en-US but stays USD in it-IT. A code
// without a known symbol comes back unchanged, and so do the empty text and the four letters of
// EURO.
TEST(MoneyFormattingTest, CurrencySymbols)
{
    const struct {
        const char* code;
        std::optional<QString> locale;
        const char* expected;
    } cases[] = {
        {"EUR", std::nullopt, "€"},
        {"EUR", QStringLiteral("it-IT"), "€"},
        {"EUR", QStringLiteral("en-US"), "€"},
        {"USD", QStringLiteral("en-US"), "$"},
        {"USD", QStringLiteral("it-IT"), "USD"},
        {"GBP", QStringLiteral("it-IT"), "£"},
        {"JPY", QStringLiteral("en-US"), "¥"},
        {"XYZ", QStringLiteral("it-IT"), "XYZ"},
        {"", QStringLiteral("it-IT"), ""},
        {"EURO", QStringLiteral("it-IT"), "EURO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WidgetDataProvider::currencySymbol(QString::fromUtf8(c.code), c.locale),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace talvo::sharedkit
