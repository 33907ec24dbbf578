/*
 * Checks how the static getters and setters of AppEnvironment turn raw stored values into typed
 * settings. The fixture puts a settings store on a temporary file behind those statics, so a test
 * writes a raw value through the store and reads it through AppEnvironment, or goes the other way
 * to see what a setter wrote. The cases cover absent keys, values of the wrong type, and text that
 * is blank or nearly right.
 */
#include "Talvo_Desk/Shell/AppConfig.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "Support/Settings.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

using talvo::SettingsStore;
using talvo::SettingValue;
using talvo::coach::CopilotFrequency;
using talvo::desk::AppConfig;
using talvo::desk::AppEnvironment;

// Each test gets its own store and scope, so a value set in one test can't reach another.
class EnvironmentSettings : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because path() on the next line relies on its temporary folder.
        TempFolderTest::SetUp();
        store_ = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        scope_ = std::make_unique<talvo::ScopedStandardSettings>(*store_);
    }
    void TearDown() override
    {
        // The scope was built on a reference to the store, so it has to end while the store is
        // still alive.
        scope_.reset();
        store_.reset();
    }
    // Valid only between SetUp and TearDown, since it dereferences the owned pointer.
    SettingsStore& store() { return *store_; }

private:
    // Declared before scope_ so that implicit destruction, which runs in reverse order, also ends
    // the scope first.
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<talvo::ScopedStandardSettings> scope_;
};

// Nothing has been written to the store here, so these are the answers for absent keys.
TEST_F(EnvironmentSettings, FreshInstallDefaults)
{
    EXPECT_TRUE(AppEnvironment::autoDeliverAfterMeeting());
    EXPECT_TRUE(AppEnvironment::liveSummaryEnabled());
    EXPECT_TRUE(AppEnvironment::copilotStartupSilence());
    EXPECT_TRUE(AppEnvironment::copilotProposeDealFromCalendar());
    EXPECT_TRUE(AppEnvironment::autoStopAtMeetingEnd());
    EXPECT_EQ(AppEnvironment::copilotFrequency(), CopilotFrequency::everyTwoMinutes);
    // Compared with AppConfig instead of a literal, because this default belongs to the build.
    EXPECT_EQ(AppEnvironment::globalHotKeysEnabled(), AppConfig::globalHotKeysDefault());
    EXPECT_FALSE(AppEnvironment::defaultNoteTemplate());
    EXPECT_FALSE(AppEnvironment::selfDisplayName());
    EXPECT_FALSE(AppEnvironment::copilotEnabled(QStringLiteral("kp_1")));
    EXPECT_TRUE(AppEnvironment::claimedMeetingsAwaitingExplicitSend().isEmpty());
    EXPECT_FALSE(AppEnvironment::storeReplacedByUserChoice());
}

TEST_F(EnvironmentSettings, BoolKeysTakeBoolsAndBridgedNumbersOnly)
{
    struct Case {
        SettingValue stored;
        bool expected; // for a key whose default is true
    };
    // Both keys default to true, so a rejected value shows up as true. That is why the text cases
    // are "NO" and "false": if text were parsed, they would give false.
    const Case cases[] = {
        {SettingValue(false), false},
        {SettingValue(true), true},
        {SettingValue(0), false},
        {SettingValue(1), true},
        {SettingValue(2), true},
        {SettingValue(0.0), false},
        {SettingValue(QStringLiteral("NO")), true},
        {SettingValue(QStringLiteral("false")), true},
    };
    for (const Case& c : cases) {
        store().set(QStringLiteral("autoDeliverAfterMeeting"), c.stored);
        EXPECT_EQ(AppEnvironment::autoDeliverAfterMeeting(), c.expected);
        store().set(QStringLiteral("autoStopAtMeetingEnd"), c.stored);
        EXPECT_EQ(AppEnvironment::autoStopAtMeetingEnd(), c.expected);
    }
}

TEST_F(EnvironmentSettings, LiveSummaryUsesTheLooseBoolReading)
{
    struct Case {
        SettingValue stored;
        bool expected;
    };
    // Unlike the strict keys, text is interpreted here, and a present value that isn't understood
    // reads as false, not as the default: "bho" and the byte array both give false.
    const Case cases[] = {
        {SettingValue(QStringLiteral("YES")), true},
        {SettingValue(QStringLiteral("true")), true},
        {SettingValue(QStringLiteral("no")), false},
        {SettingValue(QStringLiteral("bho")), false},
        {SettingValue(7), true},
        {SettingValue(0), false},
        {SettingValue(false), false},
        {SettingValue(QByteArray("x")), false},
    };
    for (const Case& c : cases) {
        store().set(QStringLiteral("liveSummaryEnabled"), c.stored);
        EXPECT_EQ(AppEnvironment::liveSummaryEnabled(), c.expected);
    }
    // Only with the key gone does the default of true return.
    store().remove(QStringLiteral("liveSummaryEnabled"));
    EXPECT_TRUE(AppEnvironment::liveSummaryEnabled());
}

TEST_F(EnvironmentSettings, TextKeys)
{
    store().set(QStringLiteral("selfDisplayName"), QStringLiteral("  Anna Bianchi\n"));
    EXPECT_EQ(AppEnvironment::selfDisplayName(), QStringLiteral("Anna Bianchi"));
    store().set(QStringLiteral("selfDisplayName"), QStringLiteral("   "));
    EXPECT_FALSE(AppEnvironment::selfDisplayName());

    // Matching is exact: a missing final "s", a capital "E" and a trailing space each fall back to
    // the default.
    for (const char* text : {"everyTwoMinute", "EveryPause", "onRequestOnly "}) {
        store().set(QStringLiteral("copilotFrequency"), QString::fromLatin1(text));
        EXPECT_EQ(AppEnvironment::copilotFrequency(), CopilotFrequency::everyTwoMinutes) << text;
    }
    AppEnvironment::setCopilotFrequency(CopilotFrequency::onRequestOnly);
    EXPECT_EQ(store().stringValue(QStringLiteral("copilotFrequency")), QStringLiteral("onRequestOnly"));
    EXPECT_EQ(AppEnvironment::copilotFrequency(), CopilotFrequency::onRequestOnly);
    // The previous value was onRequestOnly, so this shows that a number leads to the default and
    // not to the last good choice.
    store().set(QStringLiteral("copilotFrequency"), 1);
    EXPECT_EQ(AppEnvironment::copilotFrequency(), CopilotFrequency::everyTwoMinutes);

    AppEnvironment::setDefaultNoteTemplate(QStringLiteral("discovery"));
    EXPECT_EQ(AppEnvironment::defaultNoteTemplate(), QStringLiteral("discovery"));
    AppEnvironment::setDefaultNoteTemplate(std::nullopt);
    EXPECT_EQ(store().stringValue(QStringLiteral("defaultNoteTemplate")), QString());
    EXPECT_FALSE(AppEnvironment::defaultNoteTemplate());
    // A single space counts as a template name, whereas a blank selfDisplayName counts as none.
    store().set(QStringLiteral("defaultNoteTemplate"), QStringLiteral(" "));
    EXPECT_EQ(AppEnvironment::defaultNoteTemplate(), QStringLiteral(" ")) << "not trimmed";
}

TEST_F(EnvironmentSettings, CopilotEnabledPerAccount)
{
    AppEnvironment::setCopilotEnabled(true, QString());
    AppEnvironment::setCopilotEnabled(true, std::nullopt);
    // Must come before any other write in this test, since it expects the store to hold no keys at
    // all.
    EXPECT_TRUE(store().keys().isEmpty()) << "no subject, nothing written";

    AppEnvironment::setCopilotEnabled(false, QStringLiteral("kp_42"));
    // The account's subject is appended to the key, and an explicit false is stored rather than
    // dropped. Account kp_43 therefore isn't affected by what kp_42 chose.
    EXPECT_EQ(store().keys(), QStringList{QStringLiteral("copilotEnabled.kp_42")});
    EXPECT_EQ(AppEnvironment::copilotEnabled(QStringLiteral("kp_42")), false);
    EXPECT_FALSE(AppEnvironment::copilotEnabled(QStringLiteral("kp_43")));
    EXPECT_FALSE(AppEnvironment::copilotEnabled(QString()));
    store().set(QStringLiteral("copilotEnabled.kp_42"), QStringLiteral("yes"));
    EXPECT_FALSE(AppEnvironment::copilotEnabled(QStringLiteral("kp_42"))) << "a string is not a Bool here";
}

TEST_F(EnvironmentSettings, ClaimedSetIsStoredSorted)
{
    AppEnvironment::saveClaimedMeetingsAwaitingExplicitSend(
        {QStringLiteral("c-3"), QStringLiteral("B-2"), QStringLiteral("a-1")});
    // The order is by character code, so capitals come first: "B-2" precedes "a-1", which precedes
    // "c-3". A set has no order of its own, so sorting keeps the stored array the same for the
    // same members.
    EXPECT_EQ(store().stringArrayValue(QStringLiteral("claimedMeetingsAwaitingExplicitSend")),
              (QStringList{QStringLiteral("B-2"), QStringLiteral("a-1"), QStringLiteral("c-3")}));
    EXPECT_EQ(AppEnvironment::claimedMeetingsAwaitingExplicitSend(),
              (QSet<QString>{QStringLiteral("a-1"), QStringLiteral("B-2"), QStringLiteral("c-3")}));
    // A lone string isn't taken as a list of one: the getter returns an empty set.
    store().set(QStringLiteral("claimedMeetingsAwaitingExplicitSend"), QStringLiteral("a-1"));
    EXPECT_TRUE(AppEnvironment::claimedMeetingsAwaitingExplicitSend().isEmpty());
}

TEST_F(EnvironmentSettings, HotKeysFollowTheStoredBoolElseTheBuildDefault)
{
    store().set(QStringLiteral("globalHotKeysEnabled"), false);
    EXPECT_FALSE(AppEnvironment::globalHotKeysEnabled());
    // Replaces the stored false with text, which isn't read as a bool, so the build's default
    // decides again.
    store().set(QStringLiteral("globalHotKeysEnabled"), QStringLiteral("false"));
    EXPECT_EQ(AppEnvironment::globalHotKeysEnabled(), AppConfig::globalHotKeysDefault());
}
