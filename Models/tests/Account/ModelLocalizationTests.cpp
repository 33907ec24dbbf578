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
    void storeRaw(const QString& value) { store().set(QStringLiteral("quenta.workspace.locale"), value); }
};

} // namespace

TEST_F(ModelLanguageChoice, StoredValuesAreUsedUnchangedAndOnlyEnglishPrefixesGiveEnglish)
{
    const struct {
        const char* stored;
        bool english;
    } rows[] = {
        {"EN-US", true}, {"en-GB", true}, {"en", true}, {"", false}, {"fr-FR", false}, {"it-IT", false},
    };
    for (const auto& row : rows) {
        storeRaw(QString::fromUtf8(row.stored));
        EXPECT_EQ(ModelLocalization::isEnglish(), row.english) << row.stored;
        EXPECT_EQ(ModelLocalization::currentLocale(), QString::fromUtf8(row.stored));
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Perso"), QStringLiteral("Lost")),
                  row.english ? "Lost" : "Perso");
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Lead"), QStringLiteral("Lead")), "Lead");
    }
}

TEST_F(ModelLanguageChoice, SetLocaleThenNilOrAnotherVariantKeepsEnglish)
{
    ModelLocalization::setLocale(QStringLiteral("en-US"));
    EXPECT_TRUE(ModelLocalization::isEnglish());
    ModelLocalization::setLocale(QStringLiteral("en-GB"));
    ModelLocalization::setLocale(std::nullopt);
    EXPECT_TRUE(ModelLocalization::isEnglish());
    EXPECT_EQ(ModelLocalization::currentLocale(), "en-US");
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
    // Nothing stored: the default decides, and is not written.
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
    EXPECT_FALSE(store().contains(QStringLiteral("quenta.workspace.locale")));
}

// Before the app hands its settings over (and in a program that never does)
// the default decides, and a chosen locale is kept nowhere.
TEST_F(ModelLanguageChoice, WithoutSettingsTheDefaultHoldsAndNothingIsStored)
{
    storeRaw(QStringLiteral("en-US"));
    SettingsStore* const given = ModelLocalization::useSettings(nullptr);
    EXPECT_EQ(given, &store()) << "the test's own settings were in use";
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
    ModelLocalization::setLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(ModelLocalization::currentLocale(), ModelLocalization::defaultLocale());
    ModelLocalization::useSettings(given);
    EXPECT_EQ(ModelLocalization::currentLocale(), QStringLiteral("en-US")) << "the choice of the settings in use";
}

// Labels are built on worker threads while the user switches the language on
// the main thread: each label is one of the two texts, never a torn read, and
// the very next label after a switch follows it.
TEST_F(ModelLanguageChoice, LabelsOnWorkerThreadsFollowTheMainThreadsSwitches)
{
    ModelLocalization::setLocale(QStringLiteral("it-IT"));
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
        ModelLocalization::setLocale(english ? QStringLiteral("en-US") : QStringLiteral("it-IT"));
        EXPECT_EQ(ModelLocalization::text(QStringLiteral("Vinto"), QStringLiteral("Won")), english ? "Won" : "Vinto");
    }
    while (labels.load() < 100)
        std::this_thread::yield();
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
}
