// The permission catalogue and what the desktop answers for each kind: the
// microphone against a private PulseAudio daemon and with none, speech with
// the machine's English model standing in for Italian, the calendar from the
// consent kept in a real settings file.

#include "Platform/Calendar/ICalendarFileStore.h"
#include "Platform/Permissions/LinuxPermissions.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Platform/Speech/SpeechModelGuard.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Platform/Testing/FakePermissionSource.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace talvo::platform {
namespace {

namespace tt = talvo::testing;
using Kind = PermissionKind;
using Status = PermissionStatus;

// Debian's English model, the one pocketsphinx-en-us installs.
const QString permissionsEnglishModel = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

TEST(PermissionCatalog, KindsReadAndWriteTheirRawValues)
{
    // Titles and details come from the loaded table, so it has to be in place before they are
    // read.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    ASSERT_EQ(allPermissionKinds(), (QList<Kind>{Kind::microphone, Kind::systemAudio, Kind::speech, Kind::calendar}));
    for (const Kind kind : allPermissionKinds()) {
        EXPECT_EQ(permissionKind(permissionRawValue(kind)), kind);
        // A text that is not in the table comes back as its key, recognisable by this prefix.
        EXPECT_FALSE(permissionTitle(kind).startsWith(QStringLiteral("mac."))) << "text missing from the table";
        EXPECT_FALSE(permissionDetail(kind).startsWith(QStringLiteral("mac.")));
    }
    EXPECT_EQ(permissionRawValue(Kind::systemAudio), QStringLiteral("systemAudio"));
    // The lookup is exact: a capital letter or a null string gives no kind at all, not a default
    // one.
    EXPECT_FALSE(permissionKind(QStringLiteral("Microphone")));
    EXPECT_FALSE(permissionKind(QString()));
}

// The fake source counts its reads, which shows how often the catalogue really asks.
TEST(PermissionCatalog, StatusesHoldOneEntryPerDistinctKind)
{
    testing::FakePermissionSource source;
    source.current.insert(Kind::calendar, Status::needsSettings);
    PermissionCatalog catalog(source);
    EXPECT_TRUE(catalog.statuses({}).isEmpty());
    // An empty list must not touch the source, as a real one may have to contact a sound server.
    EXPECT_EQ(source.reads, 0);
    // Three entries but two distinct kinds: the repeated calendar costs no second read, so both
    // the size and the count of reads are 2.
    const PermissionCatalog::Statuses read = catalog.statuses({Kind::calendar, Kind::microphone, Kind::calendar});
    EXPECT_EQ(read.size(), 2);
    EXPECT_EQ(read.value(Kind::calendar), Status::needsSettings);
    EXPECT_EQ(source.reads, 2);

    // An obstacle reported by the source takes the place of the general detail; a kind without one
    // keeps it, as the microphone shows.
    source.obstacles.insert(Kind::speech, QStringLiteral("manca il modello"));
    EXPECT_EQ(catalog.detail(Kind::speech), QStringLiteral("manca il modello"));
    EXPECT_EQ(catalog.detail(Kind::microphone), permissionDetail(Kind::microphone));
}

class PermissionsSoundServer : public ::testing::Test {
protected:
    // Points the microphone check at a given server instead of the machine's own, with a timeout
    // so that a server that does not answer cannot hold up the test.
    LinuxPermissions permissionsFor(const QString& server)
    {
        LinuxPermissions::Dependencies deps;
        deps.pulseAudio.server = server;
        deps.pulseAudio.timeout = std::chrono::seconds(2);
        return LinuxPermissions(std::move(deps));
    }
};

TEST_F(PermissionsSoundServer, MicrophoneIsGrantedOnlyWithADefaultSource)
{
    tt::PulseAudioDaemon sound;
    ASSERT_TRUE(sound.start());
    // The same object is asked throughout while the server changes under it, so a status
    // remembered from an earlier call would fail the later checks.
    LinuxPermissions permissions = permissionsFor(sound.server());
    EXPECT_EQ(permissions.status(Kind::microphone), Status::requestable) << "a server with no device";

    // The result is the number of the loaded module; a negative one means loading failed.
    ASSERT_GE(sound.loadNullSink(QStringLiteral("riunione"), 48000, 2), 0);
    // A null sink brings a monitor source named after it. Made the default source, it stands in
    // for a microphone on a machine without one.
    ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("riunione.monitor")));
    EXPECT_EQ(permissions.status(Kind::microphone), Status::granted);
    // A request asks nothing and finds it as it is.
    tt::runToCompletion(permissions.request(Kind::microphone));
    EXPECT_EQ(permissions.status(Kind::microphone), Status::granted);

    sound.stop();
    EXPECT_EQ(permissions.status(Kind::microphone), Status::requestable) << "the server went away";
}

TEST_F(PermissionsSoundServer, MicrophoneWithoutAnyServerIsRequestable)
{
    // The folder is new, so no socket exists at the path below. Naming it explicitly also keeps a
    // sound server running on the machine from answering.
    const QTemporaryDir empty;
    LinuxPermissions permissions = permissionsFor(QStringLiteral("unix:") + empty.filePath(QStringLiteral("native")));
    EXPECT_EQ(permissions.status(Kind::microphone), Status::requestable);
}

TEST(LinuxPermissions, SystemAudioIsTakenAtTheFirstRecordingOutsideASandbox)
{
    LinuxPermissions::Dependencies deps;
    // A name no daemon uses, so a PipeWire session on the machine cannot change the result.
    deps.pipeWire.remote = QStringLiteral("talvo-nessun-pipewire");
    LinuxPermissions outside(deps);
    // The unreachable daemon makes no difference here: outside a sandbox the answer is still that
    // access is taken at first use. With only the sandboxed flag changed, the same setup gives
    // requestable.
    EXPECT_EQ(outside.status(Kind::systemAudio), Status::atFirstUse);
    deps.sandboxed = true;
    LinuxPermissions inside(deps);
    EXPECT_EQ(inside.status(Kind::systemAudio), Status::requestable) << "no PipeWire daemon answers";
}

class PermissionsSpeech : public tt::TempFolderTest {};

TEST_F(PermissionsSpeech, SpeechFollowsTheModelOfTheLiveTranscriptionsLocale)
{
    // The positive cases need a real model on disk; without the package the test stops here with a
    // clear reason.
    ASSERT_TRUE(QDir(permissionsEnglishModel).exists()) << "pocketsphinx-en-us is not installed";
    // The obstacles below are compared with Italian wording, so the language is fixed.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    // The app's own folder, hidden: never named to the user.
    const QString missing = path(QStringLiteral("speech-models/it-IT"));
    struct Case {
        const char* name;
        SpeechModelFolders folders;
        QString locale;
        Status status;
        // Text the detail must contain. Left empty, it means that no obstacle is expected and the
        // general detail is shown.
        QString obstacleHolds;
        bool appInstalls = false; // the app installs models in a folder of its own
    };
    // The folder's key alone ties a model to a locale, which is why an English model can pass for
    // Italian, and why the same model under "en-US" is no help to "it-IT". The folder "mine" is
    // never created: it is configured but holds no model, so the user is told its path.
    const QList<Case> cases{
        {"the English model as Italian",
         {{QStringLiteral("it-IT"), permissionsEnglishModel}},
         "it-IT",
         Status::granted,
         {}},
        {"a bare language finds it", {{QStringLiteral("it-IT"), permissionsEnglishModel}}, "it", Status::granted, {}},
        {"a folder with no model",
         {{QStringLiteral("it-IT"), path(QStringLiteral("mine"))}},
         "it-IT",
         Status::requestable,
         path(QStringLiteral("mine"))},
        // The app's own folder is hidden and filled by the app: its path is no help beside Install.
        {"only the app's own folder", {}, "it-IT", Status::requestable, QStringLiteral("Nessun modello vocale"), true},
        {"no folder for the language",
         {{QStringLiteral("en-US"), permissionsEnglishModel}},
         "it-IT",
         Status::requestable,
         QStringLiteral("it-IT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinuxPermissions::Dependencies deps;
        deps.speechModels = std::make_shared<SpeechModelRegistry>(
            c.folders, c.appInstalls ? path(QStringLiteral("speech-models")) : QString());
        // The locale is supplied through a callable; this one keeps its own copy of the case's
        // value.
        deps.speechLocale = [locale = c.locale] { return locale; };
        LinuxPermissions permissions(std::move(deps));
        // The catalogue reads from this same permissions object, so an obstacle seen directly and
        // the detail it produces can be compared.
        PermissionCatalog catalog(permissions);
        EXPECT_EQ(catalog.status(Kind::speech), c.status);
        if (c.obstacleHolds.isEmpty()) {
            EXPECT_FALSE(permissions.obstacle(Kind::speech));
            EXPECT_EQ(catalog.detail(Kind::speech), permissionDetail(Kind::speech));
        } else {
            ASSERT_TRUE(permissions.obstacle(Kind::speech));
            EXPECT_TRUE(catalog.detail(Kind::speech).contains(c.obstacleHolds))
                << catalog.detail(Kind::speech).toStdString();
            // Holds for each case with an obstacle, not just the one where the app installs
            // models.
            EXPECT_FALSE(catalog.detail(Kind::speech).contains(missing)) << catalog.detail(Kind::speech).toStdString();
            EXPECT_FALSE(catalog.detail(Kind::speech).startsWith(QStringLiteral("mac."))) << "text missing";
        }
    }

    // The app's own model, found damaged by its check: damaged, not missing, and which file.
    writeFile(QStringLiteral("speech-models/it-IT/am/mdef"), "mdef");
    // Acoustic model, language model and dictionary together are what lets the registry offer this
    // folder as a model. Their contents are placeholders, as the check below never reads them.
    writeFile(QStringLiteral("speech-models/it-IT/it.lm.bin"), "lm");
    writeFile(QStringLiteral("speech-models/it-IT/it.dic"), "ciao C I A O\n");
    // The injected check fails for whatever it is given and names the mdef file, so the damage
    // does not depend on real file contents.
    auto guard = std::make_shared<platform::SpeechModelGuard>(
        path(QStringLiteral("checks")), [](const platform::SpeechModelFiles& files) {
            throw platform::SpeechModelError(platform::SpeechModelError::Kind::damagedFile,
                                             files.acousticModel + QStringLiteral("/mdef"));
        });
    LinuxPermissions::Dependencies deps;
    // No folders are configured, so the model can only come from the app's own. The guard is
    // shared with the registry, which is how its verdict reaches the permissions.
    deps.speechModels =
        std::make_shared<SpeechModelRegistry>(SpeechModelFolders{}, path(QStringLiteral("speech-models")), guard);
    deps.speechLocale = [] { return QStringLiteral("it-IT"); };
    // Taken before deps is moved into the permissions below.
    const auto files = deps.speechModels->model(QStringLiteral("it-IT"));
    ASSERT_TRUE(files);
    // The check has to run before the obstacle is read: it is this failed verification that turns
    // the model from present into damaged.
    EXPECT_THROW(guard->verify(*files), platform::SpeechModelError);
    LinuxPermissions permissions(std::move(deps));
    const auto obstacle = permissions.obstacle(Kind::speech);
    ASSERT_TRUE(obstacle);
    EXPECT_TRUE(obstacle->contains(QStringLiteral("danneggiato"))) << obstacle->toStdString();
    EXPECT_TRUE(obstacle->contains(files->acousticModel + QStringLiteral("/mdef"))) << obstacle->toStdString();
    EXPECT_FALSE(obstacle->contains(QStringLiteral("Nessun modello"))) << obstacle->toStdString();
}

// Wires a real settings file, calendar store and permissions together; only the consent dialog and
// the opening of the settings are replaced, by counters.
class PermissionsCalendar : public tt::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first, as the paths below lie in its temporary folder.
        TempFolderTest::SetUp();
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("config/settings.json")));
        // Stands in for the consent dialog. It reads answer when it runs, so a test can still
        // change it right up to the request.
        calendar = std::make_unique<ICalendarFileStore>(
            *settings,
            [this]() -> QCoro::Task<bool> {
                ++prompts;
                co_return answer;
            },
            ICalendarFileStore::Locations{path(QStringLiteral("cal")), path(QStringLiteral("sources"))});
        LinuxPermissions::Dependencies deps;
        // A plain pointer: the fixture keeps ownership, and the store has to outlive the
        // permissions that use it.
        deps.calendar = calendar.get();
        deps.openCalendarSettings = [this] { ++settingsOpened; };
        permissions = std::make_unique<LinuxPermissions>(std::move(deps));
    }

    // The order matters for destruction, which runs backwards: permissions go first, then the
    // calendar they point to, then the settings the calendar refers to.
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ICalendarFileStore> calendar;
    std::unique_ptr<LinuxPermissions> permissions;
    bool answer = true;
    int prompts = 0;
    int settingsOpened = 0;
};

TEST_F(PermissionsCalendar, NotAskedIsRequestedThroughTheConsentDialog)
{
    EXPECT_EQ(permissions->status(Kind::calendar), Status::requestable);
    tt::runToCompletion(permissions->request(Kind::calendar));
    // One dialog and no visit to the settings: a first request takes only the consent path.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_EQ(permissions->status(Kind::calendar), Status::granted);
    // The answer is kept in the settings file: a new store reads it.
    SettingsStore reread(path(QStringLiteral("config/settings.json")));
    // The optional tells a stored answer from none; a missing key would not equal true.
    EXPECT_EQ(reread.boolValue(QStringLiteral("calendarAccess")), std::optional<bool>(true));
}

TEST_F(PermissionsCalendar, ARefusalSendsTheUserToTheSettings)
{
    // The first request shows the dialog and stores the refusal. The second finds it stored and
    // opens the settings instead, so prompts stays at 1 while settingsOpened becomes 1.
    answer = false;
    tt::runToCompletion(permissions->request(Kind::calendar));
    EXPECT_EQ(permissions->status(Kind::calendar), Status::needsSettings);
    tt::runToCompletion(permissions->request(Kind::calendar));
    EXPECT_EQ(prompts, 1) << "no second dialog";
    EXPECT_EQ(settingsOpened, 1);
    // Opening the settings changes nothing by itself; the stored refusal still stands.
    EXPECT_EQ(permissions->status(Kind::calendar), Status::needsSettings);
}

// Where the consent is the app's own, a refusal is changed by asking again,
// from the same permission row: the settings are where the user already is.
TEST_F(PermissionsCalendar, AnAppOwnConsentIsAskedAgainAfterARefusal)
{
    // The fixture's wiring plus one more callback. Settings and calendar remain the same objects,
    // so the new permissions work on the same stored answer.
    LinuxPermissions::Dependencies deps;
    deps.calendar = calendar.get();
    deps.openCalendarSettings = [this] { ++settingsOpened; };
    // Removes the stored key, which puts the store back to never asked; without that the dialog
    // would not be shown again.
    deps.forgetCalendarAnswer = [this] { settings->remove(QStringLiteral("calendarAccess")); };
    permissions = std::make_unique<LinuxPermissions>(std::move(deps));
    answer = false;
    tt::runToCompletion(permissions->request(Kind::calendar));
    // With the same refusal the previous test got needsSettings; being able to forget the answer
    // is what makes it requestable here.
    EXPECT_EQ(permissions->status(Kind::calendar), Status::requestable) << "refused, and can be asked again";

    answer = true;
    tt::runToCompletion(permissions->request(Kind::calendar));
    // One dialog for the refusal and one for the consent.
    EXPECT_EQ(prompts, 2) << "the consent dialog again";
    // Both callbacks are set, and forgetting the answer takes precedence over opening the
    // settings.
    EXPECT_EQ(settingsOpened, 0);
    EXPECT_EQ(permissions->status(Kind::calendar), Status::granted);
}

} // namespace
} // namespace talvo::platform
