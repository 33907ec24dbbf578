// The calendar settings the desktop's calendars, the calendar files and the
// settings window share, over a real settings file: what each stored value
// reads as, what each write leaves in the file, and the signal of each.

#include "Platform/Calendar/CalendarSettings.h"

#include "Platform/Calendar/CalendarStore.h"
#include "Support/Settings.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::platform;

namespace {

// Each test lays a CalendarSettings over a SettingsStore on a settings.json of its own folder,
// then writes through one and reads through the other, so both sides must agree on keys and value
// types. The store is declared first since the settings work on it and must be destroyed before
// it.
class CalendarSettingsTest : public talvo::testing::TempFolderTest {};

TEST_F(CalendarSettingsTest, TheAnswerReadsAsEarlierVersionsStoredIt)
{
    SettingsStore store(path(QStringLiteral("settings.json")));
    CalendarSettings settings(store);
    // An empty `stored` stands for a key absent from the store, not for a null value in it.
    struct Case {
        std::optional<SettingValue> stored;
        CalendarAuthorization authorization;
    };
    // Only a real boolean is an answer: 1 and the text "true" are not converted, and read like a
    // missing key, so neither grants access.
    const Case cases[] = {
        {std::nullopt, CalendarAuthorization::notDetermined},
        {SettingValue(true), CalendarAuthorization::fullAccess},
        {SettingValue(false), CalendarAuthorization::denied},
        {SettingValue(1), CalendarAuthorization::notDetermined},
        {SettingValue(QStringLiteral("true")), CalendarAuthorization::notDetermined},
    };
    // The cases share one store, so the one without a value removes the key rather than rely on
    // its place in the table.
    for (const Case& c : cases) {
        if (c.stored)
            store.set(QStringLiteral("calendarAccess"), *c.stored);
        else
            store.remove(QStringLiteral("calendarAccess"));
        EXPECT_EQ(calendarAuthorization(settings.access()), c.authorization);
    }

    settings.setAccess(false);
    // A refusal stays in the store as false, which keeps it apart from an answer not yet given.
    EXPECT_EQ(store.value(QStringLiteral("calendarAccess")), SettingValue(false));
    settings.setAccess(std::nullopt);
    EXPECT_FALSE(store.contains(QStringLiteral("calendarAccess"))) << "forgotten, to be asked again";
}

TEST_F(CalendarSettingsTest, TheListsAreArraysOfTextsAndAnEmptyOneRemovesItsKey)
{
    SettingsStore store(path(QStringLiteral("settings.json")));
    CalendarSettings settings(store);
    EXPECT_TRUE(settings.files().isEmpty());
    settings.setFiles({QStringLiteral("/home/anna/lavoro.ics"), QStringLiteral("~/Calendari")});
    settings.setExcludedSources({QStringLiteral("compleanni")});
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("calendarFiles")),
              (QStringList{QStringLiteral("/home/anna/lavoro.ics"), QStringLiteral("~/Calendari")}));
    EXPECT_EQ(store.stringArrayValue(QStringLiteral("calendarExcludedSources")),
              QStringList{QStringLiteral("compleanni")});
    // A second store on the same path has to read the file, so the list must be written out by the
    // time setFiles returns.
    EXPECT_EQ(SettingsStore(store.filePath()).stringArrayValue(QStringLiteral("calendarFiles")), settings.files())
        << "on disk";

    store.set(QStringLiteral("calendarFiles"), QStringLiteral("/home/anna/lavoro.ics"));
    EXPECT_TRUE(settings.files().isEmpty()) << "a text is no list";
    // The key holds "compleanni" from the write above, so its absence afterwards comes from this
    // call.
    settings.setExcludedSources({});
    EXPECT_FALSE(store.contains(QStringLiteral("calendarExcludedSources")));
}

// Whoever writes the store, each key tells its own change, and only once its reading changed.
TEST_F(CalendarSettingsTest, EachKeySignalsItsOwnChangeWhoeverWritesTheStore)
{
    SettingsStore store(path(QStringLiteral("settings.json")));
    CalendarSettings settings(store);
    QStringList heard;
    // Connected without a context object, the lambdas run inside the emission itself, so `heard`
    // can be checked without an event loop and keeps the order of the writes.
    QObject::connect(&settings, &CalendarSettings::accessChanged, [&] { heard.append(QStringLiteral("access")); });
    QObject::connect(&settings, &CalendarSettings::filesChanged, [&] { heard.append(QStringLiteral("files")); });
    QObject::connect(&settings, &CalendarSettings::excludedSourcesChanged,
                     [&] { heard.append(QStringLiteral("excluded")); });

    // The 1 still reads as no answer and the empty list as no files, just as when the keys were
    // absent; the third key belongs to none of the three signals.
    store.set(QStringLiteral("calendarAccess"), 1);
    store.set(QStringLiteral("calendarFiles"), QStringList());
    store.set(QStringLiteral("autoStopAtMeetingEnd"), false);
    EXPECT_TRUE(heard.isEmpty()) << "stored, but each reads as before";
    store.set(QStringLiteral("calendarAccess"), true);
    settings.setFiles({QStringLiteral("/home/anna/lavoro.ics")});
    store.set(QStringLiteral("calendarExcludedSources"), QStringList{QStringLiteral("compleanni")});
    settings.setAccess(std::nullopt);
    // Four writes, two through the store and two through the settings, give four entries: one made
    // through the settings is not told twice, and forgetting the answer counts as a change from
    // true.
    EXPECT_EQ(heard,
              (QStringList{QStringLiteral("access"), QStringLiteral("files"), QStringLiteral("excluded"),
                           QStringLiteral("access")}));
}

} // namespace
