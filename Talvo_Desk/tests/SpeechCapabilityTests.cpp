// Whether this machine can transcribe, as every part of the app reads it:
// the tray icon while recording, the settings' engines and live transcript
// note, the coach and the transcription of stored meetings all follow the
// model of the locale the live session transcribes in, never the meeting
// language setting. Real PocketSphinx model folders.

#include "BuildPaths.h"
#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/MenuBar/MenuBarIcon.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "Talvo_Desk/tests/SpeechModelFixture.h"
#include "TestSupport/SpeechModelTrees.h"

namespace talvo::desk::envtest {
namespace {

const QString debianEnglishModel = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

class SpeechCapability : public EnvironmentTest {};

TEST_F(SpeechCapability, EveryPartOfTheAppReadsTheModelOfTheLiveLocale)
{
    if (!QDir(debianEnglishModel).exists())
        GTEST_SKIP() << "pocketsphinx-en-us non installato";
    struct Case {
        const char* name;
        platform::SpeechModelFolders folders;
        QString meetingLanguage;
        bool available;
    };
    const Case cases[] = {
        {"the setting on English, a model for English only",
         {{QStringLiteral("en-US"), debianEnglishModel}},
         QStringLiteral("en-US"),
         false},
        {"the live locale served, whatever the setting says",
         {{QStringLiteral("it-IT"), debianEnglishModel}},
         QStringLiteral("en-US"),
         true},
        {"the live locale's folder holds no model",
         {{QStringLiteral("en-US"), debianEnglishModel}, {QStringLiteral("it-IT"), path(QStringLiteral("empty"))}},
         QStringLiteral("it-IT"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->set(QStringLiteral("meetingLanguage"), c.meetingLanguage);
        auto deps = dependencies(nullptr);
        deps.speech = std::make_shared<platform::PocketSphinxSpeech>(c.folders);
        env = std::make_unique<AppEnvironment>(std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
        EXPECT_EQ(env->session().liveLocale(), QStringLiteral("it-IT"));
        EXPECT_EQ(env->localTranscriber().liveTranscriptionAvailable(), c.available);

        // The tray icon while recording.
        TrayMenuShell trayShell(trayServices(), nullptr);
        TrayMenuModel& tray = trayShell.model();
        tray.toggleRecording();
        ASSERT_TRUE(
            talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::recording; }));
        EXPECT_EQ(tray.icon().liveTranscription, c.available);
        EXPECT_EQ(tray.symbol() == QStringLiteral("waveform.badge.mic"), c.available) << tray.symbol().toStdString();
        (void)talvo::testing::runToCompletion(env->recording().stopRecording());

        // The settings: the live transcript note and the engine on this computer.
        LiveTranscriptPreferences preferences(*settings);
        const SettingsShell settingsShell(settingsServices(), nullptr, preferences, [] {});
        const TranscriptionSettingsModel& transcription = *settingsShell.viewModel().transcription();
        EXPECT_EQ(transcription.liveSettings()->liveTranscriptionAvailable(), c.available);
        const QString onDeviceName = TranscriptionModels::displayName(TranscriptionModel::onDevice);
        bool onDeviceOffered = false;
        for (const QVariant& choice : transcription.engineChoices())
            onDeviceOffered |= choice.toMap().value(QStringLiteral("text")).toString() == onDeviceName;
        EXPECT_EQ(onDeviceOffered, c.available);

        // The coach, and the transcription of a stored meeting.
        EXPECT_EQ(env->copilot().liveTranscriptionWorks(), c.available);
        EXPECT_EQ(env->localTranscriber().canTranscribeLocally(), c.available);
        EXPECT_EQ(AppMeetingDetailEnvironment(detailServices()).canTranscribeLocally(), c.available);
        env.reset();
    }
}

// A model that arrives while the app runs (here a folder the user picks) is
// read by every part of the app at once, each told by the one answer's
// signal: the tray icon of the recording in progress, the settings' engines
// and live transcript note, the coach, and the offers to transcribe a stored
// meeting on this computer.
TEST_F(SpeechCapability, AModelThatArrivesIsReadEverywhereAtOnce)
{
    if (!QDir(debianEnglishModel).exists())
        GTEST_SKIP() << "pocketsphinx-en-us non installato";
    auto deps = dependencies(nullptr);
    deps.speechModels = std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{},
                                                                        path(QStringLiteral("speech-models")));
    deps.speech = std::make_shared<platform::PocketSphinxSpeech>(deps.speechModels);
    deps.speechModelCheck = [](const platform::SpeechModelFiles& files) {
        platform::PocketSphinxSpeech::checkModel(files, QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK));
    };
    env = std::make_unique<AppEnvironment>(std::move(deps));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    LiveTranscriptPreferences preferences(*settings);
    const SettingsShell settingsShell(settingsServices(), nullptr, preferences, [] {});
    const TranscriptionSettingsModel& transcription = *settingsShell.viewModel().transcription();
    AppMeetingDetailEnvironment detail(detailServices());
    int trayChanges = 0;
    int detailChanges = 0;
    QObject::connect(&tray, &TrayMenuModel::changed, [&] { ++trayChanges; });
    QObject::connect(&detail, &MeetingDetailEnvironment::localTranscriptionChanged, [&] { ++detailChanges; });
    const auto onDeviceOffered = [&] {
        const QString name = TranscriptionModels::displayName(TranscriptionModel::onDevice);
        for (const QVariant& choice : transcription.engineChoices())
            if (choice.toMap().value(QStringLiteral("text")).toString() == name)
                return true;
        return false;
    };

    tray.toggleRecording();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::recording; }));
    EXPECT_FALSE(tray.icon().liveTranscription);
    // With no catalogue to install from, the tray's steps are a folder and a file.
    EXPECT_FALSE(tray.showsSpeechModel());
    EXPECT_TRUE(tray.showsSpeechModelFolder());
    EXPECT_TRUE(tray.showsSpeechModelFile());
    EXPECT_TRUE(tray.speechModelFilesEnabled());
    EXPECT_FALSE(transcription.liveSettings()->liveTranscriptionAvailable());
    EXPECT_FALSE(onDeviceOffered());
    EXPECT_FALSE(env->copilot().liveTranscriptionWorks());
    EXPECT_FALSE(detail.canTranscribeLocally());

    env->speechModels().useFolder(debianEnglishModel);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->speechModels().isBusy(); }, 120s));
    ASSERT_FALSE(env->speechModels().failure()) << env->speechModels().failure()->toStdString();
    EXPECT_GT(trayChanges, 0) << "the tray was told";
    EXPECT_TRUE(tray.icon().liveTranscription);
    EXPECT_EQ(tray.symbol(), QStringLiteral("waveform.badge.mic"));
    EXPECT_FALSE(tray.showsSpeechModel());
    EXPECT_FALSE(tray.showsSpeechModelFolder());
    EXPECT_FALSE(tray.showsSpeechModelFile());
    EXPECT_TRUE(transcription.liveSettings()->liveTranscriptionAvailable());
    EXPECT_TRUE(onDeviceOffered());
    EXPECT_TRUE(env->copilot().liveTranscriptionWorks());
    EXPECT_GT(detailChanges, 0);
    EXPECT_TRUE(detail.canTranscribeLocally());
    EXPECT_EQ(settings->stringValue(QStringLiteral("speechModelFolder.it-IT")), debianEnglishModel);
    (void)talvo::testing::runToCompletion(env->recording().stopRecording());
}

// A chosen folder the app started without a model in (its language model
// moved away), mended while the app runs: the settings, the coach and the
// transcription of stored meetings read it at once, as recordings do, with no
// recording or restart to tell them.
TEST_F(SpeechCapability, AChosenFolderMendedWhileTheAppRunsIsReadEverywhereAtOnce)
{
    ASSERT_TRUE(talvo::testing::hasDebianEnglishModel())
        << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    const QString mine = path(QStringLiteral("mine"));
    ASSERT_TRUE(talvo::testing::writeCmuPack(mine));
    const QString languageModel = mine + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.lm.bin");
    const QString aside = path(QStringLiteral("en-us.lm.bin"));
    ASSERT_TRUE(QFile::rename(languageModel, aside));
    settings->set(QStringLiteral("speechModelFolder.it-IT"), mine);
    auto deps = dependencies(nullptr);
    deps.speechModels = std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{},
                                                                        path(QStringLiteral("speech-models")));
    deps.speech = std::make_shared<platform::PocketSphinxSpeech>(deps.speechModels);
    env = std::make_unique<AppEnvironment>(std::move(deps));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    LiveTranscriptPreferences preferences(*settings);
    const SettingsShell settingsShell(settingsServices(), nullptr, preferences, [] {});
    const TranscriptionSettingsModel& transcription = *settingsShell.viewModel().transcription();
    ASSERT_FALSE(transcription.liveSettings()->liveTranscriptionAvailable());

    ASSERT_TRUE(QFile::rename(aside, languageModel));
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return transcription.liveSettings()->liveTranscriptionAvailable(); }))
        << "the settings still say the model is not ready";
    EXPECT_TRUE(env->copilot().liveTranscriptionWorks());
    EXPECT_TRUE(env->localTranscriber().canTranscribeLocally());
    // Gone again: said again.
    ASSERT_TRUE(QFile::rename(languageModel, aside));
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return !transcription.liveSettings()->liveTranscriptionAvailable(); }));
}

// The app's environment over a vendor's site whose catalogue answers only
// when the test opens `gate`, with `reply`; no model installed.
class TrayCatalogue : public SpeechCapability {
protected:
    void start(const talvo::testing::FakeReply& reply)
    {
        auto deps = dependencies(nullptr);
        deps.speechModels = std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{},
                                                                            path(QStringLiteral("speech-models")));
        deps.speech = std::make_shared<platform::PocketSphinxSpeech>(deps.speechModels);
        site.server.route("GET", QString::fromLatin1(testing::SpeechModelSite::cataloguePath))
            .reply(reply.heldBy(gate));
        deps.speechModelCatalogue = site.catalogue();
        env = std::make_unique<AppEnvironment>(std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    }

    // The catalogue that offers the archive the site serves.
    QByteArray offering()
    {
        const QString archive = path(QStringLiteral("it-IT.tar"));
        EXPECT_TRUE(talvo::testing::writeArchive(archive, testing::speechModelShape(QStringLiteral("model/")),
                                                 talvo::testing::ArchiveForm::tar));
        site.offer(archive);
        return R"({"models": [{"locale": "it-IT", "url": ")"
            + site.server.url(QString::fromLatin1(testing::SpeechModelSite::archivePath)).toEncoded() + R"(", "size": )"
            + QByteArray::number(site.archive.size()) + R"(, "sha256": ")" + talvo::testing::sha256Of(archive).toUtf8()
            + R"("}]})";
    }

    // The entries the menu lays out, by name.
    static QStringList entries(const TrayMenuModel& tray)
    {
        QStringList shown;
        const std::pair<const char*, bool> all[] = {
            {"account", tray.showsAccount()},
            {"signIn", tray.showsSignIn()},
            {"cancelSignIn", tray.showsCancelSignIn()},
            {"signOut", tray.showsSignOut()},
            {"speechModel", tray.showsSpeechModel()},
            {"speechModelFolder", tray.showsSpeechModelFolder()},
            {"speechModelFile", tray.showsSpeechModelFile()},
            {"cancelSpeechModel", tray.showsCancelSpeechModel()},
        };
        for (const auto& [name, shows] : all)
            if (shows)
                shown.append(QString::fromLatin1(name));
        return shown + tray.windows();
    }

    testing::SpeechModelSite site;
    talvo::testing::ReplyGate gate;
};

// The vendor's catalogue is read when the tray menu first shows, not at the
// start: until then nothing asks the vendor's site; from then the entry says
// the catalogue is being read, then offers the model with its size.
TEST_F(TrayCatalogue, TheTrayReadsTheCatalogueWhenItsMenuFirstShows)
{
    start(talvo::testing::FakeReply::json(200, offering()));
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    QCoreApplication::processEvents();
    EXPECT_FALSE(env->speechModels().readingCatalogue()) << "the start reads no catalogue";
    EXPECT_EQ(site.server.requestCount(), 0);
    EXPECT_FALSE(tray.showsSpeechModel());
    EXPECT_TRUE(tray.showsSpeechModelFolder()) << "a folder can be used before any catalogue is read";

    tray.menuAboutToShow();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_TRUE(tray.showsSpeechModel()) << "the reading is laid out with the menu it starts for";
    EXPECT_EQ(tray.speechModelText(),
              text("mac.menu.speechModel.progress %@", text("mac.speechModel.progress.catalogue")));
    EXPECT_FALSE(tray.speechModelEnabled());
    EXPECT_TRUE(tray.showsCancelSpeechModel());
    EXPECT_TRUE(tray.cancelSpeechModelEnabled());
    tray.menuHidden();
    tray.menuAboutToShow();

    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->speechModels().readingCatalogue(); }));
    EXPECT_TRUE(tray.showsSpeechModel());
    EXPECT_TRUE(tray.speechModelEnabled()) << "the offer can be taken in the menu it arrived in";
    EXPECT_EQ(tray.speechModelText(),
              text("mac.menu.speechModel.install %@", capture::RecordingGuard::byteCountText(site.archive.size())));
    tray.menuHidden();
    tray.menuAboutToShow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(env->speechModels().readingCatalogue()) << "a catalogue read is not read again";
    EXPECT_EQ(site.server.requestCount(), 1);
    EXPECT_FALSE(tray.showsCancelSpeechModel());
    tray.menuHidden();
}

// A reading that fails while the menu is open takes no entry away under the
// user's keys or pointer: the reading's entry and its cancel stay, disabled,
// until the menu closes; the next opening lays out what applies then, and
// the tray does not ask a vendor that failed again in the same run.
TEST_F(TrayCatalogue, TheMenusEntriesStayWhereTheyAreWhileItIsOnScreen)
{
    start(talvo::testing::FakeReply::empty(503));
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    int changes = 0;
    QObject::connect(&tray, &TrayMenuModel::changed, [&] { ++changes; });

    tray.menuAboutToShow();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    const QStringList opened = entries(tray);
    EXPECT_TRUE(opened.contains(QStringLiteral("speechModel")) && opened.contains(QStringLiteral("cancelSpeechModel")))
        << opened.join(QLatin1Char(' ')).toStdString();
    const QString reading = tray.speechModelText();
    changes = 0;

    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->speechModels().readingCatalogue(); }));
    EXPECT_GT(changes, 0) << "the entries' states follow at once";
    EXPECT_EQ(entries(tray), opened) << "nothing comes or goes while the menu is on screen";
    EXPECT_FALSE(tray.speechModelEnabled());
    EXPECT_FALSE(tray.cancelSpeechModelEnabled()) << "nothing is left to cancel";
    EXPECT_EQ(tray.speechModelText(), reading) << "a held entry keeps what it said";
    EXPECT_TRUE(tray.speechModelFilesEnabled());

    changes = 0;
    tray.menuHidden();
    EXPECT_EQ(changes, 1);
    QStringList closed = opened;
    closed.removeAll(QStringLiteral("speechModel"));
    closed.removeAll(QStringLiteral("cancelSpeechModel"));
    EXPECT_EQ(entries(tray), closed) << "the reading's entries go once the menu is closed";
    EXPECT_FALSE(tray.showsSpeechModel());
    EXPECT_FALSE(tray.showsCancelSpeechModel());

    tray.menuAboutToShow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(env->speechModels().readingCatalogue()) << "the tray asks the vendor once a run";
    EXPECT_EQ(site.server.requestCount(), 1);
    EXPECT_FALSE(tray.showsSpeechModel());
    tray.menuHidden();
}

} // namespace
} // namespace talvo::desk::envtest
