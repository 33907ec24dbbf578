// The app's typed settings over a real settings file: the defaults of a
// fresh install, each key's reading rule, a round trip through the file,
// one change signal per key whoever writes the store, and a damaged file.

#include "Talvo_Desk/Common/AppSettings.h"

#include "LiveTranscriptDoubles.h"
#include "RecordingCardDoubles.h"

#include "Networking/WorkspaceSelectionStore.h"
#include "Platform/Calendar/CalendarSettings.h"
#include "Support/Settings.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/RecordingCardShell.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace talvo::desk {
namespace {

namespace tt = ::talvo::testing;
using coach::CopilotFrequency;

// The fixture owns one store and one AppSettings built over it. Both sit on a path in the test's
// temp folder, so a test can reopen the file, overwrite it or read it with a second store.
class AppSettingsTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because open() takes its path from the base's path().
        TempFolderTest::SetUp();
        open();
    }

    QString settingsPath() const { return path(QStringLiteral("config/settings.json")); }

    // Opens the file again, as the next launch of the app does.
    void open(bool hotKeysDefault = false)
    {
        // The settings object was given a reference to the current store. It goes first, so that
        // it is not left pointing at a store which the next line destroys. Connections that use
        // settings() as sender or context end here too.
        settings_.reset();
        // The new store is constructed before the assignment destroys the old one. A value that a
        // test expects to find after open() must therefore already be in the file and cannot wait
        // for the old store's destructor.
        store_ = std::make_unique<SettingsStore>(settingsPath());
        settings_ = std::make_unique<AppSettings>(*store_, hotKeysDefault);
    }

    // References from these two accessors are valid until the next open(), which replaces both
    // objects.
    SettingsStore& store() { return *store_; }
    AppSettings& settings() { return *settings_; }

private:
    // The order of these two members matters. They are destroyed in reverse, so the settings
    // object goes before the store it refers to.
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<AppSettings> settings_;
};

// Shared by the fresh install test and the damaged file test, so both are held to the same list of
// defaults. The hot keys default is a parameter because it comes from the AppSettings constructor
// and not from a fixed value.
void expectFreshInstall(const AppSettings& s, bool hotKeysDefault)
{
    EXPECT_TRUE(s.autoDeliverAfterMeeting());
    EXPECT_TRUE(s.liveSummaryEnabled());
    EXPECT_TRUE(s.copilotStartupSilence());
    EXPECT_TRUE(s.copilotProposeDealFromCalendar());
    EXPECT_TRUE(s.copilotMenuBarSignal());
    EXPECT_TRUE(s.autoStopAtMeetingEnd());
    EXPECT_EQ(s.copilotFrequency(), CopilotFrequency::everyTwoMinutes);
    EXPECT_EQ(s.globalHotKeysEnabled(), hotKeysDefault);
    // The optional readings are checked for having no value at all. An optional that holds an
    // empty text would fail here.
    EXPECT_FALSE(s.defaultNoteTemplate());
    EXPECT_FALSE(s.selfDisplayName());
    // The per-account answer is an optional Bool, so this asserts that no choice is stored. A
    // stored false is a value and would make the check fail.
    EXPECT_FALSE(s.copilotEnabled(QStringLiteral("kp_1")));
    EXPECT_TRUE(s.claimedMeetingsAwaitingExplicitSend().isEmpty());
    EXPECT_FALSE(s.storeReplacedByUserChoice());
    EXPECT_EQ(s.meetingLanguage(), QStringLiteral("it-IT"));
    EXPECT_EQ(s.transcriptionModel(), TranscriptionModel::scribe);
}

TEST_F(AppSettingsTest, FreshInstallDefaults)
{
    // Both passes use the same file. If the first pass had written its default of false, the
    // second would read that false instead of the true it is given.
    for (const bool hotKeysDefault : {false, true}) {
        SCOPED_TRACE(hotKeysDefault ? "hot keys on by default" : "hot keys off by default");
        open(hotKeysDefault);
        expectFreshInstall(settings(), hotKeysDefault);
    }
    // Defaults have to stay out of the file. A default written there would count as the user's
    // choice and hide a later change of the build default.
    EXPECT_TRUE(store().keys().isEmpty()) << "reading writes nothing";
}

// One row per setting of the table, each through its property as QML sees
// it: the stored key, what a fresh install reads, a stored value of the wrong
// type (it reads as the default), a value written and the entry it leaves in
// the file (key, type and value, as earlier versions wrote them). The
// readings' own rules (trimming, the loose Bool) have their tests below.
struct DeclaredSetting {
    const char* property;
    const char* key;
    // Holds the property's own C++ type, since it is compared with what QMetaProperty::read
    // returns. An optional setting needs a variant of an optional here, not of the bare value.
    QVariant fresh;
    // Goes beyond a plain type mismatch. The notes panel frame of width 0 and the side width of
    // -2.0 have a fitting type but an unusable value, and they must read as the default too.
    SettingValue wrongType;
    QVariant written;
    // Compared with the store's entry as a SettingValue, so its type counts as well as its value:
    // the audio retention row expects the integer 7, not the text "7".
    SettingValue stored;
};

// The test below compares the property names of these rows with those of AppSettings, in order. A
// property added there needs a row here at the same position.
std::vector<DeclaredSetting> declaredSettings()
{
    // Wraps the text as std::optional<QString>, the type of the optional text properties, so that
    // the variants compare and write as that type.
    const auto optionalText = [](const char* text) { return QVariant::fromValue(std::optional<QString>(text)); };
    const QVariant none = QVariant::fromValue(std::optional<QString>());
    const QVariant noFrame = QVariant::fromValue(std::optional<QRectF>());
    const auto panelFrame = [](double x, double y, double width, double height) {
        return QVariant::fromValue(std::optional<QRectF>(QRectF(x, y, width, height)));
    };
    // A panel's frame as earlier versions stored it.
    const auto frameStored = [](double x, double y, double width, double height) {
        return SettingValue(SettingValue::Dictionary{{QStringLiteral("x"), x},
                                                     {QStringLiteral("y"), y},
                                                     {QStringLiteral("width"), width},
                                                     {QStringLiteral("height"), height}});
    };
    // Some rows pin a close distinction. The snooze date is rejected as the double 1767225600.0
    // and accepted as a Date of the same seconds. The backend record is rejected as text and
    // accepted as bytes. The claimed set {m-2, M-3, m-1} is stored as M-3, m-1, m-2, because
    // capitals sort before small letters.
    return {
        {"autoDeliverAfterMeeting", "autoDeliverAfterMeeting", true, SettingValue("no"), false, SettingValue(false)},
        {"globalHotKeysEnabled", "globalHotKeysEnabled", false, SettingValue(2), true, SettingValue(true)},
        {"selfDisplayName", "selfDisplayName", none, SettingValue(12), optionalText("Anna"), SettingValue("Anna")},
        // Any stored value counts by the platform's Bool reading: this one reads as on.
        {"liveSummaryEnabled", "liveSummaryEnabled", true, SettingValue("yes"), false, SettingValue(false)},
        {"claimedMeetingsAwaitingExplicitSend", "claimedMeetingsAwaitingExplicitSend",
         QVariant::fromValue(QSet<QString>()), SettingValue("m-1"),
         QVariant::fromValue(QSet<QString>{QStringLiteral("m-2"), QStringLiteral("M-3"), QStringLiteral("m-1")}),
         SettingValue(QStringList{QStringLiteral("M-3"), QStringLiteral("m-1"), QStringLiteral("m-2")})},
        {"copilotFrequency", "copilotFrequency", QVariant::fromValue(CopilotFrequency::everyTwoMinutes),
         SettingValue(true), QVariant::fromValue(CopilotFrequency::everyPause), SettingValue("everyPause")},
        {"copilotStartupSilence", "copilotStartupSilence", true, SettingValue("false"), false, SettingValue(false)},
        {"copilotProposeDealFromCalendar", "copilotProposeDealFromCalendar", true, SettingValue(2.5), false,
         SettingValue(false)},
        {"copilotMenuBarSignal", "copilotMenuBarSignal", true, SettingValue(0), false, SettingValue(false)},
        {"defaultNoteTemplate", "defaultNoteTemplate", none, SettingValue(true), optionalText("discovery"),
         SettingValue("discovery")},
        {"autoStopAtMeetingEnd", "autoStopAtMeetingEnd", true, SettingValue(QStringList{}), false, SettingValue(false)},
        {"storeReplacedByUserChoice", "storeReplacedByUserChoice", false, SettingValue(QByteArray("1")), true,
         SettingValue(true)},
        {"meetingLanguage", "meetingLanguage", QStringLiteral("it-IT"), SettingValue(4), QStringLiteral("en-US"),
         SettingValue("en-US")},
        {"transcriptionModel", "transcriptionModel", QVariant::fromValue(TranscriptionModel::scribe), SettingValue(3),
         QVariant::fromValue(TranscriptionModel::whisper), SettingValue("whisper")},
        {"hasCompletedOnboarding", "hasCompletedOnboarding", false, SettingValue(1), true, SettingValue(true)},
        {"lastExportFormat", "mac.export.lastFormat", QStringLiteral("markdown"), SettingValue(QByteArray("pdf")),
         QStringLiteral("pdf"), SettingValue("pdf")},
        {"audioRetention", "audioRetentionDays", QVariant::fromValue(library::AudioRetention::threeMonths),
         SettingValue("7"), QVariant::fromValue(library::AudioRetention::oneWeek), SettingValue(7)},
        {"notesPanelFrame", "QuentaNotesNotePanel", noFrame, frameStored(40, 60, 0, 640), panelFrame(40, 60, 420, 640),
         frameStored(40, 60, 420, 640)},
        {"notesPanelSideWidth", "QuentaNotesNotePanel.sideWidth", QVariant::fromValue(std::optional<double>()),
         SettingValue(-2.0), QVariant::fromValue(std::optional<double>(900)), SettingValue(900.0)},
        {"focusPanelFrame", "QuentaNotesFocusPanel", noFrame, SettingValue("60,80"), panelFrame(60, 80, 900, 640),
         frameStored(60, 80, 900, 640)},
        {"backendSelectionRecord", "backendSelection", QVariant::fromValue(std::optional<QByteArray>()),
         SettingValue(R"({"kind":"new"})"), QVariant::fromValue(std::optional<QByteArray>(R"({"kind":"new"})")),
         SettingValue(QByteArray(R"({"kind":"new"})"))},
        {"legacyCleanupSnoozedUntil", "legacyAppCleanup.snoozedUntil", QVariant::fromValue(std::optional<Date>()),
         SettingValue(1767225600.0), QVariant::fromValue(std::optional<Date>(Date::fromSecondsSince1970(1767225600))),
         SettingValue(Date::fromSecondsSince1970(1767225600))},
        {"workspaceLocale", "quenta.workspace.locale", none, SettingValue(true), optionalText("EN-GB"),
         SettingValue("EN-GB")},
    };
}

TEST_F(AppSettingsTest, EveryDeclaredSettingReadsWritesAndKeepsItsStoredForm)
{
    const std::vector<DeclaredSetting> rows = declaredSettings();
    // The meta object gives access to the settings as QML has it, by name and as variants, so one
    // loop can serve properties of different types.
    const QMetaObject& meta = AppSettings::staticMetaObject;
    QStringList declared;
    // Starting at propertyOffset() leaves out what is inherited, such as QObject's objectName,
    // which has no row in the table.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        declared.append(QString::fromLatin1(meta.property(i).name()));
    QStringList tabled;
    for (const DeclaredSetting& row : rows)
        tabled.append(QString::fromLatin1(row.property));
    // A mismatch is reported without ending the test, so the rows that do exist are still checked
    // below.
    EXPECT_EQ(tabled, declared) << "one row per setting of the table, in its order";

    for (const DeclaredSetting& row : rows) {
        SCOPED_TRACE(row.property);
        // A misspelled name gives index -1 and an invalid property. The ASSERT below then stops
        // the test before anything is read through it.
        const QMetaProperty property = meta.property(meta.indexOfProperty(row.property));
        ASSERT_TRUE(property.isValid());
        EXPECT_TRUE(property.isWritable());
        EXPECT_TRUE(property.hasNotifySignal());
        const QString key = QString::fromLatin1(row.key);
        // Starts the row with new objects over a file that the previous row emptied again by
        // removing its key.
        open();
        EXPECT_EQ(property.read(&settings()), row.fresh) << "a fresh install";
        // The value goes straight into the store, past the setter, as a hand-edited or foreign
        // entry would. The next read goes through the same AppSettings, so it must see the store
        // as it is now, not as it was at launch.
        store().set(key, row.wrongType);
        EXPECT_EQ(property.read(&settings()), row.fresh) << "a value of another type counts as missing";

        // write() returns false when the variant cannot be converted to the property's type, which
        // would mean the row and the declaration disagree.
        ASSERT_TRUE(property.write(&settings(), row.written));
        EXPECT_EQ(property.read(&settings()), row.written);
        const auto entry = store().value(key);
        // Stops here if nothing was stored, because the next line dereferences the optional.
        ASSERT_TRUE(entry);
        EXPECT_TRUE(*entry == row.stored) << "stored under its key, with its type";
        // Until here the value could have come from memory. After reopening, it has to come from
        // the file.
        open();
        EXPECT_EQ(property.read(&settings()), row.written) << "read back from the file";
        // Removing the key must bring the default back in the running object, without another
        // open().
        store().remove(key);
        EXPECT_EQ(property.read(&settings()), row.fresh);
    }
}

// These settings have one key per locale or account, made of a fixed prefix, a dot and the member.
// They are methods with an argument, not properties, so the declared table does not cover them.
TEST_F(AppSettingsTest, ThePerMemberSettingsStoreOneKeyPerMemberAndSignalWithIt)
{
    open();
    QStringList accounts;
    QStringList locales;
    // The settings object is also the context, so the connection ends with it.
    QObject::connect(&settings(), &AppSettings::copilotEnabledChanged, &settings(),
                     [&accounts](const QString& subject) { accounts.append(subject); });
    QObject::connect(&settings(), &AppSettings::speechModelFolderChanged, &settings(),
                     [&locales](const QString& locale) { locales.append(locale); });

    settings().setSpeechModelFolder(QStringLiteral("it-IT"), QStringLiteral("/home/anna/modelli"));
    // The same folder a second time must not signal. The list compared below has one entry for
    // these two calls.
    settings().setSpeechModelFolder(QStringLiteral("it-IT"), QStringLiteral("/home/anna/modelli"));
    // An empty locale and no locale are both ignored. Otherwise a key consisting of the bare
    // prefix would appear in the store.
    settings().setSpeechModelFolder(QString(), QStringLiteral("/altrove"));
    settings().setSpeechModelFolder(std::nullopt, QStringLiteral("/altrove"));
    EXPECT_EQ(store().keys(), QStringList{QStringLiteral("speechModelFolder.it-IT")}) << "no locale, no key";
    EXPECT_EQ(store().stringValue(QStringLiteral("speechModelFolder.it-IT")), QStringLiteral("/home/anna/modelli"));
    // The blank text is stored, but the reading stays at none, so this write adds nothing to the
    // list of signals.
    store().set(QStringLiteral("speechModelFolder.en-US"), QStringLiteral("   "));
    EXPECT_FALSE(settings().speechModelFolder(QStringLiteral("en-US"))) << "blanks are no folder";
    // Here the reading goes from none to "/en", which gives the second signal although the write
    // did not go through the setter.
    store().set(QStringLiteral("speechModelFolder.en-US"), QStringLiteral("/en"));
    settings().setSpeechModelFolder(QStringLiteral("it-IT"), std::nullopt);
    EXPECT_FALSE(store().contains(QStringLiteral("speechModelFolder.it-IT"))) << "none removes the key";
    // Three signals come from the whole sequence: the first folder for it-IT, "/en" for en-US, and
    // the removal for it-IT. The repeated, member-less and blank writes left no trace.
    EXPECT_EQ(locales, (QStringList{QStringLiteral("it-IT"), QStringLiteral("en-US"), QStringLiteral("it-IT")}));

    // None and false are different answers. Going from none to false signals once, and going back
    // to none signals again and removes the key, hence the two entries below.
    settings().setCopilotEnabled(QStringLiteral("kp_1"), false);
    settings().setCopilotEnabled(QStringLiteral("kp_1"), std::nullopt);
    EXPECT_FALSE(store().contains(QStringLiteral("copilotEnabled.kp_1")));
    EXPECT_EQ(accounts, (QStringList{QStringLiteral("kp_1"), QStringLiteral("kp_1")}));
}

// A zero, whole or floating, turns these two keys off, while a text is not interpreted and leaves
// them at their default. Not all Bool settings read numbers this way: the declared row of
// copilotMenuBarSignal stores 0 and still expects it on.
TEST_F(AppSettingsTest, BoolKeysTakeBoolsAndBridgedNumbersOnly)
{
    struct Case {
        SettingValue stored;
        bool expected; // for a key whose default is true
    };
    // The texts "NO" and "false" are expected to read as true. They are not understood as a
    // refusal; they count as missing, and the default of both keys is true.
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
        // Each value replaces the previous one under the same key, so no cleanup is needed between
        // cases.
        store().set(QStringLiteral("autoDeliverAfterMeeting"), c.stored);
        EXPECT_EQ(settings().autoDeliverAfterMeeting(), c.expected);
        store().set(QStringLiteral("autoStopAtMeetingEnd"), c.stored);
        EXPECT_EQ(settings().autoStopAtMeetingEnd(), c.expected);
    }
}

// This key differs from the others in when its default applies. A stored value decides even if it
// makes no sense as a Bool, and the default of true is left for the case where the key is absent.
TEST_F(AppSettingsTest, LiveSummaryUsesTheLooseBoolReading)
{
    struct Case {
        SettingValue stored;
        bool expected;
    };
    // The unknown word and the bytes switch the summary off. Under the stricter rule of the test
    // above, an unusable text would instead have left the setting on.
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
        EXPECT_EQ(settings().liveSummaryEnabled(), c.expected);
    }
    // With the key gone the answer is true again, which separates "absent" from the unreadable
    // values that gave false.
    store().remove(QStringLiteral("liveSummaryEnabled"));
    EXPECT_TRUE(settings().liveSummaryEnabled());
}

TEST_F(AppSettingsTest, TextKeys)
{
    // The display name is trimmed when it is read, newline included. A name of nothing but blanks
    // becomes no name, not an empty one.
    store().set(QStringLiteral("selfDisplayName"), QStringLiteral("  Anna Bianchi\n"));
    EXPECT_EQ(settings().selfDisplayName(), QStringLiteral("Anna Bianchi"));
    store().set(QStringLiteral("selfDisplayName"), QStringLiteral("   "));
    EXPECT_FALSE(settings().selfDisplayName());

    // Three near misses: a missing letter, a wrong capital and a trailing space. The frequency
    // must match its stored name exactly, with no trimming, or it falls back to two minutes.
    for (const char* text : {"everyTwoMinute", "EveryPause", "onRequestOnly "}) {
        store().set(QStringLiteral("copilotFrequency"), QString::fromLatin1(text));
        EXPECT_EQ(settings().copilotFrequency(), CopilotFrequency::everyTwoMinutes) << text;
    }
    // The loop left "onRequestOnly " in the store, which was refused for its trailing space. The
    // setter writes the exact name, and that is accepted.
    settings().setCopilotFrequency(CopilotFrequency::onRequestOnly);
    EXPECT_EQ(store().stringValue(QStringLiteral("copilotFrequency")), QStringLiteral("onRequestOnly"));
    EXPECT_EQ(settings().copilotFrequency(), CopilotFrequency::onRequestOnly);
    // A number is not taken as the position of an enum value; it counts as missing.
    store().set(QStringLiteral("copilotFrequency"), 1);
    EXPECT_EQ(settings().copilotFrequency(), CopilotFrequency::everyTwoMinutes);

    settings().setDefaultNoteTemplate(QStringLiteral("discovery"));
    EXPECT_EQ(settings().defaultNoteTemplate(), QStringLiteral("discovery"));
    // After clearing, the key's text reads as an empty string, and the setting reports that as no
    // template.
    settings().setDefaultNoteTemplate(std::nullopt);
    EXPECT_EQ(store().stringValue(QStringLiteral("defaultNoteTemplate")), QString());
    EXPECT_FALSE(settings().defaultNoteTemplate());
    // Unlike the display name, a blank here is kept as a value. Trimming this key as well would
    // turn it into no template.
    store().set(QStringLiteral("defaultNoteTemplate"), QStringLiteral(" "));
    EXPECT_EQ(settings().defaultNoteTemplate(), QStringLiteral(" ")) << "not trimmed";

    store().set(QStringLiteral("meetingLanguage"), 4);
    EXPECT_EQ(settings().meetingLanguage(), QStringLiteral("it-IT")) << "a number is no language";
}

// Two things are kept apart here: the engine the user chose, which is what the setting returns,
// and the engine actually in force, which TranscriptionModels::current works out from that choice
// and what is available.
TEST_F(AppSettingsTest, TheEngineIsOneOfTheFourRawValuesAsStored)
{
    struct Case {
        SettingValue stored;
        // What the setting itself must return, whether or not that engine can run.
        TranscriptionModel chosen;
        TranscriptionModel inForceWithoutSpeech; // no speech model for the language here
    };
    // The stored name must match exactly: "OnDevice" and " xai" both fall back to scribe, as do
    // the empty text, the number and the Bool. In the fourth row the two expectations differ:
    // on-device stays the choice, but scribe is used without a speech model.
    const Case cases[] = {
        {SettingValue(QStringLiteral("whisper")), TranscriptionModel::whisper, TranscriptionModel::whisper},
        {SettingValue(QStringLiteral("xai")), TranscriptionModel::xai, TranscriptionModel::xai},
        {SettingValue(QStringLiteral("scribe")), TranscriptionModel::scribe, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral("onDevice")), TranscriptionModel::onDevice, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral("OnDevice")), TranscriptionModel::scribe, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral(" xai")), TranscriptionModel::scribe, TranscriptionModel::scribe},
        {SettingValue(QString()), TranscriptionModel::scribe, TranscriptionModel::scribe},
        {SettingValue(2), TranscriptionModel::scribe, TranscriptionModel::scribe},
        {SettingValue(true), TranscriptionModel::scribe, TranscriptionModel::scribe},
    };
    for (const Case& c : cases) {
        // Labels a failure with the stored text, or with a fixed note for the rows that hold no
        // text.
        SCOPED_TRACE(c.stored.asString().value_or(QStringLiteral("(not a text)")).toStdString());
        store().set(QStringLiteral("transcriptionModel"), c.stored);
        EXPECT_EQ(settings().transcriptionModel(), c.chosen) << "a stored on-device choice is kept as it is";
        EXPECT_EQ(TranscriptionModels::current(settings(), true, true), c.chosen);
        // Just the first flag differs from the call above. With it false, an on-device choice
        // resolves to scribe, while the other three engines are not affected.
        EXPECT_EQ(TranscriptionModels::current(settings(), false, true), c.inForceWithoutSpeech);
        // The fallback must not be written back. If it were, the user's on-device choice would be
        // lost and could not take effect once a speech model is there.
        EXPECT_EQ(store().value(QStringLiteral("transcriptionModel")), c.stored) << "reading changes nothing";
    }
    // Goes through the engines the app itself lists, so an engine added to all() is checked for
    // its round trip without a change here.
    for (const TranscriptionModel model : TranscriptionModels::all()) {
        settings().setTranscriptionModel(model);
        EXPECT_EQ(store().stringValue(QStringLiteral("transcriptionModel")), TranscriptionModels::rawValue(model));
        EXPECT_EQ(settings().transcriptionModel(), model);
    }
}

// The choice belongs to an account's subject, which becomes part of the key. Without a subject
// there is no key, so such a write is dropped and such a read gives none.
TEST_F(AppSettingsTest, CopilotEnabledPerAccount)
{
    settings().setCopilotEnabled(QString(), true);
    settings().setCopilotEnabled(std::nullopt, true);
    EXPECT_TRUE(store().keys().isEmpty()) << "no subject, nothing written";

    // False is stored on purpose: it shows that a refusal is kept as a value, while the account
    // that was not asked, kp_43, reads as none.
    settings().setCopilotEnabled(QStringLiteral("kp_42"), false);
    EXPECT_EQ(store().keys(), QStringList{QStringLiteral("copilotEnabled.kp_42")});
    // Compares with false instead of using EXPECT_FALSE, which would also pass for an account with
    // no stored choice.
    EXPECT_EQ(settings().copilotEnabled(QStringLiteral("kp_42")), false);
    EXPECT_FALSE(settings().copilotEnabled(QStringLiteral("kp_43")));
    EXPECT_FALSE(settings().copilotEnabled(QString()));
    // The text replaces the stored false, and the reading becomes none. It does not keep the
    // earlier answer, nor does it become true as the loose reading of the live summary would.
    store().set(QStringLiteral("copilotEnabled.kp_42"), QStringLiteral("yes"));
    EXPECT_FALSE(settings().copilotEnabled(QStringLiteral("kp_42"))) << "a string is not a Bool here";
}

// A QSet has no dependable order, so the list is sorted before it is stored and the same set gives
// the same entry in the file.
TEST_F(AppSettingsTest, ClaimedSetIsStoredSorted)
{
    settings().saveClaimedMeetingsAwaitingExplicitSend(
        {QStringLiteral("c-3"), QStringLiteral("B-2"), QStringLiteral("a-1")});
    // The order goes by character code, not by dictionary: the capital B comes before the small a,
    // giving B-2, a-1, c-3.
    EXPECT_EQ(store().stringArrayValue(QStringLiteral("claimedMeetingsAwaitingExplicitSend")),
              (QStringList{QStringLiteral("B-2"), QStringLiteral("a-1"), QStringLiteral("c-3")}));
    EXPECT_EQ(settings().claimedMeetingsAwaitingExplicitSend(),
              (QSet<QString>{QStringLiteral("a-1"), QStringLiteral("B-2"), QStringLiteral("c-3")}));
    // A single text is not accepted as a list of one meeting; the whole set reads as empty.
    store().set(QStringLiteral("claimedMeetingsAwaitingExplicitSend"), QStringLiteral("a-1"));
    EXPECT_TRUE(settings().claimedMeetingsAwaitingExplicitSend().isEmpty());
}

// Runs with both build defaults, so neither result can be right by coincidence.
TEST_F(AppSettingsTest, HotKeysFollowTheStoredBoolElseTheBuildDefault)
{
    for (const bool hotKeysDefault : {false, true}) {
        open(hotKeysDefault);
        // Stores the opposite of the default, so the value read can only come from the store. The
        // text "false" below is no Bool and brings the default back, even when that default is
        // true.
        store().set(QStringLiteral("globalHotKeysEnabled"), !hotKeysDefault);
        EXPECT_EQ(settings().globalHotKeysEnabled(), !hotKeysDefault);
        store().set(QStringLiteral("globalHotKeysEnabled"), QStringLiteral("false"));
        EXPECT_EQ(settings().globalHotKeysEnabled(), hotKeysDefault);
    }
}

TEST_F(AppSettingsTest, EveryValueComesBackFromTheFileUnderItsOwnKeyAndType)
{
    // This reference ends with the open() further down, which destroys the object. The checks
    // after it use a new one.
    AppSettings& s = settings();
    s.setAutoDeliverAfterMeeting(false);
    s.setCopilotEnabled(QStringLiteral("kp_7"), false);
    s.setGlobalHotKeysEnabled(true);
    // The outer blanks are there to tell two stages apart: the setter stores the name as typed,
    // and the reading trims it.
    s.setSelfDisplayName(QStringLiteral(" Anna "));
    s.setLiveSummaryEnabled(false);
    s.saveClaimedMeetingsAwaitingExplicitSend({QStringLiteral("m-2"), QStringLiteral("m-1")});
    s.setCopilotFrequency(CopilotFrequency::everyPause);
    s.setCopilotStartupSilence(false);
    s.setCopilotProposeDealFromCalendar(false);
    s.setCopilotMenuBarSignal(false);
    s.setDefaultNoteTemplate(QStringLiteral("discovery"));
    s.setAutoStopAtMeetingEnd(false);
    s.setStoreReplacedByUserChoice(true);
    s.setMeetingLanguage(QStringLiteral("en-US"));
    s.setTranscriptionModel(TranscriptionModel::whisper);
    s.setHasCompletedOnboarding(true);
    s.setLastExportFormat(QStringLiteral("pdf"));
    s.setAudioRetention(library::AudioRetention::oneMonth);

    // From here the readings must come from the file that the setters above have filled.
    open();
    const AppSettings& again = settings();
    EXPECT_FALSE(again.autoDeliverAfterMeeting());
    EXPECT_EQ(again.copilotEnabled(QStringLiteral("kp_7")), false);
    EXPECT_TRUE(again.globalHotKeysEnabled());
    EXPECT_EQ(again.selfDisplayName(), QStringLiteral("Anna"));
    EXPECT_FALSE(again.liveSummaryEnabled());
    EXPECT_EQ(again.claimedMeetingsAwaitingExplicitSend(),
              (QSet<QString>{QStringLiteral("m-1"), QStringLiteral("m-2")}));
    EXPECT_EQ(again.copilotFrequency(), CopilotFrequency::everyPause);
    EXPECT_FALSE(again.copilotStartupSilence());
    EXPECT_FALSE(again.copilotProposeDealFromCalendar());
    EXPECT_FALSE(again.copilotMenuBarSignal());
    EXPECT_EQ(again.defaultNoteTemplate(), QStringLiteral("discovery"));
    EXPECT_FALSE(again.autoStopAtMeetingEnd());
    EXPECT_TRUE(again.storeReplacedByUserChoice());
    EXPECT_EQ(again.meetingLanguage(), QStringLiteral("en-US"));
    EXPECT_EQ(again.transcriptionModel(), TranscriptionModel::whisper);
    EXPECT_TRUE(again.hasCompletedOnboarding());
    EXPECT_EQ(again.lastExportFormat(), QStringLiteral("pdf"));
    EXPECT_EQ(again.audioRetention(), library::AudioRetention::oneMonth);

    // The file a user already has must read the same: the names and types are fixed.
    SettingsStore file(settingsPath());
    using Type = SettingValue::Type;
    // Pins the names and types as stored, apart from how AppSettings reads them. A renamed key
    // would still pass the round trip above, but would lose the value of an existing user.
    const std::pair<const char*, Type> stored[] = {
        {"autoDeliverAfterMeeting", Type::boolean},
        {"copilotEnabled.kp_7", Type::boolean},
        {"globalHotKeysEnabled", Type::boolean},
        {"selfDisplayName", Type::string},
        {"liveSummaryEnabled", Type::boolean},
        {"claimedMeetingsAwaitingExplicitSend", Type::array},
        {"copilotFrequency", Type::string},
        {"copilotStartupSilence", Type::boolean},
        {"copilotProposeDealFromCalendar", Type::boolean},
        {"copilotMenuBarSignal", Type::boolean},
        {"defaultNoteTemplate", Type::string},
        {"autoStopAtMeetingEnd", Type::boolean},
        {"storeReplacedByUserChoice", Type::boolean},
        {"meetingLanguage", Type::string},
        {"transcriptionModel", Type::string},
        {"hasCompletedOnboarding", Type::boolean},
        {"mac.export.lastFormat", Type::string},
        {"audioRetentionDays", Type::integer},
    };
    // Together with the loop below, the equal count means the file holds exactly these 18 keys,
    // one for each setter called above, and no entry beside them.
    EXPECT_EQ(file.keys().size(), qsizetype(std::size(stored)));
    for (const auto& [key, type] : stored) {
        const auto value = file.value(QString::fromLatin1(key));
        // Stops before the type is read from an optional that has no value.
        ASSERT_TRUE(value) << key;
        EXPECT_EQ(value->type(), type) << key;
    }
    // The same setting read as the bare name through AppSettings above; the store still has the
    // blanks around it.
    EXPECT_EQ(file.stringValue(QStringLiteral("selfDisplayName")), QStringLiteral(" Anna ")) << "stored as typed";
    EXPECT_EQ(file.stringValue(QStringLiteral("copilotFrequency")), QStringLiteral("everyPause"));
    EXPECT_EQ(file.stringArrayValue(QStringLiteral("claimedMeetingsAwaitingExplicitSend")),
              (QStringList{QStringLiteral("m-1"), QStringLiteral("m-2")}));
    EXPECT_EQ(file.stringValue(QStringLiteral("transcriptionModel")), QStringLiteral("whisper")) << "the raw value";
    // The retention is stored as a number of days, so one month is the integer 30 and one week is
    // 7.
    EXPECT_EQ(file.integerValue(QStringLiteral("audioRetentionDays")), 30) << "the days";
}

// A file that cannot be parsed must not stop the app or give half of the values; each setting
// checked here falls back to its default.
TEST_F(AppSettingsTest, ADamagedFileReadsAsAFreshInstall)
{
    // Two values other than the defaults are written first. If anything of the old content
    // survived the damage, the comparison with a fresh install would fail on them.
    settings().setAutoDeliverAfterMeeting(false);
    settings().setMeetingLanguage(QStringLiteral("en-US"));
    // The JSON breaks off in the middle of a value, as after an interrupted write.
    writeFile(QStringLiteral("config/settings.json"), QByteArray("{\"autoDeliverAfterMeeting\": [tr"));
    // Hot keys are on by default here, unlike in SetUp, so the check also shows that the
    // constructor's default still applies after a damaged file.
    open(true);
    expectFreshInstall(settings(), true);
}

// A settings file as the app wrote it, every key with the type it was written with.
constexpr char earlierSettingsFile[] = R"({"format": 1, "values": {
  "autoDeliverAfterMeeting": {"type": "bool", "value": false},
  "copilotEnabled.kp_7": {"type": "bool", "value": false},
  "speechModelFolder.it-IT": {"type": "string", "value": "/home/anna/modelli"},
  "globalHotKeysEnabled": {"type": "bool", "value": true},
  "selfDisplayName": {"type": "string", "value": " Anna "},
  "liveSummaryEnabled": {"type": "bool", "value": false},
  "claimedMeetingsAwaitingExplicitSend": {"type": "array", "value": [
    {"type": "string", "value": "m-1"}, {"type": "string", "value": "m-2"}]},
  "copilotFrequency": {"type": "string", "value": "everyPause"},
  "copilotStartupSilence": {"type": "bool", "value": false},
  "copilotProposeDealFromCalendar": {"type": "bool", "value": false},
  "copilotMenuBarSignal": {"type": "bool", "value": false},
  "defaultNoteTemplate": {"type": "string", "value": "discovery"},
  "autoStopAtMeetingEnd": {"type": "bool", "value": false},
  "storeReplacedByUserChoice": {"type": "bool", "value": true},
  "meetingLanguage": {"type": "string", "value": "en-US"},
  "transcriptionModel": {"type": "string", "value": "whisper"},
  "hasCompletedOnboarding": {"type": "bool", "value": true},
  "mac.export.lastFormat": {"type": "string", "value": "pdf"},
  "audioRetentionDays": {"type": "integer", "value": 7},
  "calendarAccess": {"type": "bool", "value": true},
  "calendarFiles": {"type": "array", "value": [{"type": "string", "value": "/home/anna/calendari"}]},
  "calendarExcludedSources": {"type": "array", "value": [{"type": "string", "value": "compleanni"}]},
  "quenta.workspace.locale": {"type": "string", "value": "en-US"},
  "liveTranscript.openAtStart": {"type": "bool", "value": true},
  "liveTranscript.placement": {"type": "string", "value": "side"},
  "liveTranscript.textSize": {"type": "double", "value": 17.0},
  "liveTranscript.showPartials": {"type": "bool", "value": false},
  "liveTranscript.glassLevel": {"type": "string", "value": "clear"},
  "lightweightCalls": {"type": "bool", "value": false},
  "liveTranscript.fadeOnHover": {"type": "bool", "value": true},
  "liveTranscript.excludeFromScreenSharing": {"type": "bool", "value": false},
  "QuentaNotesNotePanel": {"type": "dictionary", "value": {
    "x": {"type": "double", "value": 40.0}, "y": {"type": "double", "value": 60.0},
    "width": {"type": "double", "value": 420.0}, "height": {"type": "double", "value": 640.0}}},
  "QuentaNotesNotePanel.sideWidth": {"type": "double", "value": 900.0},
  "QuentaNotesFocusPanel": {"type": "dictionary", "value": {
    "x": {"type": "double", "value": 60.0}, "y": {"type": "double", "value": 80.0},
    "width": {"type": "double", "value": 900.0}, "height": {"type": "double", "value": 640.0}}},
  "legacyAppCleanup.snoozedUntil": {"type": "date", "value": 1767225600.0},
  "ves-quo.workspace.activeAccount": {"type": "string", "value": "kp_7"},
  "ves-quo.workspace.selected.kp_7": {"type": "string", "value": "ws-12"},
  "backendSelection": {"type": "data", "value": "eyJraW5kIjoibmV3In0="}
}}
)";

// Works in two halves. The first reads the older file through the typed settings; the second
// writes what was read into an empty store and compares the two stores entry by entry. Reading
// alone would not notice a setter that writes another key or type.
TEST_F(AppSettingsTest, AFileTheAppWroteBeforeReadsTheSameAndWritesBackTheSameEntries)
{
    writeFile(QStringLiteral("config/settings.json"), QByteArray(earlierSettingsFile));
    open();
    // Both this reference and store() are used down to the end, so the test must not call open()
    // again.
    const AppSettings& s = settings();
    EXPECT_FALSE(s.autoDeliverAfterMeeting());
    EXPECT_EQ(s.copilotEnabled(QStringLiteral("kp_7")), false);
    EXPECT_EQ(s.speechModelFolder(QStringLiteral("it-IT")), QStringLiteral("/home/anna/modelli"));
    EXPECT_TRUE(s.globalHotKeysEnabled());
    // The file has the name with blanks around it; this is the trimmed reading, which matters
    // again when the name is written back below.
    EXPECT_EQ(s.selfDisplayName(), QStringLiteral("Anna"));
    EXPECT_FALSE(s.liveSummaryEnabled());
    EXPECT_EQ(s.claimedMeetingsAwaitingExplicitSend(), (QSet<QString>{QStringLiteral("m-1"), QStringLiteral("m-2")}));
    EXPECT_EQ(s.copilotFrequency(), CopilotFrequency::everyPause);
    EXPECT_FALSE(s.copilotStartupSilence());
    EXPECT_FALSE(s.copilotProposeDealFromCalendar());
    EXPECT_FALSE(s.copilotMenuBarSignal());
    EXPECT_EQ(s.defaultNoteTemplate(), QStringLiteral("discovery"));
    EXPECT_FALSE(s.autoStopAtMeetingEnd());
    EXPECT_TRUE(s.storeReplacedByUserChoice());
    EXPECT_EQ(s.meetingLanguage(), QStringLiteral("en-US"));
    EXPECT_EQ(s.transcriptionModel(), TranscriptionModel::whisper);
    EXPECT_TRUE(s.hasCompletedOnboarding());
    EXPECT_EQ(s.lastExportFormat(), QStringLiteral("pdf"));
    // The file holds 7 days, which is one week. The default is three months, so this cannot be a
    // fallback.
    EXPECT_EQ(s.audioRetention(), library::AudioRetention::oneWeek);
    // Not all keys belong to AppSettings. The calendar, the live transcript and the workspace
    // selection have readers of their own over the same store, and their entries have to survive
    // as well.
    const platform::CalendarSettings calendars(store());
    EXPECT_EQ(calendars.access(), true);
    EXPECT_EQ(calendars.files(), QStringList{QStringLiteral("/home/anna/calendari")});
    EXPECT_EQ(calendars.excludedSources(), QStringList{QStringLiteral("compleanni")});
    EXPECT_EQ(s.workspaceLocale(), QStringLiteral("en-US"));

    const LiveTranscriptPreferences live(store());
    EXPECT_TRUE(live.openAtStart());
    EXPECT_EQ(live.placement(), LiveTranscriptPreferences::Side);
    EXPECT_EQ(live.textSize(), 17);
    EXPECT_FALSE(live.showPartials());
    // The glass level is read through LiveTranscriptLook and chosen through it further down, not
    // directly on the preferences.
    EXPECT_EQ(LiveTranscriptLook::glassLevel(live), LiveTranscriptPreferences::Clear);
    EXPECT_TRUE(live.fadeOnHover());
    EXPECT_FALSE(live.excludeFromScreenSharing());

    EXPECT_EQ(s.notesPanelFrame(), QRectF(40, 60, 420, 640));
    EXPECT_EQ(s.notesPanelSideWidth(), 900);
    EXPECT_EQ(s.focusPanelFrame(), QRectF(60, 80, 900, 640));
    EXPECT_EQ(s.legacyCleanupSnoozedUntil(), Date::fromSecondsSince1970(1767225600));
    // The selection takes two entries: one names the active account, kp_7, and another, whose key
    // ends in that account, names its workspace, ws-12.
    const net::WorkspaceSelectionStore workspaces(store());
    EXPECT_EQ(workspaces.activeAccount(), QStringLiteral("kp_7"));
    EXPECT_EQ(workspaces.selectedWorkspaceId(), QStringLiteral("ws-12"));
    // The backend selection goes through its storage adapter over AppSettings and must return the
    // very bytes of the record, not a parsed form.
    EXPECT_EQ(BackendSelectionStore::settingsStorage(settings()).load(), QByteArray(R"({"kind":"new"})"));

    // The same values written afresh give the same entries: every key, type and value as before.
    SettingsStore fresh(path(QStringLiteral("fresh/settings.json")));
    // The second store has a file of its own, so what is found there was written by the calls
    // below. The hot keys default is false, while the value to carry over is true.
    AppSettings again(fresh, false);
    again.setAutoDeliverAfterMeeting(s.autoDeliverAfterMeeting());
    again.setCopilotEnabled(QStringLiteral("kp_7"), false);
    again.setSpeechModelFolder(QStringLiteral("it-IT"), s.speechModelFolder(QStringLiteral("it-IT")));
    again.setGlobalHotKeysEnabled(s.globalHotKeysEnabled());
    // The name is given as typed. Passing on what s returns would store the trimmed name, and the
    // entry would no longer equal the older one.
    again.setSelfDisplayName(QStringLiteral(" Anna "));
    again.setLiveSummaryEnabled(s.liveSummaryEnabled());
    again.saveClaimedMeetingsAwaitingExplicitSend(s.claimedMeetingsAwaitingExplicitSend());
    again.setCopilotFrequency(s.copilotFrequency());
    again.setCopilotStartupSilence(s.copilotStartupSilence());
    again.setCopilotProposeDealFromCalendar(s.copilotProposeDealFromCalendar());
    again.setCopilotMenuBarSignal(s.copilotMenuBarSignal());
    again.setDefaultNoteTemplate(s.defaultNoteTemplate());
    again.setAutoStopAtMeetingEnd(s.autoStopAtMeetingEnd());
    again.setStoreReplacedByUserChoice(s.storeReplacedByUserChoice());
    again.setMeetingLanguage(s.meetingLanguage());
    again.setTranscriptionModel(s.transcriptionModel());
    again.setHasCompletedOnboarding(s.hasCompletedOnboarding());
    again.setLastExportFormat(s.lastExportFormat());
    // The setter receives the enum value, and the days must come out as the same integer 7 that
    // the older file has.
    again.setAudioRetention(s.audioRetention());
    platform::CalendarSettings freshCalendars(fresh);
    freshCalendars.setAccess(calendars.access());
    freshCalendars.setFiles(calendars.files());
    freshCalendars.setExcludedSources(calendars.excludedSources());
    again.setWorkspaceLocale(s.workspaceLocale());
    LiveTranscriptPreferences freshLive(fresh);
    freshLive.setOpenAtStart(live.openAtStart());
    freshLive.setPlacement(live.placement());
    freshLive.setTextSize(live.textSize());
    freshLive.setShowPartials(live.showPartials());
    LiveTranscriptLook::chooseGlassLevel(freshLive, LiveTranscriptLook::glassLevel(live));
    freshLive.setFadeOnHover(live.fadeOnHover());
    freshLive.setExcludeFromScreenSharing(live.excludeFromScreenSharing());
    again.setNotesPanelFrame(s.notesPanelFrame());
    again.setNotesPanelSideWidth(s.notesPanelSideWidth());
    again.setFocusPanelFrame(s.focusPanelFrame());
    again.setLegacyCleanupSnoozedUntil(s.legacyCleanupSnoozedUntil());
    // One call has to write both entries, the active account and the workspace chosen for it. The
    // workspace comes first in the arguments, then the account.
    net::WorkspaceSelectionStore(fresh).select(QStringLiteral("ws-12"), QStringLiteral("kp_7"));
    // Carries the record from one store to the other as bytes, through the same adapter for
    // loading and saving.
    BackendSelectionStore::settingsStorage(again).save(BackendSelectionStore::settingsStorage(settings()).load());

    // Reads the new file through a third store, so the comparison is with what reached the disk
    // and not with what the writing store has in memory.
    const SettingsStore written(fresh.filePath());
    QStringList before = store().keys();
    QStringList after = written.keys();
    // The order in which a store lists its keys is not part of the promise, so both lists are
    // sorted before they are compared.
    before.sort();
    after.sort();
    // Fails for a missing key as well as for an extra one. The older file also has
    // lightweightCalls, which no call above names, so the lists agree only if one of those calls
    // writes it too.
    EXPECT_EQ(after, before);
    for (const QString& key : before)
        EXPECT_TRUE(written.value(key) == store().value(key)) << key.toStdString();
}

// One row per key: a change made through the object, a change back by
// another writer of the store, and a stored value that reads as the default
// (no signal then).
struct SignalCase {
    // The key in the store, not the property's name: the test removes the key by it. For the
    // export format the two differ.
    const char* name;
    // A pointer to the signal, so the test can connect to the signals of all rows in a loop.
    void (AppSettings::*signal)();
    // Must lead away from the default and give the same value when run again, because the test
    // runs it several times and expects no signal from an immediate repeat.
    std::function<void(AppSettings&)> change;
    // Must give another reading than the one left by change. That may be the default or a third
    // value.
    std::function<void(SettingsStore&)> otherWriter;
    // Runs on a store without the key, so what it stores has to read as the default.
    std::function<void(SettingsStore&)> sameReading;
};

std::vector<SignalCase> signalCases()
{
    // Builds a writer that goes straight to the store. The lambda keeps the key as a pointer,
    // which is fine for string literals, and has its own copy of the value.
    const auto put = [](const char* key, SettingValue value) {
        return [key, value](SettingsStore& store) { store.set(QString::fromLatin1(key), value); };
    };
    const auto frame = [](double x, double y, double width, double height) {
        return SettingValue(SettingValue::Dictionary{{QStringLiteral("x"), x},
                                                     {QStringLiteral("y"), y},
                                                     {QStringLiteral("width"), width},
                                                     {QStringLiteral("height"), height}});
    };
    // For audio retention, change stores 7 days and the other writer 30, both readings of their
    // own. The 14 of the last column matches no choice and reads as the default, three months.
    // Likewise a panel frame of height 0 still reads as no frame, and a workspace locale stored as
    // a number still reads as none.
    return {
        {"autoDeliverAfterMeeting", &AppSettings::autoDeliverAfterMeetingChanged,
         [](AppSettings& s) { s.setAutoDeliverAfterMeeting(false); }, put("autoDeliverAfterMeeting", 1),
         put("autoDeliverAfterMeeting", QStringLiteral("no"))},
        {"globalHotKeysEnabled", &AppSettings::globalHotKeysEnabledChanged,
         [](AppSettings& s) { s.setGlobalHotKeysEnabled(true); }, put("globalHotKeysEnabled", 0),
         put("globalHotKeysEnabled", QStringLiteral("yes"))},
        {"selfDisplayName", &AppSettings::selfDisplayNameChanged,
         [](AppSettings& s) { s.setSelfDisplayName(QStringLiteral("Anna")); },
         put("selfDisplayName", QStringLiteral("Bruno")), put("selfDisplayName", QStringLiteral("  "))},
        {"liveSummaryEnabled", &AppSettings::liveSummaryEnabledChanged,
         [](AppSettings& s) { s.setLiveSummaryEnabled(false); }, put("liveSummaryEnabled", 7),
         put("liveSummaryEnabled", QStringLiteral("yes"))},
        {"claimedMeetingsAwaitingExplicitSend", &AppSettings::claimedMeetingsAwaitingExplicitSendChanged,
         [](AppSettings& s) { s.saveClaimedMeetingsAwaitingExplicitSend({QStringLiteral("m-1")}); },
         put("claimedMeetingsAwaitingExplicitSend", QStringList{QStringLiteral("m-2")}),
         put("claimedMeetingsAwaitingExplicitSend", QStringLiteral("m-1"))},
        {"copilotFrequency", &AppSettings::copilotFrequencyChanged,
         [](AppSettings& s) { s.setCopilotFrequency(CopilotFrequency::onRequestOnly); },
         put("copilotFrequency", QStringLiteral("everyPause")), put("copilotFrequency", QStringLiteral("EveryPause"))},
        {"copilotStartupSilence", &AppSettings::copilotStartupSilenceChanged,
         [](AppSettings& s) { s.setCopilotStartupSilence(false); }, put("copilotStartupSilence", true),
         put("copilotStartupSilence", true)},
        {"copilotProposeDealFromCalendar", &AppSettings::copilotProposeDealFromCalendarChanged,
         [](AppSettings& s) { s.setCopilotProposeDealFromCalendar(false); }, put("copilotProposeDealFromCalendar", 1),
         put("copilotProposeDealFromCalendar", 5)},
        {"copilotMenuBarSignal", &AppSettings::copilotMenuBarSignalChanged,
         [](AppSettings& s) { s.setCopilotMenuBarSignal(false); }, put("copilotMenuBarSignal", true),
         put("copilotMenuBarSignal", 0)},
        {"defaultNoteTemplate", &AppSettings::defaultNoteTemplateChanged,
         [](AppSettings& s) { s.setDefaultNoteTemplate(QStringLiteral("discovery")); },
         put("defaultNoteTemplate", QStringLiteral("demo")), put("defaultNoteTemplate", QString())},
        {"autoStopAtMeetingEnd", &AppSettings::autoStopAtMeetingEndChanged,
         [](AppSettings& s) { s.setAutoStopAtMeetingEnd(false); }, put("autoStopAtMeetingEnd", true),
         put("autoStopAtMeetingEnd", 1)},
        {"storeReplacedByUserChoice", &AppSettings::storeReplacedByUserChoiceChanged,
         [](AppSettings& s) { s.setStoreReplacedByUserChoice(true); },
         put("storeReplacedByUserChoice", QStringLiteral("no")), put("storeReplacedByUserChoice", 0)},
        {"meetingLanguage", &AppSettings::meetingLanguageChanged,
         [](AppSettings& s) { s.setMeetingLanguage(QStringLiteral("en-US")); },
         put("meetingLanguage", QStringLiteral("en-GB")), put("meetingLanguage", QStringLiteral("it-IT"))},
        {"transcriptionModel", &AppSettings::transcriptionModelChanged,
         [](AppSettings& s) { s.setTranscriptionModel(TranscriptionModel::onDevice); },
         put("transcriptionModel", QStringLiteral("whisper")), put("transcriptionModel", QStringLiteral("Whisper"))},
        {"hasCompletedOnboarding", &AppSettings::hasCompletedOnboardingChanged,
         [](AppSettings& s) { s.setHasCompletedOnboarding(true); }, put("hasCompletedOnboarding", false),
         put("hasCompletedOnboarding", 1)},
        {"mac.export.lastFormat", &AppSettings::lastExportFormatChanged,
         [](AppSettings& s) { s.setLastExportFormat(QStringLiteral("pdf")); },
         put("mac.export.lastFormat", QStringLiteral("markdown ")), put("mac.export.lastFormat", 3)},
        {"audioRetentionDays", &AppSettings::audioRetentionChanged,
         [](AppSettings& s) { s.setAudioRetention(library::AudioRetention::oneWeek); }, put("audioRetentionDays", 30),
         put("audioRetentionDays", 14)},
        {"QuentaNotesNotePanel", &AppSettings::notesPanelFrameChanged,
         [](AppSettings& s) { s.setNotesPanelFrame(QRectF(40, 60, 420, 640)); },
         put("QuentaNotesNotePanel", frame(10, 10, 400, 600)), put("QuentaNotesNotePanel", frame(10, 10, 400, 0))},
        {"QuentaNotesNotePanel.sideWidth", &AppSettings::notesPanelSideWidthChanged,
         [](AppSettings& s) { s.setNotesPanelSideWidth(900); }, put("QuentaNotesNotePanel.sideWidth", 760),
         put("QuentaNotesNotePanel.sideWidth", 0)},
        {"QuentaNotesFocusPanel", &AppSettings::focusPanelFrameChanged,
         [](AppSettings& s) { s.setFocusPanelFrame(QRectF(60, 80, 900, 640)); },
         put("QuentaNotesFocusPanel", frame(0, 0, 1040, 700)), put("QuentaNotesFocusPanel", QStringLiteral("x"))},
        {"backendSelection", &AppSettings::backendSelectionRecordChanged,
         [](AppSettings& s) { s.setBackendSelectionRecord(QByteArray("a")); }, put("backendSelection", QByteArray("b")),
         put("backendSelection", QStringLiteral("a"))},
        {"legacyAppCleanup.snoozedUntil", &AppSettings::legacyCleanupSnoozedUntilChanged,
         [](AppSettings& s) { s.setLegacyCleanupSnoozedUntil(Date::fromSecondsSince1970(1767225600)); },
         put("legacyAppCleanup.snoozedUntil", Date::fromSecondsSince1970(1767312000)),
         put("legacyAppCleanup.snoozedUntil", 1767225600.0)},
        {"quenta.workspace.locale", &AppSettings::workspaceLocaleChanged,
         [](AppSettings& s) { s.setWorkspaceLocale(QStringLiteral("en-US")); },
         put("quenta.workspace.locale", QStringLiteral("")), put("quenta.workspace.locale", 1)},
    };
}

// The signals follow the reading, not the write: a stored value that leaves the reading as it was
// is silent, and one that changes it signals once, whether it came from a setter or straight from
// the store.
TEST_F(AppSettingsTest, EachKeySignalsItsOwnChangeWhoeverWritesTheStore)
{
    const std::vector<SignalCase> cases = signalCases();
    // Every property has a row (the per-member keys have tests of their own).
    EXPECT_EQ(
        cases.size(),
        std::size_t(AppSettings::staticMetaObject.propertyCount() - AppSettings::staticMetaObject.propertyOffset()));
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row removed its key, so this row starts with an empty store. The new
        // settings object has none of the earlier connections.
        open();
        // Emissions of every key's signal, in the order of the cases.
        std::vector<int> counts(cases.size(), 0);
        // The connections of all rows refer to counts, which ends with this pass of the loop,
        // while the settings object lives on until the next open(). Nothing may write to the store
        // between the two.
        for (std::size_t i = 0; i < cases.size(); ++i)
            QObject::connect(&settings(), cases[i].signal, &settings(), [&counts, i] { ++counts[i]; });
        // The row's index is its distance from the start of the vector. This works because c is a
        // reference into cases; a copy would have an unrelated address.
        const int* own = &counts[std::size_t(&c - cases.data())];
        // The sum over all keys shows a signal sent by the wrong key, which the row's own counter
        // would miss.
        const auto emitted = [&counts] { return std::accumulate(counts.begin(), counts.end(), 0); };

        // Has to come first, while the reading is still the default that this value is compared
        // with.
        c.sameReading(store());
        EXPECT_EQ(emitted(), 0) << "stored, but it reads as before";
        c.change(settings());
        EXPECT_EQ(*own, 1);
        EXPECT_EQ(emitted(), 1) << "no other key's signal";
        // Repeats the write while the value is in place, so the own counter must stay at 1.
        c.change(settings());
        EXPECT_EQ(*own, 1) << "the same value again";
        c.otherWriter(store());
        EXPECT_EQ(*own, 2) << "another writer of the store";
        // Needed before the removal. The other writer may already have led back to the default, as
        // 1 does for autoDeliverAfterMeeting, and removing the key would then change nothing. This
        // change is the third signal and the removal the fourth.
        c.change(settings());
        store().remove(QString::fromLatin1(c.name));
        EXPECT_EQ(*own, 4) << "back to the default";
        // Four in total as well, so no other key has signalled anywhere in the sequence.
        EXPECT_EQ(emitted(), 4);
    }
}

// The signal for the coach choice is shared by all accounts, so its argument is what tells a
// listener which account has changed.
TEST_F(AppSettingsTest, EachAccountsCoachChoiceSignalsWithItsSubject)
{
    // Stored before open(), so the new settings object starts with kp_1 already on. Turning it on
    // again is then no change.
    store().set(QStringLiteral("copilotEnabled.kp_1"), true);
    open();
    QStringList changed;
    QObject::connect(&settings(), &AppSettings::copilotEnabledChanged, &settings(),
                     [&changed](const QString& subject) { changed.append(subject); });
    settings().setCopilotEnabled(QStringLiteral("kp_1"), true);
    EXPECT_TRUE(changed.isEmpty()) << "already on";
    settings().setCopilotEnabled(QStringLiteral("kp_1"), false);
    // For kp_2 there was no entry, and going from none to true is a change.
    settings().setCopilotEnabled(QStringLiteral("kp_2"), true);
    store().set(QStringLiteral("copilotEnabled.kp_3"), QStringLiteral("yes")); // reads as none, as before
    // Each of the two real changes appears once, in the order they were made. The text stored for
    // kp_3 reads as none, just like the missing key before it.
    EXPECT_EQ(changed, (QStringList{QStringLiteral("kp_1"), QStringLiteral("kp_2")}));
}

// A setting with a switch in the settings window carries its texts; the row
// adds what the table cannot say (the delivery's delay) itself.
TEST_F(AppSettingsTest, TheSwitchesTextsAreTheDeclaredOnes)
{
    // A null title or detail means that an empty string is expected, not that the check is left
    // out.
    struct Case {
        const char* setting;
        const char* title;
        const char* detail;
    };
    // The last two rows have no texts for different reasons: meetingLanguage is a setting without
    // a switch text, and autoStop is not the name of a setting. Both must give empty strings.
    const Case cases[] = {
        {"autoStopAtMeetingEnd", "mac.settings.autoStop", "mac.settings.autoStop.detail"},
        {"autoDeliverAfterMeeting", "mac.settings.autoDeliver", nullptr},
        {"globalHotKeysEnabled", "mac.settings.globalShortcutsToggle", nullptr},
        {"liveSummaryEnabled", "mac.settings.liveSummary", "mac.settings.liveSummary.detail"},
        {"copilotProposeDealFromCalendar", "mac.settings.copilot.proposeDeal",
         "mac.settings.copilot.proposeDeal.detail"},
        {"copilotMenuBarSignal", "mac.settings.copilot.menuBar", "mac.settings.copilot.menuBar.detail"},
        {"meetingLanguage", nullptr, nullptr},
        {"autoStop", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const QString setting = QString::fromLatin1(c.setting);
        // The expected text goes through qtTrId like the real one, so the comparison holds in any
        // language, and also without a translation loaded, when qtTrId returns the id itself.
        EXPECT_EQ(AppSettings::rowTitle(setting), c.title ? qtTrId(c.title) : QString());
        EXPECT_EQ(AppSettings::rowDetail(setting), c.detail ? qtTrId(c.detail) : QString());
    }
}

// Checks the link made by followTraySignalSetting: it applies the stored value at once and then
// passes on later changes, whoever makes them.
TEST_F(AppSettingsTest, TheTrayCardFollowsTheCoachSignalSettingAsItChanges)
{
    // Declared before the session and the card, which both receive it, so that it outlives them.
    tt::TestClock clock;
    testing::ScriptedLiveSession live{clock};
    testing::ScriptedRecordingCardEnvironment environment;
    // A coach with answers, so the card has a signal to show.
    environment.copilot = coach::CopilotState(true);
    // The card needs something to signal. Without an answer and covered items, a hidden signal
    // could not be told from one that has nothing to show.
    environment.copilot.hasResponse = true;
    environment.copilot.items = coach::CopilotItem::initialChecklist();
    for (coach::CopilotItem& item : environment.copilot.items)
        item.status = coach::CopilotStatus::covered;
    RecordingInProgressCardModel card(environment, live, {{}, false, false}, clock);
    // Switched off before the link is made. The default is on, so the first check can pass only if
    // the stored value is applied when the link is made.
    store().set(QStringLiteral("copilotMenuBarSignal"), false);
    followTraySignalSetting(card, settings());
    EXPECT_FALSE(card.showsCopilotSignal()) << "as stored when the card is made";

    settings().setCopilotMenuBarSignal(true);
    EXPECT_TRUE(card.showsCopilotSignal()) << "at once, with no window opened";
    // Goes past the setter, so the card has to learn of it through the settings' change signal.
    store().set(QStringLiteral("copilotMenuBarSignal"), false);
    EXPECT_FALSE(card.showsCopilotSignal()) << "a change by another writer of the store";
    // Removing the key changes the reading from off to the default, on, and that too must reach
    // the card.
    store().remove(QStringLiteral("copilotMenuBarSignal"));
    EXPECT_TRUE(card.showsCopilotSignal()) << "the default";
}

} // namespace
} // namespace talvo::desk
