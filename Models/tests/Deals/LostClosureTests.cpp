/*
 * Checks how a deal is closed as lost: which reasons and competitor names are kept, which reopen
 * dates are allowed, and what the JSON looks like. The rules are tested with tables of input and
 * expected output, and a failing row prints its name or input. Patches are then built, encoded,
 * decoded again and turned into an overlay. The calendar test takes its time from a test clock and
 * a fixed zone, so its result doesn't depend on the machine's date.
 */
#include "Models/Deals/LostClosure.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QTimeZone kRome(QByteArrayLiteral("Europe/Rome"));

// Turns a wall-clock time in Rome into an instant, with the offset of that date. Midnight on 25
// October 2026 is 22:00 UTC the day before; midnight on 26 October is 23:00 UTC.
Date inRome(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), kRome));
}

QString lostRepeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(LostClosureReasons, NormalisingAndReadingStoredReasons)
{
    // One visible character made of two code points, or four QChar units. Repeated 180 times it
    // has 720 units, so its row passes only if the limit counts visible characters instead of
    // QString::size().
    const QString thumb = QString::fromUtf8("👍🏽");
    struct Case {
        const char* name;
        QString raw;
        std::optional<QString> expected;
    };
    // Codes are trimmed but matched with case; free text needs the altro: prefix. 180 characters
    // after the prefix pass, 181 give no value instead of being cut. The result has one space
    // after the colon, whether the input had three or none.
    const Case cases[] = {
        {"code with spaces", QStringLiteral("  timing \n"), QStringLiteral("timing")},
        {"code in capitals", QStringLiteral("Prezzo"), std::nullopt},
        {"blank", QStringLiteral("  "), std::nullopt},
        {"plain text without prefix", QStringLiteral("troppo caro"), std::nullopt},
        {"two characters", QStringLiteral("altro:ok"), std::nullopt},
        {"free text trimmed", QStringLiteral("altro:   prezzo alto  "), QStringLiteral("altro: prezzo alto")},
        {"180 characters", QStringLiteral("altro: ") + lostRepeated(QStringLiteral("x"), 180),
         QStringLiteral("altro: ") + lostRepeated(QStringLiteral("x"), 180)},
        {"181 characters", QStringLiteral("altro: ") + lostRepeated(QStringLiteral("x"), 181), std::nullopt},
        {"180 emoji count as 180", QStringLiteral("altro:") + lostRepeated(thumb, 180),
         QStringLiteral("altro: ") + lostRepeated(thumb, 180)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LostClosureRules::normalizedReason(c.raw), c.expected) << c.name;

    EXPECT_EQ(LostClosureRules::otherReason(QStringLiteral(" prezzo ")), "altro: prezzo");
    EXPECT_EQ(LostClosureRules::otherReason(QStringLiteral("no")), std::nullopt);

    struct Stored {
        std::optional<QString> reason;
        std::optional<QString> text;
        std::optional<LostReasonChoice> choice;
    };
    // Reading accepts what normalising refuses: budget sparito has no prefix, yet comes back as
    // text. A choice needs an exact code, so timing with a leading space is read as text. The bare
    // prefix gives a present but empty text, not a missing one.
    const Stored stored[] = {
        {QStringLiteral("altro: troppo caro"), QStringLiteral("troppo caro"), std::nullopt},
        {QStringLiteral("altro"), std::nullopt, LostReasonChoice::altro},
        {QStringLiteral("no_fit"), std::nullopt, LostReasonChoice::noFit},
        {QStringLiteral("  budget sparito "), QStringLiteral("budget sparito"), std::nullopt},
        {QStringLiteral(" timing"), QStringLiteral("timing"), std::nullopt},
        {QStringLiteral("altro:"), QString(), std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Stored& s : stored) {
        const QString name = s.reason.value_or(QStringLiteral("<none>"));
        EXPECT_EQ(LostClosureRules::otherReasonText(s.reason), s.text) << name.toStdString();
        EXPECT_EQ(LostClosureRules::reasonChoice(s.reason), s.choice) << name.toStdString();
    }
}

TEST(LostClosureCompetitors, CleaningSuggestionsAndMemoryPaths)
{
    struct Patch {
        const char* reason;
        std::optional<QString> competitor;
        std::optional<QString> stored;
    };
    // The competitor is kept with the exact reason competitor; with prezzo or a capital C it is
    // dropped. Runs of spaces shrink to one, and a blank name is stored as no value.
    const Patch patches[] = {
        {"prezzo", QStringLiteral("Acme"), std::nullopt},
        {"competitor", QStringLiteral("  Acme   Cloud "), QStringLiteral("Acme Cloud")},
        {"competitor", QStringLiteral("   "), std::nullopt},
        {"competitor", std::nullopt, std::nullopt},
        {"Competitor", QStringLiteral("Acme"), std::nullopt},
    };
    for (const Patch& p : patches)
        EXPECT_EQ(
            DealLostClosurePatch::make(QString::fromUtf8(p.reason), p.competitor, ReopenChoice::never()).lostCompetitor,
            p.stored)
            << p.reason;

    // Acme appears twice, differing in case and a trailing space. The suggestions show it once, in
    // its first spelling, and leave out the missing and blank entries.
    const QList<std::optional<QString>> known = {QStringLiteral("Acme"), QStringLiteral("acme "), std::nullopt,
                                                 QStringLiteral("Beta  Srl"), QStringLiteral("  ")};
    struct Suggest {
        const char* query;
        int limit;
        QStringList expected;
    };
    // A query matches anywhere in a name, ignoring case, so cm finds Acme. A query that already
    // equals a known name brings back the whole list: ACME also returns Beta Srl. A limit of 0
    // gives an empty list.
    const Suggest suggestions[] = {
        {"", 10, {"Acme", "Beta Srl"}},
        {"srl", 10, {"Beta Srl"}},
        {"ACME", 10, {"Acme", "Beta Srl"}},
        {"cm", 10, {"Acme"}},
        {"zeta", 10, {}},
        {"", 1, {"Acme"}},
        {"", 0, {}},
        {" beta   srl ", 10, {"Acme", "Beta Srl"}},
    };
    for (const Suggest& s : suggestions)
        EXPECT_EQ(LostClosureRules::competitorSuggestions(QString::fromUtf8(s.query), known, s.limit), s.expected)
            << s.query << " " << s.limit;

    struct Path {
        const char* path;
        std::optional<QString> name;
    };
    // The path must be an .md file inside competitors/. Hyphens, underscores and spaces separate
    // words, and just the first letter of each word is raised, so iBM becomes IBM and not Ibm.
    // Separators alone give no value.
    const Path paths[] = {
        {"competitors/acme-cloud_srl.md", QStringLiteral("Acme Cloud Srl")},
        {"competitors/élan  vital.md", QString::fromUtf8("Élan Vital")},
        {"competitors/iBM.md", QStringLiteral("IBM")},
        {"competitors/.md", std::nullopt},
        {"competitors/-_-.md", std::nullopt},
        {"notes/acme.md", std::nullopt},
        {"competitors/acme.txt", std::nullopt},
        {"competitors.md", std::nullopt},
    };
    for (const Path& p : paths)
        EXPECT_EQ(LostClosureRules::competitorName(QString::fromUtf8(p.path)), p.name) << p.path;

    EXPECT_TRUE(LostClosureRules::isWonStatus(DealStatus::signed_()));
    EXPECT_TRUE(LostClosureRules::isWonStatus(DealStatus(QStringLiteral("closed_won"))));
    EXPECT_FALSE(LostClosureRules::isWonStatus(DealStatus(QStringLiteral("won"))));
    EXPECT_FALSE(LostClosureRules::isWonStatus(DealStatus::closedLost()));
}

TEST(LostClosureReopen, CalendarDaysAroundADaylightSavingChange)
{
    ASSERT_TRUE(kRome.isValid());
    // Rome leaves summer time in the night of 25 October 2026: tomorrow has 25 hours.
    talvo::testing::TestClock clock(inRome(2026, 10, 24, 15, 30));
    struct Case {
        const char* name;
        Date date;
        bool valid;
    };
    // Allowed dates run from the start of tomorrow to the last millisecond of day 365, in Rome's
    // calendar days. From 24 October 2026 at 15:30, 00:00 tomorrow is only eight and a half hours
    // away and still valid, so elapsed hours can't decide it.
    const Case cases[] = {
        {"00:00 tomorrow", inRome(2026, 10, 25, 0, 0), true},
        {"23:59 today", inRome(2026, 10, 24, 23, 59), false},
        {"now", clock.now(), false},
        {"last moment of day 365", inRome(2027, 10, 24, 23, 59, 59, 999), true},
        {"00:00 of day 366", inRome(2027, 10, 25, 0, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LostClosureRules::isValidReopenDate(c.date, clock.now(), kRome), c.valid) << c.name;
    EXPECT_FALSE(LostClosureRules::isValidReopenDate(std::nullopt, clock.now(), kRome));
    const ReopenDateRange range = LostClosureRules::reopenDateRange(clock.now(), kRome);
    EXPECT_EQ(range.upper, inRome(2027, 10, 25, 0, 0).addingSeconds(-0.001));

    // Late in the evening the next day starts 25 hours after the start of today.
    clock.setNow(inRome(2026, 10, 24, 23, 30));
    EXPECT_EQ(LostClosureRules::startOfDay(clock.now(), kRome), inRome(2026, 10, 24, 0, 0));
    struct Preset {
        const char* name;
        Date date;
        std::optional<int> days;
    };
    // Days are counted between calendar dates. From 23:30 on 24 October to 00:05 on 23 November
    // little more than 29 days pass, yet the dates are 30 apart and that preset is selected. A
    // distance of 45 matches no preset.
    const Preset presets[] = {
        {"30 days ahead, early", inRome(2026, 11, 23, 0, 5), 30},
        {"60 days ahead, late", inRome(2026, 12, 23, 23, 59), 60},
        {"90 days ahead", inRome(2027, 1, 22, 12, 0), 90},
        {"45 days ahead", inRome(2026, 12, 8, 9, 0), std::nullopt},
    };
    for (const Preset& p : presets)
        EXPECT_EQ(LostClosureRules::selectedPresetDays(p.date, clock.now(), kRome), p.days) << p.name;
    EXPECT_EQ(LostClosureRules::daysUntil(inRome(2026, 10, 20, 8, 0), clock.now(), kRome), -4);
    EXPECT_FALSE(LostClosureRules::selectedPresetDays(std::nullopt, clock.now(), kRome));

    // The server's default delay counts fixed days from the exact time.
    EXPECT_EQ(LostClosureRules::reopenDate(60, clock.now()), clock.now().addingSeconds(60 * 86400.0));
}

TEST(LostClosureBodies, ThreeWaysToWriteTheReopenDate)
{
    const Date date = Date::fromMilliseconds(1780000000123.9);
    // The three choices must stay apart in the JSON: never writes reopenAt as null, the server
    // default leaves the key out, and a date writes whole milliseconds. Treating null like an
    // absent key would turn one choice into another.
    const auto never = DealLostClosurePatch::make(QStringLiteral("prezzo"), std::nullopt, ReopenChoice::never());
    const auto later = DealLostClosurePatch::make(QStringLiteral("competitor"), QStringLiteral(" Acme  Cloud "),
                                                  ReopenChoice::serverDefault());
    const auto dated = DealLostClosurePatch::make(QStringLiteral("timing"), std::nullopt, ReopenChoice::on(date));
    EXPECT_EQ(encodeJson(never), R"({"status":"closed_lost","lostReason":"prezzo","reopenAt":null})");
    EXPECT_EQ(encodeJson(later), R"({"status":"closed_lost","lostReason":"competitor","lostCompetitor":"Acme Cloud"})");
    EXPECT_EQ(encodeJson(dated), R"({"status":"closed_lost","lostReason":"timing","reopenAt":1780000000123})");
    for (const auto& patch : {never, later, dated})
        EXPECT_EQ(decode<DealLostClosurePatch>(encodeJson(patch)).reopen.kind(), patch.reopen.kind());

    EXPECT_EQ(encodeJson(DealReopenAtPatch{}), R"({"reopenAt":null})");
    // The fraction is cut toward zero; rounding down would give -1501.
    EXPECT_EQ(encodeJson(DealReopenAtPatch{Date::fromMilliseconds(-1500.7)}), R"({"reopenAt":-1500})");

    const Date now = Date::fromSecondsSince1970(1760000000);
    // The patch leaves the date to the server, so the overlay works one out from the given
    // default: 1760000000 plus 30 days of 86400 seconds is 1762592000. The never patch has no
    // date, and an explicit date is kept with its fraction.
    EXPECT_EQ(LostOverlay::fromPatch(later, now, 30).reopenAt, now.addingSeconds(30 * 86400.0));
    EXPECT_EQ(LostOverlay::fromPatch(never, now, 30),
              (LostOverlay{QStringLiteral("prezzo"), std::nullopt, std::nullopt}));
    EXPECT_EQ(LostOverlay::fromPatch(dated, now, 30).reopenAt, date);
    EXPECT_EQ(LostOverlay::fromPatch(later, now, 30).lostCompetitor, "Acme Cloud");
}

TEST(LostClosureBodies, ActionAnswers)
{
    // A newDeal without a title is dropped and the answer still decodes. Decoded on its own, a
    // record with a malformed field fails.
    EXPECT_FALSE(decode<DealReopenResult>(R"({"newDeal": {"id": "d-2", "created": true}})").newDeal);
    EXPECT_FALSE(decode<DealReopenResult>(R"({"newDeal": null})").newDeal);
    EXPECT_EQ(decode<DealReopenResult>(R"({"newDeal": {"id": "d-2", "title": "Riprova", "created": true}})").newDeal,
              (DealReopenNewDeal{QStringLiteral("d-2"), QStringLiteral("Riprova"), true}));
    decodeFailure<DealReopenNewDeal>(R"({"id": "d-2", "title": "Riprova", "created": "sì"})");

    // Fields of the wrong type fall back to their defaults, but the answer itself must be an
    // object; an array fails.
    EXPECT_EQ(decode<DealKickoffResult>(R"({"created": "yes", "actionItemId": 4})"), DealKickoffResult{});
    EXPECT_EQ(decode<DealKickoffResult>(R"({"created": true, "actionItemId": "a-1"})"),
              (DealKickoffResult{true, QStringLiteral("a-1")}));
    decodeFailure<DealKickoffResult>("[]");

    EXPECT_EQ(decode<DealReopenAction>(R"("snooze")"), DealReopenAction::snooze);
    decodeFailure<DealReopenAction>(R"("Snooze")");
    EXPECT_EQ(encodeJson(DealReopenAction::dismiss), R"("dismiss")");
    EXPECT_EQ(allCases<DealReopenAction>().size(), 3);
}
