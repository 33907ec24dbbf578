// The settings window's view models over a private settings file and a
// scripted environment: what a fresh install shows, stored values of the
// wrong type, the transcription engine (and its refusal without a speech
// model), the lightweight switch over the panel's glass, retention and the
// pruning with its confirmation and its failure, launch at login, the hot
// keys, the default template, the own name, the account and the refresh
// that runs when the window opens.

#include "MeetingDocumentTestSupport.h"
#include "SettingsDoubles.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"
#include "Talvo_Desk/Settings/AccountSettingsModel.h"
#include "Talvo_Desk/Settings/GeneralSettingsModel.h"
#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace talvo::desk::settings_tabs_tests {
namespace {

namespace tt = ::talvo::testing;
using document_tests::DocumentLocale;
using library::AudioRetention;
using library::PrunePlan;
using platform::LoginItemStatus;
using testing::ScriptedSettingsEnvironment;
using testing::ScriptedTemplateList;

// Builds the models directly, with no window, and checks them from two sides: what their getters
// and signals report and what they leave in the settings store or in the scripted environment. A
// test writes raw keys through settings or sets answers on environment, builds a model over both,
// acts on it, then reads the store back or looks at what the environment recorded. The fixture is
// new for each test, so stores and records do not carry over between tests, but table-driven tests
// reuse one fixture and must reset what the previous row left. The helper here makes the plan
// entries that the pruning tests hand to the environment.
PrunePlan::Item pruneItem(int index, bool visible, QString title = {})
{
    PrunePlan::Item item;
    // The index ends up in the id, the title and the start day, so entries of one plan differ and
    // a test can tell which one a line of text came from.
    item.id = QStringLiteral("m%1").arg(index);
    // Null and empty differ here: a null title is replaced, for instance by "Riunione 3" for index
    // 3, while an empty but non-null one is kept, which is how the untitled meeting is made.
    item.title = title.isNull() ? QStringLiteral("Riunione %1").arg(index) : title;
    // Index 0 starts on 1 March 2026 at 10:00 UTC and each further index one day later, so an
    // index above 30 would give an invalid date.
    item.startedAt = Date::fromQDateTime(QDateTime(QDate(2026, 3, 1 + index), QTime(10, 0), Qt::UTC));
    // The same round size for each entry makes sums easy to foresee: two entries weigh 4'000'000
    // bytes.
    item.bytes = 2'000'000;
    item.isVisibleToCurrentAccount = visible;
    return item;
}

// The base fixture supplies settings and appSettings; this one adds what the models need besides:
// an Italian locale, the transcript panel's preferences over the same store, and the environment.
class SettingsTabsTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the preferences two lines below dereference the settings it
        // creates.
        SettingsFolderTest::SetUp();
        // Expected texts such as "1 mar 2026" are written in Italian, so the locale has to be in
        // force before a test formats anything.
        locale = std::make_unique<DocumentLocale>(QLocale::Italian);
        preferences = std::make_unique<LiveTranscriptPreferences>(*settings);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the preferences were built over the settings, so
        // they go before the base takes its own state down.
        preferences.reset();
        locale.reset();
        SettingsFolderTest::TearDown();
    }

    GeneralSettingsModel general()
    {
        return GeneralSettingsModel(environment, *appSettings, [] { return QStringLiteral("xAI"); });
    }

    // Held by pointer so that the locale begins in SetUp and ends in TearDown, not with the
    // fixture's own construction and destruction.
    std::unique_ptr<DocumentLocale> locale;
    std::unique_ptr<LiveTranscriptPreferences> preferences;
    // Held by value, so each test begins with unscripted answers and empty records of calls, plans
    // and prunes.
    ScriptedSettingsEnvironment environment;
};

// Nothing is written before the models are built, so each value checked is the one used for an
// absent key. The local variable hides the fixture's method of the same name.
TEST_F(SettingsTabsTest, AFreshInstallShowsTheDefaults)
{
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    // The switches are the settings' own.
    EXPECT_EQ(general.settings(), appSettings.get());
    EXPECT_TRUE(general.settings()->autoStopAtMeetingEnd());
    EXPECT_TRUE(general.settings()->autoDeliverAfterMeeting());
    // Compared with the configured default and not with a literal, since that default is decided
    // in AppConfig.
    EXPECT_EQ(general.settings()->globalHotKeysEnabled(), AppConfig::globalHotKeysDefault());
    EXPECT_EQ(general.selfName(), QString());
    EXPECT_EQ(general.defaultTemplate(), std::nullopt);
    EXPECT_EQ(general.retention(), AudioRetention::threeMonths);
    EXPECT_FALSE(general.launchAtLogin());
    EXPECT_FALSE(general.loginItemBlocked());
    // The number 5 fills the placeholder of the translated sentence, so the check covers the
    // number as well as the wording.
    EXPECT_EQ(general.autoDeliverDetail(), text("mac.settings.autoDeliver.detail %lld", 5));

    TranscriptionSettingsModel transcription(environment, *appSettings, *preferences);
    EXPECT_EQ(transcription.engine(), TranscriptionModel::scribe);
    EXPECT_TRUE(transcription.settings()->liveSummaryEnabled());
    EXPECT_EQ(transcription.meetingLanguage(), QStringLiteral("it-IT"));
    EXPECT_EQ(transcription.liveSummaryUnavailableReason(), std::nullopt);
    // Checked last, after the getters have run: a getter that wrote its fallback into the store
    // would be caught here.
    EXPECT_FALSE(settings->value(QStringLiteral("transcriptionModel"))) << "showing the tab stores nothing";
}

// Each key receives a value of another type than its reader expects, and the expected results are
// those of an empty store: a wrong type counts as absent and is not converted.
TEST_F(SettingsTabsTest, AStoredValueOfTheWrongTypeReadsAsTheDefault)
{
    settings->set(QStringLiteral("autoStopAtMeetingEnd"), QStringLiteral("no"));
    settings->set(QStringLiteral("autoDeliverAfterMeeting"), QStringLiteral("no"));
    settings->set(QStringLiteral("globalHotKeysEnabled"), QStringLiteral("yes"));
    settings->set(QStringLiteral("meetingLanguage"), 4);
    settings->set(QStringLiteral("transcriptionModel"), 2);
    // The text "7" would be a valid retention as a number. A reader that converted it would answer
    // oneWeek, and the check below expects threeMonths.
    settings->set(QStringLiteral("audioRetentionDays"), QStringLiteral("7"));
    settings->set(QStringLiteral("selfDisplayName"), 12);
    // A boolean where a template key belongs must read as no default template at all, not as a key
    // spelled "true".
    settings->set(QStringLiteral("defaultNoteTemplate"), true);

    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    EXPECT_TRUE(general.settings()->autoStopAtMeetingEnd());
    EXPECT_TRUE(general.settings()->autoDeliverAfterMeeting());
    EXPECT_EQ(general.settings()->globalHotKeysEnabled(), AppConfig::globalHotKeysDefault());
    EXPECT_EQ(general.retention(), AudioRetention::threeMonths);
    EXPECT_EQ(general.selfName(), QString());
    EXPECT_EQ(general.defaultTemplate(), std::nullopt);
    TranscriptionSettingsModel transcription(environment, *appSettings, *preferences);
    EXPECT_EQ(transcription.meetingLanguage(), QStringLiteral("it-IT"));
    EXPECT_EQ(transcription.engine(), TranscriptionModel::scribe);
}

// Goes through the combinations of stored value, speech model and permission to upload, and checks
// which engine results and that working it out leaves the store alone.
TEST_F(SettingsTabsTest, TheEngineInForce)
{
    struct Case {
        // No value means that the key is removed for the case, which differs from storing an empty
        // text.
        std::optional<SettingValue> stored;
        // Whether a speech model is on this computer. Without one a stored "onDevice" gives way to
        // scribe.
        bool speechHere;
        TranscriptionModel expected;
        // This installation can send audio to a service.
        bool uploads = true;
    };
    // "OnDevice" and "whisper " show that a stored name must match exactly, in case and without
    // stray spaces. In the last two rows the same stored "whisper" gives onDevice while a speech
    // model is there and stays whisper when there is none.
    const Case cases[] = {
        {std::nullopt, true, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral("whisper")), false, TranscriptionModel::whisper},
        {SettingValue(QStringLiteral("xai")), true, TranscriptionModel::xai},
        {SettingValue(QStringLiteral("onDevice")), true, TranscriptionModel::onDevice},
        {SettingValue(QStringLiteral("onDevice")), false, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral("OnDevice")), true, TranscriptionModel::scribe},
        {SettingValue(QStringLiteral("whisper ")), true, TranscriptionModel::scribe},
        {SettingValue(true), true, TranscriptionModel::scribe},
        // Nothing is sent: the engine on this computer alone, once it can run.
        {std::nullopt, true, TranscriptionModel::onDevice, false},
        {SettingValue(QStringLiteral("whisper")), true, TranscriptionModel::onDevice, false},
        {SettingValue(QStringLiteral("whisper")), false, TranscriptionModel::whisper, false},
    };
    for (const Case& c : cases) {
        // asString gives no value for something that is not a text, such as the stored true, so
        // the trace needs a substitute for it.
        SCOPED_TRACE(c.stored ? c.stored->asString().value_or(QStringLiteral("(not a text)")).toStdString() : "none");
        // The store is shared by the rows, so a row without a value has to remove the key, or it
        // would test the value of the row before.
        if (c.stored)
            settings->set(QStringLiteral("transcriptionModel"), *c.stored);
        else
            settings->remove(QStringLiteral("transcriptionModel"));
        EXPECT_EQ(TranscriptionModels::current(*appSettings, c.speechHere, c.uploads), c.expected);
        // Compares two optionals, so a row without a stored value also checks that the key is
        // still absent and that no fallback was written.
        EXPECT_EQ(settings->value(QStringLiteral("transcriptionModel")), c.stored) << "reading changes nothing";
    }

    // The delivery names the engine in force, not the stored text.
    settings->set(QStringLiteral("transcriptionModel"), QStringLiteral("onDevice"));
    // The stored text is "onDevice", but without a speech model scribe is in force, and its
    // provider is named.
    EXPECT_EQ(storedTranscriptionProvider(*appSettings, false), QStringLiteral("elevenlabs"));
    // With the model present the engine on this computer is in force, and there is no provider to
    // name.
    EXPECT_EQ(storedTranscriptionProvider(*appSettings, true), std::nullopt);
    settings->set(QStringLiteral("transcriptionModel"), QStringLiteral("whisper"));
    EXPECT_EQ(storedTranscriptionProvider(*appSettings, false), QStringLiteral("openai"));
}

// Tries the same choice on one model twice, first without and then with a speech model, to show
// that a refusal changes nothing and that it is not remembered.
TEST_F(SettingsTabsTest, TheOnDeviceEngineIsRefusedWithoutASpeechModel)
{
    // Starts from xai and not from the default: after the refusal, a model that fell back to
    // scribe could then be told from one that kept the engine it had.
    settings->set(QStringLiteral("transcriptionModel"), QStringLiteral("xai"));
    environment.speechHere = false;
    TranscriptionSettingsModel transcription(environment, *appSettings, *preferences);
    const QVariantList choices = transcription.engineChoices();
    ASSERT_EQ(choices.size(), 4);
    // The first row stays in the list though it cannot be chosen; its text is wrapped in the
    // sentence that says it is unavailable.
    EXPECT_EQ(choices.at(0).toMap().value(QStringLiteral("text")).toString(),
              text("mac.settings.engineUnavailable %@", text("mac.engine.onDevice")));
    EXPECT_EQ(choices.at(1).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("ElevenLabs Scribe"));

    // Counts the signal because a picker has already moved to the refused row by itself. It is
    // emitted although the engine stays the same, so that whatever shows the engine reads it
    // again.
    int changed = 0;
    QObject::connect(&transcription, &TranscriptionSettingsModel::engineChanged, [&changed] { ++changed; });
    transcription.chooseEngine(QStringLiteral("onDevice"));
    EXPECT_EQ(transcription.engine(), TranscriptionModel::xai) << "back to the engine in force";
    EXPECT_EQ(changed, 1) << "the picker leaves the refused row";
    EXPECT_EQ(settings->stringValue(QStringLiteral("transcriptionModel")), QStringLiteral("xai"));
    EXPECT_EQ(transcription.audioDestination(), text("mac.settings.audioGoesToCrm"));

    // The same model object is used again: whether speech is available is looked up when the
    // choice is made, not kept from construction.
    environment.speechHere = true;
    transcription.chooseEngine(QStringLiteral("onDevice"));
    EXPECT_EQ(settings->stringValue(QStringLiteral("transcriptionModel")), QStringLiteral("onDevice"));
    EXPECT_TRUE(transcription.isOnDevice());
    EXPECT_EQ(transcription.audioDestination(), text("mac.settings.audioStaysOnMac"));
    // Leaves the on-device engine again, so that a change is shown to work in both directions.
    transcription.chooseEngine(QStringLiteral("scribe"));
    EXPECT_EQ(settings->stringValue(QStringLiteral("transcriptionModel")), QStringLiteral("scribe"));
}

// An installation that can never sign in sends no audio to any service: the
// tab offers the engine on this computer alone, chosen by default, saying
// while it lacks its model that it needs one, and the audio stays here.
// Picking a service's engine, as a stored choice would, takes no effect.
TEST_F(SettingsTabsTest, ABuildThatSendsNothingOffersTheOnDeviceEngineAlone)
{
    // A refusal set in the environment is what stands for an installation that cannot sign in;
    // with no refusal the tab offers four engines.
    environment.signInRefusal = text("auth.error.missingClientId");
    for (const bool speechHere : {false, true}) {
        SCOPED_TRACE(speechHere ? "with its model" : "without a speech model");
        // Removed in each pass so that the engine found below is the default and not something
        // stored.
        settings->remove(QStringLiteral("transcriptionModel"));
        environment.speechHere = speechHere;
        TranscriptionSettingsModel transcription(environment, *appSettings, *preferences);
        const QVariantList choices = transcription.engineChoices();
        ASSERT_EQ(choices.size(), 1);
        // Checks the value as well as the count, since a list holding one service's engine would
        // also have the size 1.
        EXPECT_EQ(choices.at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("onDevice"));
        EXPECT_EQ(choices.at(0).toMap().value(QStringLiteral("text")).toString(),
                  speechHere ? text("mac.engine.onDevice")
                             : text("mac.settings.engineUnavailable %@", text("mac.engine.onDevice")));
        // Holds in the pass without a speech model too, unlike an installation that can upload,
        // where an empty store gives scribe.
        EXPECT_EQ(transcription.engine(), TranscriptionModel::onDevice) << "chosen by default";
        EXPECT_EQ(transcription.audioDestination(), text("mac.settings.audioStaysOnMac"));
        EXPECT_EQ(transcription.engineDetail(), TranscriptionModels::detail(TranscriptionModel::onDevice));
        // No text comes at the meeting's end without the model: the live section says so.
        EXPECT_EQ(transcription.liveSettings()->unavailableNote(), text("mac.settings.live.needsModel.localOnly"));
        // whisper is a valid engine name, so the refusal comes from this installation and not from
        // an unknown value.
        transcription.chooseEngine(QStringLiteral("whisper"));
        EXPECT_EQ(transcription.engine(), TranscriptionModel::onDevice);
        EXPECT_FALSE(settings->value(QStringLiteral("transcriptionModel")).has_value()) << "nothing stored";
    }
}

// The switch is a yes-or-no view of a setting with more levels. Full is its on state; the other
// levels count as off.
TEST_F(SettingsTabsTest, TheLightweightSwitchOverThePanelsGlass)
{
    TranscriptionSettingsModel transcription(environment, *appSettings, *preferences);
    struct Case {
        LiveTranscriptPreferences::GlassLevel before;
        bool turnOn;
        LiveTranscriptPreferences::GlassLevel after;
    };
    using L = LiveTranscriptPreferences;
    // Turning off from Full gives Glass, not the level held before Full. Turning off what is
    // already off keeps the level: Clear stays Clear and Glass stays Glass.
    const Case cases[] = {
        {L::Clear, true, L::Full},   {L::Full, false, L::Glass}, {L::Clear, false, L::Clear},
        {L::Glass, false, L::Glass}, {L::Glass, true, L::Full},
    };
    for (const Case& c : cases) {
        // Packs the case into one number: the level's value times ten, plus one when the switch is
        // turned on.
        SCOPED_TRACE(int(c.before) * 10 + int(c.turnOn));
        // Sets the level past the model, through the panel's own helper, so the next check shows
        // that the model reads the panel's setting and not a copy of its own.
        LiveTranscriptLook::chooseGlassLevel(*preferences, c.before);
        EXPECT_EQ(transcription.lightweightCalls(), c.before == L::Full);
        transcription.setLightweightCalls(c.turnOn);
        EXPECT_EQ(LiveTranscriptLook::glassLevel(*preferences), c.after);
    }
    // A second preferences object over the same store also finds Full, the result of the last row,
    // so the level was written and not just held by the first object.
    EXPECT_EQ(LiveTranscriptLook::glassLevel(LiveTranscriptPreferences(*settings)), L::Full)
        << "the panel's store has it";
}

// First the reading of stored numbers, without a model, then the model's own writes and signals.
// The number of days is the stored form.
TEST_F(SettingsTabsTest, RetentionIsStoredAsItsDaysAndReadBack)
{
    struct Case {
        std::optional<SettingValue> stored;
        AudioRetention expected;
    };
    // Unlisted numbers such as 14 and -1 read as three months, the same as no value. Zero is a
    // choice of its own, keeping the audio forever, and must not be taken for an unset key.
    const Case cases[] = {
        {std::nullopt, AudioRetention::threeMonths},     {SettingValue(90), AudioRetention::threeMonths},
        {SettingValue(14), AudioRetention::threeMonths}, {SettingValue(-1), AudioRetention::threeMonths},
        {SettingValue(0), AudioRetention::keepForever},  {SettingValue(7), AudioRetention::oneWeek},
        {SettingValue(30), AudioRetention::oneMonth}};
    for (const Case& c : cases) {
        if (c.stored)
            settings->set(QStringLiteral("audioRetentionDays"), *c.stored);
        else
            settings->remove(QStringLiteral("audioRetentionDays"));
        EXPECT_EQ(appSettings->audioRetention(), c.expected);
    }

    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    int changes = 0;
    // Connected after the table has finished writing, so the count starts from the changes made
    // below.
    QObject::connect(&general, &GeneralSettingsModel::retentionChanged, [&changes] { ++changes; });
    settings->set(QStringLiteral("audioRetentionDays"), 7);
    EXPECT_EQ(general.retention(), AudioRetention::oneWeek);
    EXPECT_EQ(changes, 1) << "another writer's change reaches the tab";
    // 14 is not among the offered periods. The stored 7 has to survive, which shows that the model
    // drops the value and does not round it or fall back to the default.
    general.chooseRetention(14);
    EXPECT_EQ(settings->integerValue(QStringLiteral("audioRetentionDays")), 7) << "no choice: nothing stored";
    // The store holds 7 when the loop begins, and each value in this order differs from the one
    // before it. That makes four changes, and with the direct write above the five counted at the
    // end.
    for (const int days : {0, 7, 30, 90}) {
        general.chooseRetention(days);
        EXPECT_EQ(settings->integerValue(QStringLiteral("audioRetentionDays")), days);
        EXPECT_EQ(library::AudioRetentions::fromSetting(settings->integerValue(QStringLiteral("audioRetentionDays"))),
                  general.retention());
        EXPECT_EQ(general.canPrune(), days != 0) << "forever has nothing to prune";
    }
    EXPECT_EQ(changes, 5) << "once per change";
    EXPECT_TRUE(environment.calls.isEmpty()) << "choosing neither prunes nor reads the disk";
}

// Covers the wording of the question on a plan alone, then its title on a model with a plan
// waiting.
TEST_F(SettingsTabsTest, TheConfirmationListsSixMeetingsThenCountsTheRest)
{
    PrunePlan eight;
    // Entry 2 receives an empty but non-null title, which pruneItem keeps; the others receive a
    // null one and get a name with their index.
    for (int i = 0; i < 8; ++i)
        eight.items.append(pruneItem(i, true, i == 2 ? QString(QLatin1String("")) : QString()));
    const QStringList lines = GeneralSettingsModel::pruneConfirmationMessage(eight).split(QLatin1Char('\n'));
    // One line for the message, one blank, six meetings and one for the remainder: 1 + 1 + 6 + 1 =
    // 9.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.at(0), text("mac.settings.prune.confirm.message"));
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_EQ(
        lines.at(2),
        QStringLiteral("• Riunione 0 — 1 mar 2026 (%1)").arg(library::RecordingArchive::byteCountText(2'000'000)));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("• ") + text("mac.trash.untitled") + QStringLiteral(" — ")));
    // Eight entries less the six listed leave two to count.
    EXPECT_EQ(lines.at(8), countedText("mac.settings.prune.andMore %lld", 2));

    // Meetings that the current account may not see are counted but not named: no title of theirs
    // appears in the whole text.
    PrunePlan hiddenOnly;
    hiddenOnly.items = {pruneItem(0, false), pruneItem(1, false)};
    EXPECT_EQ(GeneralSettingsModel::pruneConfirmationMessage(hiddenOnly),
              text("mac.settings.prune.confirm.message") + QStringLiteral("\n\n")
                  + countedText("mac.settings.prune.otherAccounts %lld", 2));

    environment.plan = hiddenOnly;
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    // The title describes the plan that is waiting, so the plan has to be prepared before it is
    // read. Two hidden entries of 2'000'000 bytes give 4'000'000.
    general.preparePrune();
    EXPECT_EQ(
        general.pruneConfirmationTitle(),
        countedText("mac.settings.prune.confirm.title %lld %@", 2, library::RecordingArchive::byteCountText(4'000'000)))
        << "the title counts every meeting, hidden ones too";
}

// Takes one model through three outcomes: nothing due, a plan that is cancelled, and a plan that
// is confirmed.
TEST_F(SettingsTabsTest, PruningConfirmedFreesAndReloadsTheUsage)
{
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    // One week is chosen instead of the default, so the notice and the plan requested below show
    // that the chosen period was used.
    general.chooseRetention(7);

    // Nothing due: the notice names the retention, no plan waits.
    general.preparePrune();
    EXPECT_TRUE(general.pruneNothingShown());
    EXPECT_FALSE(general.pruneConfirmationShown());
    EXPECT_EQ(general.pruneNothingMessage(),
              text("mac.settings.prune.nothing %@", text("mac.settings.retention.week")));
    // One request and for the chosen period: preparing asks the environment for a plan once.
    EXPECT_EQ(environment.plannedFor, QList<AudioRetention>{AudioRetention::oneWeek});
    general.dismissPruneNothing();

    // Cancelled: nothing goes.
    environment.plan.items = {pruneItem(0, true)};
    general.preparePrune();
    EXPECT_TRUE(general.pruneConfirmationShown());
    EXPECT_FALSE(general.pruneNothingShown());
    // After this a plan has to be prepared again before anything can be confirmed, as the next
    // part does.
    general.cancelPrune();
    EXPECT_TRUE(environment.pruned.isEmpty());
    EXPECT_EQ(general.freedText(), QString());

    // Confirmed: the freed size, then the disk as it is now.
    environment.freed = 2'000'000;
    // The first number is the space in use, the second how many meetings have audio only here.
    // Both are set before confirming, because the model reads them once the prune is done.
    environment.footprint = {5'000'000, 0};
    general.preparePrune();
    general.confirmPrune();
    ASSERT_EQ(environment.pruned.size(), 1);
    // The environment must be given the very plan that was shown for confirmation.
    EXPECT_EQ(environment.pruned.first(), environment.plan);
    EXPECT_FALSE(general.pruneConfirmationShown());
    EXPECT_EQ(general.freedText(),
              text("mac.settings.recordings.freed %@", library::RecordingArchive::byteCountText(2'000'000)));
    EXPECT_EQ(general.usageText(),
              text("mac.settings.recordings.usage %@", library::RecordingArchive::byteCountText(5'000'000)));
    EXPECT_EQ(general.onlyLocalText(), QString()) << "no meeting with audio only here";
    EXPECT_EQ(general.pruneFailureText(), QString());
}

// A prune that works comes first so that there is a freed text to lose. Without it the empty text
// checked at the end would prove nothing.
TEST_F(SettingsTabsTest, APruneWhoseSaveFailedSaysSoInsteadOfFreedNothing)
{
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    environment.plan.items = {pruneItem(0, true)};
    environment.freed = 2'000'000;
    general.preparePrune();
    general.confirmPrune();
    ASSERT_FALSE(general.freedText().isEmpty());

    // Of the parts of this error just the message "disco pieno" is expected in the tab. The
    // scripted freed size is still 2'000'000, so the missing freed text is due to the failure.
    environment.pruneFailure = library::StoreError(QStringLiteral("SQLite"), 13, QStringLiteral("disco pieno"),
                                                   QStringLiteral("Library.store"));
    // Differs from the earlier figures, so the usage text shows that the disk was read again after
    // the failure too.
    environment.footprint = {1'000'000, 3};
    general.preparePrune();
    general.confirmPrune();
    EXPECT_EQ(general.pruneFailureText(),
              text("mac.settings.recordings.pruneFailed %@", QStringLiteral("disco pieno")));
    EXPECT_EQ(general.freedText(), QString()) << "the freed line follows only a prune that worked";
    EXPECT_EQ(general.usageText(),
              text("mac.settings.recordings.usage %@", library::RecordingArchive::byteCountText(1'000'000)))
        << "the usage shows what the removal left";
    EXPECT_EQ(general.onlyLocalText(), countedText("mac.settings.recordings.onlyLocal %lld", 3));
}

// Plays each switch movement against a scripted login service and checks that the model ends on
// what the service reports, not on what was asked.
TEST_F(SettingsTabsTest, LaunchAtLoginFallsBackToTheRealStatus)
{
    struct Case {
        LoginItemStatus before;
        bool turnOn;
        bool fails;
        // The status that the service takes when a registration succeeds; in rows where
        // registering fails it must have no effect.
        LoginItemStatus afterRegistering;
        bool launches;
        bool blocked;
    };
    // Waiting for approval reads differently by how it was reached: after a registration that
    // worked the switch is on and blocked, while after one that failed it is off and still
    // blocked. A failed removal leaves the switch on, since the item is still enabled.
    const Case cases[] = {
        {LoginItemStatus::notRegistered, true, false, LoginItemStatus::enabled, true, false},
        {LoginItemStatus::notRegistered, true, true, LoginItemStatus::enabled, false, false},
        {LoginItemStatus::enabled, false, true, LoginItemStatus::enabled, true, false},
        {LoginItemStatus::enabled, false, false, LoginItemStatus::enabled, false, false},
        {LoginItemStatus::notRegistered, true, false, LoginItemStatus::requiresApproval, true, true},
        {LoginItemStatus::requiresApproval, true, true, LoginItemStatus::enabled, false, true},
        {LoginItemStatus::notFound, true, true, LoginItemStatus::enabled, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.before) * 100 + int(c.turnOn) * 10 + int(c.fails));
        environment.loginService.current = c.before;
        environment.loginService.afterRegistering = c.afterRegistering;
        // The service outlives the rows, so failures left by an earlier row must be cleared first.
        environment.loginService.registerFailure.reset();
        environment.loginService.unregisterFailure.reset();
        if (c.fails) {
            // Both directions are made to fail, since the row's turnOn decides which of them is
            // called.
            environment.loginService.registerFailure = QStringLiteral("sola lettura");
            environment.loginService.unregisterFailure = QStringLiteral("sola lettura");
        }
        GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
        // Reads the starting status before the signal is connected, so the count covers what the
        // switch movement caused.
        general.refreshLoginItem();
        int changed = 0;
        QObject::connect(&general, &GeneralSettingsModel::loginItemChanged, [&changed] { ++changed; });
        general.setLaunchAtLogin(c.turnOn);
        EXPECT_EQ(general.launchAtLogin(), c.launches);
        EXPECT_EQ(general.loginItemBlocked(), c.blocked);
        // The signal is demanded just where the outcome differs from the request: the control has
        // already moved and has to be told to go back. Where they agree, the number of signals is
        // left open.
        if (c.launches != c.turnOn) {
            EXPECT_GE(changed, 1) << "the switch is told to move back";
        }
    }
}

// The switch is the setting's own, and the registration follows the setting
// by itself (EnvironmentStartup.TheGlobalHotKeysFollowTheSetting).
TEST_F(SettingsTabsTest, TheShortcutsAreNamedAsTheDesktopNamesThem)
{
    const QVariantList chips = GeneralSettingsModel::shortcuts();
    // The positions matter to the checks below, which look at the first, second and last entries
    // by index.
    ASSERT_EQ(chips.size(), 5);
    EXPECT_EQ(chips.at(0).toMap().value(QStringLiteral("shortcut")).toString(), QStringLiteral("Ctrl+Alt+Super+R"));
    EXPECT_EQ(chips.at(1).toMap().value(QStringLiteral("label")).toString(), text("mac.settings.shortcutNotes"));
    EXPECT_EQ(chips.at(1).toMap().value(QStringLiteral("shortcut")).toString(), QStringLiteral("Ctrl+Alt+Super+N"));
    EXPECT_EQ(chips.at(4).toMap().value(QStringLiteral("shortcut")).toString(), QStringLiteral("Ctrl+Alt+Shift+T"));
}

// Follows the default template through a key that the store no longer lists, a listed one and none
// at all.
TEST_F(SettingsTabsTest, TheDefaultTemplateAndItsHint)
{
    ScriptedTemplateList list;
    // Each entry is key, name and hint; the hint of the chosen template is what templateHint
    // returns.
    list.list = {{QStringLiteral("discovery"), QStringLiteral("Discovery"), QStringLiteral("Prima chiamata")},
                 {QStringLiteral("demo"), QStringLiteral("Demo"), QString()}};
    // The environment receives a plain pointer, so the list is declared ahead of the model and
    // outlives it.
    environment.templateList = &list;
    // A key missing from the list above. It must be kept and offered as an extra row, not dropped,
    // or the picker could not show what is stored.
    settings->set(QStringLiteral("defaultNoteTemplate"), QStringLiteral("vecchio"));
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    EXPECT_EQ(general.defaultTemplate(), QStringLiteral("vecchio"));
    EXPECT_EQ(general.templateHint(), text("mac.settings.templateGone"));
    const QVariantList choices = general.templateChoices();
    ASSERT_EQ(choices.size(), 4) << "none, the store's two, and the key it no longer lists";
    EXPECT_EQ(choices.at(0).toMap().value(QStringLiteral("text")).toString(), text("mac.template.none"));
    EXPECT_EQ(choices.at(1).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("discovery"));
    EXPECT_EQ(choices.at(3).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("vecchio"));

    general.chooseDefaultTemplate(QStringLiteral("discovery"));
    EXPECT_EQ(settings->stringValue(QStringLiteral("defaultNoteTemplate")), QStringLiteral("discovery"));
    EXPECT_EQ(general.templateHint(), QStringLiteral("Prima chiamata"));

    // Choosing none stores an empty text instead of removing the key, while the next meeting is
    // told nullopt; the last check shows both choices in order.
    general.chooseDefaultTemplate(QString());
    EXPECT_EQ(settings->stringValue(QStringLiteral("defaultNoteTemplate")), QString())
        << "no default is the empty text";
    EXPECT_EQ(general.templateHint(), text("mac.settings.templateHint"));
    EXPECT_EQ(environment.pendingKeys, (QList<std::optional<QString>>{QStringLiteral("discovery"), std::nullopt}))
        << "the next meeting starts with the choice";
}

TEST_F(SettingsTabsTest, TheOwnNameIsStoredAsTypedAndTheAccountGivesThePlaceholder)
{
    GeneralSettingsModel general(environment, *appSettings, [] { return QString(); });
    EXPECT_EQ(general.selfNamePlaceholder(), text("mac.live.you")) << "the user as the transcript then reads";
    // The surrounding spaces are part of the test: the model stores what was typed without
    // trimming it.
    general.setSelfName(QStringLiteral(" Anna "));
    EXPECT_EQ(settings->stringValue(QStringLiteral("selfDisplayName")), QStringLiteral(" Anna "));
    general.setSelfName(QString());
    EXPECT_EQ(settings->stringValue(QStringLiteral("selfDisplayName")), QString());

    auth::AuthUser user;
    user.subject = QStringLiteral("sub-1");
    // No name is set on the user, so the placeholder has to be made from the address: "anna.rossi"
    // becomes "Anna Rossi".
    user.email = QStringLiteral("anna.rossi@talvo.it");
    int placeholder = 0;
    QObject::connect(&general, &GeneralSettingsModel::accountChanged, [&placeholder] { ++placeholder; });
    environment.signInAs(user);
    // One signal for the sign-in tells the tab to read the placeholder again.
    EXPECT_EQ(placeholder, 1);
    EXPECT_EQ(general.selfNamePlaceholder(), QStringLiteral("Anna Rossi")) << "made from the e-mail";
}

TEST_F(SettingsTabsTest, TheSystemRows)
{
    // The third argument supplies the engine's name, so this row shows whatever the callback
    // returns and not a value of the settings.
    GeneralSettingsModel general(environment, *appSettings, [] { return QStringLiteral("xAI"); });
    EXPECT_EQ(general.environmentHost(), QStringLiteral("crm.talvo.it"));
    // Changed after the model was built: the host is looked up at each call, and an empty one is
    // shown as a dash.
    environment.host.clear();
    EXPECT_EQ(general.environmentHost(), QStringLiteral("—"));
    EXPECT_EQ(general.engineName(), QStringLiteral("xAI"));
    EXPECT_EQ(GeneralSettingsModel::maximumDurationText(), QStringLiteral("4 h"));
    EXPECT_EQ(GeneralSettingsModel::systemAudioSourceName(), text("capture.audioSource.processTap"));
}

// Requests finish later, not within the call, so the test waits for the refresh callback to be
// counted before reading the rows again.
TEST_F(SettingsTabsTest, PermissionsAreReadAgainAfterEveryRequest)
{
    using platform::PermissionKind;
    using platform::PermissionStatus;
    int refreshed = 0;
    // The callback refers to the object still being built. That works because it runs after a
    // request, when the model is complete; a call from within the constructor would not be
    // allowed.
    PermissionsSettingsModel permissions(environment, [&] {
        ++refreshed;
        permissions.refresh();
    });
    // Before the first reading every kind shows as not granted, with a request; speech recognition
    // has nothing to ask on Linux: its row says that the model is not installed, with no button.
    QVariantList rows = permissions.rows();
    ASSERT_EQ(rows.size(), 3);
    QStringList kinds;
    for (const QVariant& row : rows) {
        const QVariantMap fields = row.toMap();
        kinds.append(fields.value(QStringLiteral("kind")).toString());
        SCOPED_TRACE(kinds.last().toStdString());
        const bool speech = kinds.last() == QLatin1String("speech");
        EXPECT_FALSE(fields.value(QStringLiteral("granted")).toBool());
        EXPECT_EQ(fields.value(QStringLiteral("button")).toString(), speech ? QString() : text("mac.permission.allow"));
        EXPECT_EQ(fields.value(QStringLiteral("status")).toString(),
                  text(speech ? "mac.speechModel.status.missing" : "mac.permission.notGranted"));
    }
    // The order is fixed as well as the set, and the checks below rely on it: 0 is the microphone,
    // 1 speech, 2 the calendar.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("microphone"), QStringLiteral("speech"), QStringLiteral("calendar")}));

    // needsSettings changes what the button offers: the system settings are opened, since asking
    // again would not help.
    environment.permissionSource.current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
    // An obstacle recorded for a kind replaces the detail text of its row.
    environment.permissionSource.obstacles.insert(PermissionKind::speech,
                                                  QStringLiteral("Nessun modello in ~/modelli"));
    permissions.refresh();
    EXPECT_FALSE(permissions.statuses().contains(PermissionKind::systemAudio)) << "the system audio is only a note";
    rows = permissions.rows();
    EXPECT_EQ(rows.at(2).toMap().value(QStringLiteral("button")).toString(), text("mac.permission.openSettings"));
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("detail")).toString(),
              QStringLiteral("Nessun modello in ~/modelli"));

    // The status that the scripted source takes on once the microphone has been requested.
    environment.permissionSource.afterRequest.insert(PermissionKind::microphone, PermissionStatus::granted);
    permissions.request(QStringLiteral("microphone"));
    ASSERT_TRUE(tt::waitUntil([&] { return refreshed == 1; }));
    EXPECT_EQ(environment.permissionSource.requests, QList<PermissionKind>{PermissionKind::microphone});
    rows = permissions.rows();
    EXPECT_TRUE(rows.at(0).toMap().value(QStringLiteral("granted")).toBool());
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("button")).toString(), QString());

    // Speech recognition is asked nothing; a declined request leaves the status as it was, read again all the same.
    permissions.request(QStringLiteral("speech"));
    // Two requests but one more refresh: the count goes from 1 to 2, so the speech request neither
    // asks nor refreshes.
    permissions.request(QStringLiteral("calendar"));
    ASSERT_TRUE(tt::waitUntil([&] { return refreshed == 2; }));
    EXPECT_EQ(environment.permissionSource.requests,
              (QList<PermissionKind>{PermissionKind::microphone, PermissionKind::calendar}));
    // Nothing was scripted to follow a calendar request, so the earlier status has to come back
    // from the new reading.
    EXPECT_EQ(permissions.statuses().value(PermissionKind::calendar), PermissionStatus::needsSettings);
    permissions.openOnboarding();
    EXPECT_TRUE(environment.calls.contains(QStringLiteral("openOnboarding")));
}

// Adds one detail at a time to the same user. The name wins over the e-mail, and the e-mail over
// the subject, which is the last resort.
TEST_F(SettingsTabsTest, TheAccountShowsTheBestNameItHas)
{
    AccountSettingsModel account(environment);
    EXPECT_FALSE(account.signedIn());
    auth::AuthUser user;
    user.subject = QStringLiteral("kp_123");
    environment.signInAs(user);
    EXPECT_TRUE(account.signedIn());
    EXPECT_EQ(account.userText(), QStringLiteral("kp_123"));
    EXPECT_EQ(account.email(), QString());
    user.email = QStringLiteral("anna@talvo.it");
    environment.signInAs(user);
    EXPECT_EQ(account.userText(), QStringLiteral("anna@talvo.it"));
    user.name = QStringLiteral("Anna Rossi");
    environment.signInAs(user);
    EXPECT_EQ(account.userText(), QStringLiteral("Anna Rossi"));
    account.signOut();
    account.signIn();
    // Compares the whole record, so it checks the order and also that reading the account's texts
    // called nothing.
    EXPECT_EQ(environment.calls, (QStringList{QStringLiteral("signOut"), QStringLiteral("signIn")}));
}

} // namespace
} // namespace talvo::desk::settings_tabs_tests
