/*
 * Compares the locale-aware date, list and relative-time texts with exact expected strings. Many
 * of the date cases start from one fixed instant, so a difference in the text comes from the
 * skeleton, locale or zone under test. The expected strings hold the locale data's own wording and
 * spacing, such as "alle ore" or the narrow no-break space U+202F before PM, so new locale data
 * can fail them while the code stays the same. One test swaps the process-wide default locale and
 * puts it back before it ends.
 */
#include "Support/LocaleFormats.h"

#include <QTimeZone>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// 4 March 2025, 14:05 in Rome (13:05 UTC), a Tuesday.
QDateTime romeAfternoon() { return QDateTime(QDate(2025, 3, 4), QTime(14, 5), QTimeZone("Europe/Rome")); }

} // namespace

TEST(LocaleFormats, SkeletonsFollowTheLocalesOrderAndClock)
{
    struct Case {
        const char* locale;
        const char* skeleton;
        const char* expected;
    };
    // A skeleton names the fields wanted and the locale settles their order and the words between
    // them. The `j` takes the locale's own hour cycle: the same 14:05 is "14:05" in Italy and
    // "2:05 PM" in the United States.
    const Case cases[] = {
        {"it_IT", "EEEEdMMMMyyyyjmm", "martedì 4 marzo 2025 alle ore 14:05"},
        {"en_US", "EEEEdMMMMyyyyjmm", "Tuesday, March 4, 2025 at 2:05\u202fPM"},
        {"en_GB", "EEEEdMMMMyyyyjmm", "Tuesday, 4 March 2025 at 14:05"},
        {"it_IT", "dMMMMjmm", "4 marzo alle ore 14:05"},
        {"en_US", "dMMMMjmm", "March 4 at 2:05\u202fPM"},
        {"it_IT", "jmm", "14:05"},
    };
    for (const Case& c : cases) {
        // The expected texts need fromUtf8: "martedì" and U+202F lie outside ASCII, while locale
        // names and skeletons do not.
        EXPECT_EQ(talvo::formatDateSkeleton(romeAfternoon(), QString::fromLatin1(c.skeleton),
                                            QLocale(QString::fromLatin1(c.locale))),
                  QString::fromUtf8(c.expected))
            << c.locale << " " << c.skeleton;
    }
}

TEST(LocaleFormats, DatesAreWrittenInTheirOwnZone)
{
    // Rome is one hour ahead of UTC in early March, so 14:05 there is 13:05 here. `H` asks for the
    // 24-hour clock whatever the locale.
    const QDateTime utc = romeAfternoon().toUTC();
    EXPECT_EQ(talvo::formatDateSkeleton(utc, QStringLiteral("Hmm"), QLocale(QStringLiteral("it_IT"))),
              QStringLiteral("13:05"));
    // 13:05 UTC less five hours is 08:05; a plain offset with no named zone must work too.
    const QDateTime offset = romeAfternoon().toOffsetFromUtc(-5 * 3600);
    EXPECT_EQ(talvo::formatDateSkeleton(offset, QStringLiteral("Hmm"), QLocale(QStringLiteral("it_IT"))),
              QStringLiteral("08:05"));
    // An invalid date and an empty skeleton each give an empty text.
    EXPECT_TRUE(talvo::formatDateSkeleton(QDateTime(), QStringLiteral("Hmm"), QLocale::c()).isEmpty());
    EXPECT_TRUE(talvo::formatDateSkeleton(utc, QString(), QLocale::c()).isEmpty());
}

TEST(LocaleFormats, AFormatMadeOnceWritesEachDateInItsOwnZone)
{
    const talvo::DateSkeletonFormat format(QStringLiteral("EEEjmm"), QLocale(QStringLiteral("it_IT")));
    const QDateTime rome = romeAfternoon();
    // The zone changes between dates, and back: each date keeps its own.
    EXPECT_EQ(format.format(rome), QStringLiteral("mar 14:05"));
    EXPECT_EQ(format.format(rome.toUTC()), QStringLiteral("mar 13:05"));
    // 13:05 UTC less 15 hours is 22:05 on Monday 3 March, so the weekday must follow the zone as
    // well as the hour.
    EXPECT_EQ(format.format(rome.toOffsetFromUtc(-15 * 3600)), QStringLiteral("lun 22:05"));
    EXPECT_EQ(format.format(rome.addDays(1)), QStringLiteral("mer 14:05"));
    EXPECT_TRUE(format.format(QDateTime()).isEmpty());
    EXPECT_TRUE(talvo::DateSkeletonFormat(QString(), QLocale::c()).format(rome).isEmpty());
}

TEST(LocaleFormats, AFormatWritesInTheLocaleItWasMadeFor)
{
    // Made before the application's language changes, used after: each
    // keeps the locale it was given, however late its first date comes.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // QLocale() copies the default of this moment, en_US. If the format looked the locale up only
    // at its first date, it would find it_IT and write "mar 14:05".
    const talvo::DateSkeletonFormat english(QStringLiteral("EEEjmm"), QLocale());
    const talvo::DateSkeletonFormat italian(QStringLiteral("EEEjmm"), QLocale(QStringLiteral("it_IT")));
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    EXPECT_EQ(english.format(romeAfternoon()), QStringLiteral("Tue 2:05\u202fPM"));
    EXPECT_EQ(italian.format(romeAfternoon()), QStringLiteral("mar 14:05"));
    // Moved, it still writes as before.
    talvo::DateSkeletonFormat moved =
        talvo::DateSkeletonFormat(QStringLiteral("dMMM"), QLocale(QStringLiteral("en_GB")));
    // The default locale belongs to the whole process, so later tests would inherit it_IT without
    // this line. The checks above are EXPECTs, which do not leave the test; an ASSERT there could
    // skip the restore.
    QLocale::setDefault(before);
    EXPECT_EQ(moved.format(romeAfternoon()), QStringLiteral("4 Mar"));
}

TEST(LocaleFormats, FormatsOfOneSkeletonShareNothingAcrossZonesOrThreads)
{
    // Formats of the same skeleton and locale, each used with its own zone
    // in turn: neither writes in the other's.
    const talvo::DateSkeletonFormat first(QStringLiteral("EEEjmm"), QLocale(QStringLiteral("it_IT")));
    const talvo::DateSkeletonFormat second(QStringLiteral("EEEjmm"), QLocale(QStringLiteral("it_IT")));
    const QDateTime rome = romeAfternoon();
    // Honolulu is ten hours behind UTC: 13:05 becomes 03:05, still Tuesday.
    const QDateTime honolulu = rome.toTimeZone(QTimeZone("Pacific/Honolulu"));
    // Taking turns lets a zone left behind by one format show up in the other's next text.
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_EQ(first.format(rome), QStringLiteral("mar 14:05"));
        EXPECT_EQ(second.format(honolulu), QStringLiteral("mar 03:05"));
    }

    // One format written with from several threads at once, each date its
    // own minute: every text is that date's.
    const talvo::DateSkeletonFormat shared(QStringLiteral("dMMMjmm"), QLocale(QStringLiteral("en_GB")));
    constexpr int threads = 4;
    constexpr int dates = 300;
    // One counter per thread, so the threads need no lock among themselves.
    std::vector<int> wrong(threads, 0);
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < dates; ++i) {
                // The thread gives the hour and `i` the minute, with a new day every 60 dates. For
                // t = 2 and i = 125 that is 6 March at 02:05, "6 Mar, 02:05". The 300 dates span 4
                // to 8 March, so the day stays a single digit.
                const QDateTime when = QDateTime(QDate(2025, 3, 4), QTime(t, i % 60), QTimeZone::utc()).addDays(i / 60);
                const QString expected = QStringLiteral("%1 Mar, %2:%3")
                                             .arg(4 + i / 60)
                                             .arg(t, 2, 10, QLatin1Char('0'))
                                             .arg(i % 60, 2, 10, QLatin1Char('0'));
                if (shared.format(when) != expected)
                    ++wrong[size_t(t)];
            }
        });
    }
    // The counters may be read only after every join.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(wrong, std::vector<int>(threads, 0));
}

TEST(LocaleFormats, PatternsUseTheLocalesHourCycle)
{
    // Here the result is the pattern itself: `j` has become `HH`, or `h` with the day-period field
    // `a`.
    EXPECT_EQ(talvo::localizedDatePattern(QStringLiteral("jmm"), QLocale(QStringLiteral("it_IT"))),
              QStringLiteral("HH:mm"));
    EXPECT_EQ(talvo::localizedDatePattern(QStringLiteral("jmm"), QLocale(QStringLiteral("en_US"))),
              QStringLiteral("h:mm\u202fa"));
    EXPECT_TRUE(talvo::localizedDatePattern(QString(), QLocale::c()).isEmpty());
}

TEST(LocaleFormats, ListsAreJoinedAsTheLanguageWritesThem)
{
    const QLocale it(QStringLiteral("it_IT"));
    const QLocale en(QStringLiteral("en_US"));
    EXPECT_EQ(talvo::formatList({}, it), QString());
    EXPECT_EQ(talvo::formatList({QStringLiteral("Anna")}, it), QStringLiteral("Anna"));
    EXPECT_EQ(talvo::formatList({QStringLiteral("Anna"), QStringLiteral("Bruno")}, it), QStringLiteral("Anna e Bruno"));
    EXPECT_EQ(talvo::formatList({QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")}, it),
              QStringLiteral("Anna, Bruno e Carla"));
    // American English puts a comma before "and" where Italian has none before "e", so the last
    // separator depends on the language.
    EXPECT_EQ(talvo::formatList({QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")}, en),
              QStringLiteral("Anna, Bruno, and Carla"));
}

TEST(LocaleFormats, RelativeDatesUseNamesWhereTheLanguageHasThem)
{
    const QLocale it(QStringLiteral("it_IT"));
    const QLocale en(QStringLiteral("en_US"));
    // The present is passed in, so the results do not hang on the clock.
    const QDateTime now(QDate(2026, 12, 17), QTime(15, 0), Qt::UTC);
    struct Case {
        qint64 secondsFromNow;
        const char* italian;
        const char* english;
    };
    // One day either way has a name; three days are counted. 7259 seconds are two hours and 59
    // seconds, and the remainder is dropped. Fourteen days are given as two weeks.
    const Case cases[] = {
        {-86400, "ieri", "yesterday"},
        {86400, "domani", "tomorrow"},
        {-3 * 86400, "3 giorni fa", "3 days ago"},
        {-2 * 3600 - 59, "2 ore fa", "2 hours ago"},
        {-14 * 86400, "2 settimane fa", "2 weeks ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsFromNow);
        EXPECT_EQ(talvo::formatRelativeDate(now.addSecs(c.secondsFromNow), now, it), QString::fromUtf8(c.italian));
        EXPECT_EQ(talvo::formatRelativeDate(now.addSecs(c.secondsFromNow), now, en), QString::fromUtf8(c.english));
    }
    EXPECT_TRUE(talvo::formatRelativeDate(QDateTime(), now, it).isEmpty());
}
