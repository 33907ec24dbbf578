/*
 * Checks the widget texts row by row: each test builds a table of inputs and expected strings,
 * then walks it with GoogleTest. The language choice has two outcomes, English for a matching
 * locale and Italian for the rest, including no locale at all. Expectations are non-fatal and run
 * under a trace, so a failing row is named and the remaining rows still run. The tests share no
 * state and need no particular order.
 */
#include "SharedKit/WidgetTexts.h"

#include <gtest/gtest.h>

namespace talvo::sharedkit {
namespace {

TEST(CompanionLanguageTest, EnglishOnlyForEnPrefixes)
{
    // The match looks at the first two letters and ignores case, with no separator required:
    // "EN_us" and "eng" both count as English. Nothing is trimmed, so " en" falls to Italian, as
    // do an empty string and a missing locale.
    const struct {
        std::optional<QString> locale;
        bool english;
    } cases[] = {
        {QStringLiteral("en-GB"), true},  {QStringLiteral("EN_us"), true},
        {QStringLiteral("en"), true},     {QStringLiteral("eng"), true},
        {QStringLiteral("de-DE"), false}, {QStringLiteral(""), false},
        {QStringLiteral("it-IT"), false}, {QStringLiteral("fr-FR"), false},
        {QStringLiteral(" en"), false},   {std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The placeholder keeps the row without a locale distinct from the row with an empty one
        // in failure output.
        SCOPED_TRACE(c.locale.value_or(QStringLiteral("(nessuno)")).toStdString());
        EXPECT_EQ(usesEnglish(c.locale), c.english);
        EXPECT_EQ(WidgetCopy::today(c.locale), c.english ? u"Today" : u"Oggi");
        // The same locale goes through three entry points, so the language test, the plain copy
        // and the stage table have to agree on each row.
        EXPECT_EQ(DealStageLabels::label(QStringLiteral("qualified"), c.locale),
                  c.english ? u"Qualified" : u"Qualificato");
    }
}

TEST(DealStageLabelsTest, TableAndBuiltLabels)
{
    // Known stages are translated; others are built from the identifier, in the same way for
    // either language. Empty pieces between underscores vanish, so "__x__y" gives "X Y" and "___"
    // gives an empty label. Lookup is case-sensitive: "CLOSED_WON" misses the "closed_won" entry
    // and becomes "CLOSED WON", its capitals kept.
    const struct {
        const char* stage;
        std::optional<QString> locale;
        const char* expected;
    } cases[] = {
        {"closed_won", QStringLiteral("en-US"), "Won"},
        {"closed_won", std::nullopt, "Vinto"},
        {"closed_lost", QStringLiteral("it-IT"), "Perso"},
        {"proposal_sent", QStringLiteral("en"), "Proposal"},
        {"qualify_to_buy", std::nullopt, "Qualify to Buy"},
        {"demo_booked", QStringLiteral("en-GB"), "Demo Booked"},
        {"CLOSED_WON", QStringLiteral("en-US"), "CLOSED WON"},
        {"custom_stage_2", QStringLiteral("en"), "Custom Stage 2"},
        {"follow_up", std::nullopt, "Follow Up"},
        {"__x__y", std::nullopt, "X Y"},
        {"Lead", std::nullopt, "Lead"},
        {"élite_partner", std::nullopt, "Élite Partner"},
        {"", std::nullopt, ""},
        {"___", QStringLiteral("en"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Both sides are decoded as UTF-8 because a row starts with an accented letter, which must
        // be capitalised too.
        EXPECT_EQ(DealStageLabels::label(QString::fromUtf8(c.stage), c.locale), QString::fromUtf8(c.expected));
    }
    // The set holds raw stage identifiers, not labels, and QSet equality ignores order.
    EXPECT_EQ(DealStageLabels::closedStages(),
              (QSet<QString>{QStringLiteral("closed_won"), QStringLiteral("closed_lost")}));
}

TEST(WidgetCopyTest, TextsInBothLanguages)
{
    // Calls without an argument must give the Italian text, so the default locale is tested along
    // with the explicit English one.
    const std::optional<QString> english = QStringLiteral("en-US");
    const struct {
        QString italian;
        QString english;
        const char* expectedItalian;
        const char* expectedEnglish;
    } cases[] = {
        {WidgetCopy::momentumTitle(), WidgetCopy::momentumTitle(english), "Slancio", "Momentum"},
        {WidgetCopy::momentumRingsEmpty(), WidgetCopy::momentumRingsEmpty(english),
         "Apri l'app una volta: gli anelli si riempiono da lì.", "Open the app once: the rings fill in from there."},
        {WidgetCopy::openAppToRefresh(), WidgetCopy::openAppToRefresh(english), "Apri Talvo SI per aggiornare",
         "Open Talvo SI to refresh"},
        {WidgetCopy::allSetForToday(), WidgetCopy::allSetForToday(english), "Tutto in ordine per oggi.",
         "You're all set for today."},
        {WidgetCopy::stop(), WidgetCopy::stop(english), "Ferma", "Stop"},
        {WidgetCopy::pipelineTitle(), WidgetCopy::pipelineTitle(english), "Pipeline", "Pipeline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedEnglish);
        EXPECT_EQ(c.italian, QString::fromUtf8(c.expectedItalian));
        EXPECT_EQ(c.english, QString::fromUtf8(c.expectedEnglish));
    }
}

TEST(WidgetCopyTest, CountsArePlainAndNeverPluralised)
{
    // Numbers go in as plain digits: 12345 gets no thousands separator and -3 keeps its sign. The
    // wording stays fixed whatever the count, so 1 still gives "1 urgenti" and "1 days ago".
    // French stands for a locale that falls back to Italian.
    const std::optional<QString> english = QStringLiteral("en");
    const std::optional<QString> french = QStringLiteral("fr-FR");
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {WidgetCopy::urgentCount(1), "1 urgenti"},
        {WidgetCopy::urgentCount(1, english), "1 urgent"},
        {WidgetCopy::urgentCount(-3, french), "-3 urgenti"},
        {WidgetCopy::overdueCount(12345, english), "12345 overdue"},
        {WidgetCopy::overdueFollowUpsCount(2), "2 follow-up scaduti"},
        {WidgetCopy::overdueFollowUpsCount(2, english), "2 overdue follow-ups"},
        {WidgetCopy::atRiskCount(0), "0 a rischio"},
        {WidgetCopy::lastContactDaysAgo(1), "Ultimo contatto: 1 giorni fa"},
        {WidgetCopy::lastContactDaysAgo(1, english), "Last contact: 1 days ago"},
        {WidgetCopy::cardsProgress(3, 10), "3/10 biglietti"},
        {WidgetCopy::connectionsProgress(1000, 2000, english), "1000/2000 connections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
    }
}

} // namespace
} // namespace talvo::sharedkit
