#include "Models/Common/ModelLocalization.h"

#include "AccountTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

class ModelLanguageChoice : public WorkspaceLanguageTest {
protected:
    // As the app's settings read it, any text.
    static void useRaw(const QString& value) { ModelLocalization::useWorkspaceLocale(value); }
};

} // namespace

TEST_F(ModelLanguageChoice, TheLocaleHandedOverIsUsedUnchangedAndOnlyEnglishPrefixesGiveEnglish)
{
    const struct {
        const char* stored;
        bool english;
    } rows[] = {
        {"EN-US", true}, {"en-GB", true}, {"en", true}, {"", false}, {"fr-FR", false}, {"it-IT", false},
    };
    for (const auto& row : rows) {
        useRaw(QString::fromUtf8(row.stored));
        EXPECT_EQ(ModelLocalization::isEnglish(), row.english) << row.stored;
        EXPECT_EQ(ModelLocalization::currentLocale(), QString::fromUtf8(row.stored));
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Perso"), QStringLiteral("Lost")),
                  row.english ? "Lost" : "Perso");
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Lead"), QStringLiteral("Lead")), "Lead");
    }
}

TEST_F(ModelLanguageChoice, DefaultLocaleFollowsThePreferredLanguages)
{
    const struct {
        QStringList languages;
        const char* locale;
    } rows[] = {
        {{"en"}, "en-US"}, {{"en-GB"}, "en-US"}, {{"EN"}, "en-US"},
        {{"de"}, "it-IT"}, {{"fr-CA"}, "it-IT"}, {{}, "it-IT"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ModelLocalization::defaultLocale(row.languages), row.locale) << row.languages.join(',').toStdString();
    // None handed over: the default decides.
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
}

// Before the app hands a locale over (and in a program that never does) the
// default decides; a locale handed over holds until the next one, none among
// them.
TEST_F(ModelLanguageChoice, UntilALocaleIsHandedOverTheDefaultHolds)
{
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
    EXPECT_EQ(ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US")), std::nullopt);
    EXPECT_EQ(ModelLocalization::currentLocale(), QStringLiteral("en-US"));
    EXPECT_EQ(ModelLocalization::useWorkspaceLocale(std::nullopt), QStringLiteral("en-US")) << "the one before";
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
}

// Labels are built on worker threads while the user switches the language on
// the main thread: each label is one of the two texts, never a torn read, and
// the very next label after a switch follows it.
TEST_F(ModelLanguageChoice, LabelsOnWorkerThreadsFollowTheMainThreadsSwitches)
{
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    std::atomic<bool> stop = false;
    std::atomic<int> wrong = 0;
    std::atomic<int> labels = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            while (!stop.load()) {
                const QString label = ModelLocalization::text(QStringLiteral("Vinto"), QStringLiteral("Won"));
                if (label != QLatin1String("Vinto") && label != QLatin1String("Won"))
                    ++wrong;
                const QString locale = ModelLocalization::currentLocale();
                if (locale != QLatin1String("it-IT") && locale != QLatin1String("en-US"))
                    ++wrong;
                ++labels;
            }
        });
    for (int round = 0; round < 100; ++round) {
        const bool english = round % 2 == 0;
        ModelLocalization::useWorkspaceLocale(english ? QStringLiteral("en-US") : QStringLiteral("it-IT"));
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Vinto"), QStringLiteral("Won")), english ? "Won" : "Vinto");
    }
    while (labels.load() < 100)
        std::this_thread::yield();
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
}
