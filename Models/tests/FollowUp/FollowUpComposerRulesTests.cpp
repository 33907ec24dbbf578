/*
 * Checks the composer's rules for choosing a send or reminder time, then its word counts,
 * templates and command recognition. The current time and the zone are passed to each time rule,
 * so expected instants can be written as fixed wall-clock times in Rome. Several dates lie around
 * the clock changes of 2025, where counting hours and counting calendar days give different
 * answers.
 */
#include "Models/FollowUp/FollowUpComposerRules.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;
namespace Rules = talvo::models::FollowUpComposerRules;

namespace {

// A local static is built on first use and lives until the program ends, so the returned reference
// stays valid.
const QTimeZone& composerRome()
{
    static const QTimeZone zone("Europe/Rome");
    return zone;
}

// Takes a wall-clock time and lets Qt find the offset for that date: 10:00 on 8 October is 08:00
// UTC, but 10:00 on 7 November is 09:00 UTC.
Date composerInstant(int y, int m, int d, int h, int min, int s = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), composerRome()));
}

} // namespace

TEST(FollowUpComposerRules, WindowAndPresets)
{
    const Date now = composerInstant(2025, 10, 8, 10, 0);
    const auto window = Rules::schedulingWindow(now, composerRome());
    EXPECT_EQ(window.lower, now.addingSeconds(120));
    EXPECT_EQ(window.upper, composerInstant(2025, 11, 7, 10, 0)); // 30 calendar days, across the end of summer time
    // Both ends belong to the window.
    EXPECT_TRUE(Rules::isWithinWindow(window.lower, now, composerRome()));
    EXPECT_TRUE(Rules::isWithinWindow(window.upper, now, composerRome()));
    EXPECT_EQ(Rules::clampToWindow(now.addingSeconds(60), now, composerRome()), now.addingSeconds(120));
    EXPECT_EQ(Rules::clampToWindow(composerInstant(2025, 11, 17, 10, 0), now, composerRome()), window.upper);

    using S = Rules::SchedulePreset;
    using R = Rules::ReminderPreset;
    // The preset is wrapped in a function because schedule and reminder presets are different
    // types; the optional result allows for a preset that has no time to offer.
    struct Case {
        const char* name;
        Date now;
        std::function<std::optional<Date>(Date)> preset;
        std::optional<Date> expected;
    };
    // Morning presets go to 09:00 on a calendar day, whatever the present hour. Monday never means
    // today, even at exactly 09:00. Tonight means 18:00 and needs some lead time: 61 seconds
    // before is accepted, 30 seconds before is not.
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
    for (const Case& c : cases)
        EXPECT_EQ(c.preset(c.now), c.expected) << c.name;
}

TEST(FollowUpComposerRules, WordsTemplatesAndCommands)
{
    EXPECT_EQ(Rules::wordCount(QStringLiteral("   ")), 0);
    EXPECT_EQ(Rules::characterCount(QStringLiteral("  \n ")), 0);
    EXPECT_EQ(Rules::wordCount(QStringLiteral(" Ciao\u2028Giulia,\tcome  va? ")), 4);
    // Counts what a reader sees after trimming: five letters, with the combining accent part of
    // the last, one space, and one emoji with its skin tone make 7. Counting UTF-16 units would
    // give 11.
    EXPECT_EQ(Rules::characterCount(QStringLiteral(" caffe\u0301 \U0001F44B\U0001F3FD ")), 7);

    const QMap<QString, std::optional<QString>> variables = {
        {"name", QStringLiteral("  Giulia ")}, {"company", QStringLiteral(" ")}, {"deal", std::nullopt}};
    // Names match without regard to case or inner spaces, and values are trimmed. A blank, null or
    // missing value leaves the placeholder visible instead of a gap in the sentence.
    EXPECT_EQ(Rules::fillTemplate(QStringLiteral("Ciao {{ Name }}, {{name}} di {{company}} {{deal}} {{first_name}} "
                                                 "{{missing}}"),
                                  variables),
              QStringLiteral("Ciao Giulia, Giulia di {{company}} {{deal}} {{first_name}} {{missing}}"));
    EXPECT_TRUE(Rules::containsTemplateVariables({std::nullopt, QStringLiteral("Ciao {{ nome }}")}));
    EXPECT_FALSE(Rules::containsTemplateVariables({std::nullopt, QStringLiteral("{{first_name}}")}));
    EXPECT_FALSE(Rules::containsTemplateVariables({}));

    EXPECT_TRUE(Rules::isSendFollowUpCommand(QStringLiteral("INVIA IL FOLLOW-UP a Giulia")));
    EXPECT_TRUE(Rules::isSendFollowUpCommand(QStringLiteral("Send the e-mail follow-up to Giulia")));
    // Naming the e-mail is not enough; the follow-up itself has to be mentioned.
    EXPECT_FALSE(Rules::isSendFollowUpCommand(QStringLiteral("Send the e-mail to Giulia")));
    EXPECT_FALSE(Rules::isSendFollowUpCommand(QStringLiteral(" invia il follow-up a Giulia")));
}
