/*
 * Checks the rules behind the follow-up composer: the scheduling window and presets, text counts
 * and templates, length hints per channel and the line about the last contact. Every
 * time-dependent rule is given its own present moment and zone, so the results do not hang on the
 * machine's clock. Times are built from Rome wall-clock values by one helper. The wording is
 * checked in Italian and English, chosen by a boolean argument.
 */
#include "Models/FollowUps/FollowUpComposerRules.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;
namespace Rules = talvo::models::FollowUpComposerRules;

namespace {

// Shared by the instant helper and the rules under test, so that expected and computed times use
// the same zone.
const QTimeZone& composerRome()
{
    static const QTimeZone zone("Europe/Rome");
    return zone;
}

// The seconds default to zero; only the cases close to a limit, such as 17:58:59, pass them.
Date composerInstant(int y, int m, int d, int h, int min, int s = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), composerRome()));
}

} // namespace

TEST(FollowUpComposerRules, WindowAndPresets)
{
    const Date now = composerInstant(2025, 10, 8, 10, 0);
    // The lower bound lies two minutes ahead of now, which leaves the present moment itself
    // outside the window.
    const auto window = Rules::schedulingWindow(now, composerRome());
    EXPECT_EQ(window.lower, now.addingSeconds(120));
    // The clocks go back in between, so the window spans 721 hours. Adding 30 times 24 hours would
    // end it at 09:00.
    EXPECT_EQ(window.upper, composerInstant(2025, 11, 7, 10, 0)); // 30 calendar days, across the end of summer time
    EXPECT_TRUE(Rules::isWithinWindow(window.lower, now, composerRome()));
    EXPECT_TRUE(Rules::isWithinWindow(window.upper, now, composerRome()));
    // A time one minute ahead is moved up to the lower bound, and one ten days past the end is
    // moved back to the upper bound.
    EXPECT_EQ(Rules::clampToWindow(now.addingSeconds(60), now, composerRome()), now.addingSeconds(120));
    EXPECT_EQ(Rules::clampToWindow(composerInstant(2025, 11, 17, 10, 0), now, composerRome()), window.upper);

    using S = Rules::SchedulePreset;
    using R = Rules::ReminderPreset;
    // Each case carries its own present moment, as the interesting inputs are particular weekdays
    // and minutes.
    struct Case {
        const char* name;
        Date now;
        std::function<std::optional<Date>(Date)> preset;
        std::optional<Date> expected;
    };
    // From 20:00 on 28 March, three days on is 31 March at 09:00: days are counted, not 72 hours,
    // and the clock change on the 30th does not shift the hour. The last case crosses the autumn
    // change in the same way. Only the one-hour reminder is a plain sum of seconds.
    const std::vector<Case> cases = {
        {"tomorrow at 23:59:30", composerInstant(2025, 10, 8, 23, 59, 30),
         [](Date n) { return Rules::date(S::tomorrowMorning, n, composerRome()); }, composerInstant(2025, 10, 9, 9, 0)},
        {"Monday 09:00 gives next week", composerInstant(2025, 10, 13, 9, 0),
         [](Date n) { return Rules::date(S::mondayMorning, n, composerRome()); }, composerInstant(2025, 10, 20, 9, 0)},
        {"Sunday gives tomorrow", composerInstant(2025, 10, 12, 9, 0),
         [](Date n) { return Rules::date(S::mondayMorning, n, composerRome()); }, composerInstant(2025, 10, 13, 9, 0)},
        {"in three days", composerInstant(2025, 3, 28, 20, 0),
         [](Date n) { return Rules::date(S::inThreeDays, n, composerRome()); }, composerInstant(2025, 3, 31, 9, 0)},
        {"tonight at 17:58:59", composerInstant(2025, 10, 8, 17, 58, 59),
         [](Date n) { return Rules::date(R::tonight, n, composerRome()); }, composerInstant(2025, 10, 8, 18, 0)},
        {"tonight at 17:59:30", composerInstant(2025, 10, 8, 17, 59, 30),
         [](Date n) { return Rules::date(R::tonight, n, composerRome()); }, std::nullopt},
        {"tonight at 20:00", composerInstant(2025, 10, 8, 20, 0),
         [](Date n) { return Rules::date(R::tonight, n, composerRome()); }, std::nullopt},
        {"in one hour", now, [](Date n) { return Rules::date(R::inOneHour, n, composerRome()); },
         now.addingSeconds(3600)},
        {"reminder tomorrow", composerInstant(2025, 10, 25, 22, 0),
         [](Date n) { return Rules::date(R::tomorrowMorning, n, composerRome()); },
         composerInstant(2025, 10, 26, 9, 0)},
    };
    // The name is printed on failure, since the lambdas would not tell which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(c.preset(c.now), c.expected) << c.name;
}

TEST(FollowUpComposerRules, WordsTemplatesAndCommands)
{
    EXPECT_EQ(Rules::wordCount(QStringLiteral("   ")), 0);
    EXPECT_EQ(Rules::characterCount(QStringLiteral("  \n ")), 0);
    // The line separator U+2028, the tab and the double space each part two words, and the outer
    // spaces add none: four words.
    EXPECT_EQ(Rules::wordCount(QStringLiteral(" Ciao\u2028Giulia,\tcome  va? ")), 4);
    EXPECT_EQ(Rules::characterCount(QStringLiteral(" caffe\u0301 \U0001F44B\U0001F3FD ")), 7);

    // The three ways a known name can lack or have a value: text with outer spaces, blank text and
    // null.
    const QMap<QString, std::optional<QString>> variables = {
        {"name", QStringLiteral("  Giulia ")}, {"company", QStringLiteral(" ")}, {"deal", std::nullopt}};
    EXPECT_EQ(Rules::fillTemplate(QStringLiteral("Ciao {{ Name }}, {{name}} di {{company}} {{deal}} {{first_name}} "
                                                 "{{missing}}"),
                                  variables),
              QStringLiteral("Ciao Giulia, Giulia di {{company}} {{deal}} {{first_name}} {{missing}}"));
    // Null texts are skipped, and an empty list contains nothing. A name with an underscore is not
    // recognised as a variable, unlike the single word with spaces around it.
    EXPECT_TRUE(Rules::containsTemplateVariables({std::nullopt, QStringLiteral("Ciao {{ nome }}")}));
    EXPECT_FALSE(Rules::containsTemplateVariables({std::nullopt, QStringLiteral("{{first_name}}")}));
    EXPECT_FALSE(Rules::containsTemplateVariables({}));

    // Matching ignores case, allows "e-mail" before "follow-up" and starts at the very first
    // character, so the leading space in the last example prevents a match.
    EXPECT_TRUE(Rules::isSendFollowUpCommand(QStringLiteral("INVIA IL FOLLOW-UP a Giulia")));
    EXPECT_TRUE(Rules::isSendFollowUpCommand(QStringLiteral("Send the e-mail follow-up to Giulia")));
    EXPECT_FALSE(Rules::isSendFollowUpCommand(QStringLiteral("Send the e-mail to Giulia")));
    EXPECT_FALSE(Rules::isSendFollowUpCommand(QStringLiteral(" invia il follow-up a Giulia")));
}

TEST(FollowUpComposerRules, LengthHintsAndLastContact)
{
    // Joined by single spaces, the lengths can be worked out: 20 times 6 letters plus 19 spaces is
    // 139, 30 plus 29 is 59, and 45 plus 44 is 89.
    const QString twenty = QStringList(20, QStringLiteral("parola")).join(u' ');
    const QString thirty = QStringList(30, QStringLiteral("w")).join(u' ');
    const QString fortyFive = QStringList(45, QStringLiteral("w")).join(u' ');
    // The advice appears only outside the suggested range. Both ends belong to the range, so 30
    // and 45 words get the bare counts.
    EXPECT_EQ(Rules::lengthHint(FollowUpChannel::whatsapp, twenty, false),
              QStringLiteral("139 caratteri \u00B7 20 parole (consigliate 30-45)"));
    EXPECT_EQ(Rules::lengthHint(FollowUpChannel::whatsapp, thirty, true),
              QStringLiteral("59 characters \u00B7 30 words"));
    EXPECT_EQ(Rules::lengthHint(FollowUpChannel::whatsapp, fortyFive, true),
              QStringLiteral("89 characters \u00B7 45 words"));
    // E-mail has no suggested range, hence no hint at all, and no length of it counts as outside.
    EXPECT_EQ(Rules::lengthHint(FollowUpChannel::email, twenty, true), std::nullopt);
    EXPECT_TRUE(Rules::isOutsideSuggestedLength(FollowUpChannel::linkedin, twenty));
    EXPECT_FALSE(Rules::isOutsideSuggestedLength(FollowUpChannel::email, twenty));
    EXPECT_EQ(Rules::suggestedWordRange(FollowUpChannel::unknown), std::nullopt);

    const Date now = composerInstant(2025, 10, 8, 10, 0);
    struct Case {
        std::optional<FollowUpLastContact> contact;
        const char* italian;
        const char* english;
    };
    // Without a time the answer is "never", even if a day count of 3 is given. With a time, a
    // given count takes precedence: 5 yields five days ago although the time is now. A negative
    // count reads as today. The channel named is the one asked for, not the contact's own email.
    const std::vector<Case> cases = {
        {std::nullopt, "Ultimo contatto: WhatsApp \u00B7 mai", "Last contact: WhatsApp \u00B7 never"},
        {FollowUpLastContact{FollowUpChannel::email, std::nullopt, 3, {}, {}}, "Ultimo contatto: WhatsApp \u00B7 mai",
         "Last contact: WhatsApp \u00B7 never"},
        {FollowUpLastContact{FollowUpChannel::email, now, 0, {}, {}}, "Ultimo contatto: WhatsApp \u00B7 oggi",
         "Last contact: WhatsApp \u00B7 today"},
        {FollowUpLastContact{FollowUpChannel::email, now, 1, {}, {}}, "Ultimo contatto: WhatsApp \u00B7 ieri",
         "Last contact: WhatsApp \u00B7 yesterday"},
        {FollowUpLastContact{FollowUpChannel::email, now, 5, {}, {}}, "Ultimo contatto: WhatsApp \u00B7 5 gg fa",
         "Last contact: WhatsApp \u00B7 5 days ago"},
        {FollowUpLastContact{FollowUpChannel::email, now, -2, {}, {}}, "Ultimo contatto: WhatsApp \u00B7 oggi",
         "Last contact: WhatsApp \u00B7 today"},
        // Calendar days in the zone: 23:30 the evening before is yesterday.
        {FollowUpLastContact{FollowUpChannel::email, composerInstant(2025, 10, 7, 23, 30), std::nullopt, {}, {}},
         "Ultimo contatto: WhatsApp \u00B7 ieri", "Last contact: WhatsApp \u00B7 yesterday"},
    };
    for (const Case& c : cases) {
        // The same contact goes through both languages, so the choice of day wording cannot drift
        // between them.
        EXPECT_EQ(Rules::lastContactLine(c.contact, FollowUpChannel::whatsapp, now, composerRome(), false),
                  QString::fromUtf8(c.italian));
        EXPECT_EQ(Rules::lastContactLine(c.contact, FollowUpChannel::whatsapp, now, composerRome(), true),
                  QString::fromUtf8(c.english));
    }
    // An unknown channel still gets a readable name in the line.
    EXPECT_EQ(Rules::lastContactLine(std::nullopt, FollowUpChannel::unknown, now, composerRome(), false),
              QStringLiteral("Ultimo contatto: Altro \u00B7 mai"));
}
