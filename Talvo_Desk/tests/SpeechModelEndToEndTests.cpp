// A fresh install meets the speech model as a new user would, with no
// configuration file edited: the vendor's catalogue (a loopback HTTPS
// stand-in) lists an archive made here from Debian's English model for the
// live locale; the model is installed on request, checked and loaded once;
// every part of the app reads it at once; and a recording of English speech
// on a private PulseAudio daemon then has its live transcript, which the
// coach reads and the export carries.

#include "BuildPaths.h"
#include "EnvironmentFixture.h"
#include "SpeechModelFixture.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "Platform/Testing/FakePower.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Copilot/MeetingSessionCopilotView.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "TestSupport/Audio/SoundServers.h"

#include <QProcess>

#include <algorithm>

namespace talvo::desk::envtest {
namespace {

using talvo::testing::runProgram;

const QString debiansEnglishModel = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

class EnoughDisk final : public capture::DiskSpaceProbing {
public:
    qint64 availableBytes(const QString&) const override { return qint64(1) << 40; }
};

class SpeechModelEndToEnd : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        if (!QDir(debiansEnglishModel).exists())
            GTEST_SKIP() << "pocketsphinx-en-us non installato";
        ASSERT_TRUE(sound.start());
        ASSERT_GE(sound.loadNullSink(QStringLiteral("mic_in"), 48000, 1), 0);
        ASSERT_GE(sound.loadNullSink(QStringLiteral("speakers"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
    }

    // The app's own parts over the private sound server and the test's folders.
    AppEnvironment::Dependencies liveDependencies()
    {
        AppEnvironment::Dependencies deps = dependencies({});
        const QString models = path(QStringLiteral("data/Quenta Notes/speech-models"));
        deps.speechModels = std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{}, models);
        auto speech = std::make_shared<platform::PocketSphinxSpeech>(deps.speechModels);
        deps.speech = speech;
        deps.speechModelCatalogue = site.catalogue();
        deps.speechModelCheck = [](const platform::SpeechModelFiles& files) {
            platform::PocketSphinxSpeech::checkModel(files, QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK));
        };
        deps.speechModelDownloads = models + QStringLiteral("/.downloads");

        capture::CaptureConnections connections;
        connections.pulseAudio.server = sound.server();
        auto recorderDeps = capture::DualTrackRecorder::Dependencies::live(connections);
        recorderDeps.powerEvents = std::make_shared<platform::testing::ManualPowerEventSource>();
        recorderDeps.activity = std::make_shared<platform::testing::ActivityAssertionProbe>();
        MeetingSession::Dependencies session;
        session.recorder = std::make_shared<DualTrackSessionRecorder>(std::make_unique<capture::DualTrackRecorder>(
            recordings, capture::RecordingBudget::defaults(), std::make_shared<EnoughDisk>(), recorderDeps));
        session.recordingsDirectory = recordings;
        session.liveSummaryEnabled = [] { return false; };
        session.makeLiveTranscription = [speech] {
            return std::make_unique<capture::LiveTranscriptionSession>(speech);
        };
        deps.session = std::make_unique<MeetingSession>(std::move(session));
        return deps;
    }

    QString speech(const QString& name, const QString& words, double lead)
    {
        const QString spoken = sound.folder() + QLatin1Char('/') + name + QStringLiteral("-raw.wav");
        const QString padded = sound.folder() + QLatin1Char('/') + name + QStringLiteral(".wav");
        EXPECT_TRUE(runProgram(QStringLiteral("espeak-ng"),
                               {QStringLiteral("-v"), QStringLiteral("en-us+f5"), QStringLiteral("-s"),
                                QStringLiteral("150"), QStringLiteral("-w"), spoken, words})
                        .ok);
        EXPECT_TRUE(runProgram(QStringLiteral("sox"),
                               {spoken, QStringLiteral("-r"), QStringLiteral("48000"), padded, QStringLiteral("pad"),
                                QString::number(lead), QStringLiteral("1")})
                        .ok);
        return padded;
    }

    talvo::testing::PulseAudioDaemon sound;
    testing::SpeechModelSite site;
};

TEST_F(SpeechModelEndToEnd, TheCataloguesModelIsInstalledAndTheNextRecordingIsTranscribedLive)
{
    // The vendor's archive of the live locale: Debian's English model in a folder of its own.
    const QString archive = path(QStringLiteral("it-IT.tar"));
    ASSERT_TRUE(talvo::testing::writeArchive(
        archive, talvo::testing::folderEntries(debiansEnglishModel, QStringLiteral("pocketsphinx-it-IT/")),
        talvo::testing::ArchiveForm::tar));
    site.offer(archive);

    env = std::make_unique<AppEnvironment>(liveDependencies());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    SpeechModelSetup& models = env->speechModels();
    TrayMenuShell trayShell({env->signIn(), env->session(), env->localTranscriber(), env->speechModels(),
                             env->recording(), env->quitRequests()},
                            nullptr);
    TrayMenuModel& tray = trayShell.model();
    EXPECT_FALSE(env->localTranscriber().liveTranscriptionAvailable()) << "a fresh install has no Italian model";
    EXPECT_FALSE(env->copilot().liveTranscriptionWorks());

    models.readCatalogue();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !models.isBusy() && !models.readingCatalogue(); }));
    ASSERT_EQ(models.status(), platform::SpeechAssetStatus::supported)
        << models.catalogueProblem().value_or(QString()).toStdString();
    // The tray offers the install with its size.
    EXPECT_TRUE(tray.showsSpeechModel());
    EXPECT_EQ(tray.speechModelText(),
              text("mac.menu.speechModel.install %@", capture::RecordingGuard::byteCountText(site.archive.size())));

    // A recording that starts before the model is in records without a live transcript.
    startRecording();
    ASSERT_EQ(env->session().state(), MeetingSession::State::recording)
        << env->session().errorMessage().value_or(QString()).toStdString();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().liveUnavailableReason().has_value(); }));
    EXPECT_EQ(env->session().liveUnavailableReason(), MeetingSession::LiveUnavailableReason::modelUnavailable);

    // Installed meanwhile, at the user's request.
    int availability = 0;
    QObject::connect(&env->localTranscriber(), &LocalTranscriber::liveTranscriptionAvailableChanged,
                     [&] { ++availability; });
    bool trayShowedProgress = false;
    QObject::connect(&tray, &TrayMenuModel::changed, [&] {
        if (tray.showsCancelSpeechModel() && !tray.speechModelEnabled()
            && tray.speechModelText().startsWith(text("mac.menu.speechModel.progress %@", QString())))
            trayShowedProgress = true;
    });
    tray.getSpeechModel();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !models.isBusy(); }, std::chrono::milliseconds(300'000)));
    ASSERT_FALSE(models.failure()) << models.failure()->toStdString();
    ASSERT_EQ(models.status(), platform::SpeechAssetStatus::installed);
    // That recording keeps going as it started: live transcription starts with the next one.
    EXPECT_FALSE(env->session().isLiveTranscribing());
    stopRecording(std::chrono::seconds(60));

    // Every part of the app reads the one answer, and was told.
    EXPECT_EQ(availability, 1);
    EXPECT_TRUE(trayShowedProgress) << "the tray, where the download was started, showed its progress";
    EXPECT_FALSE(tray.showsSpeechModel());
    EXPECT_TRUE(env->localTranscriber().liveTranscriptionAvailable());
    EXPECT_TRUE(env->localTranscriber().canTranscribeLocally());
    EXPECT_TRUE(env->copilot().liveTranscriptionWorks());

    // A recording of English speech on the microphone.
    startRecording();
    ASSERT_EQ(env->session().state(), MeetingSession::State::recording)
        << env->session().errorMessage().value_or(QString()).toStdString();
    awaitRecordingStarted();
    ASSERT_TRUE(env->session().isLiveTranscribing()) << "the installed model serves the live transcription";
    EXPECT_EQ(tray.symbol(), QStringLiteral("waveform.badge.mic"));
    QProcess* player = sound.play(
        QStringLiteral("mic_in"),
        speech(QStringLiteral("mine"),
               QStringLiteral("The warehouse team told me that the next shipment will arrive on Tuesday."), 0.5));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return player->state() == QProcess::NotRunning; }));
    // The English model hears espeak's voice on the microphone only roughly ("that warehouse he looks old
    // leave..."): a word of the sentence will do.
    const QStringList spoken{QStringLiteral("warehouse"), QStringLiteral("team"),     QStringLiteral("told"),
                             QStringLiteral("next"),      QStringLiteral("shipment"), QStringLiteral("arrive"),
                             QStringLiteral("tuesday")};
    const auto transcript = [&] {
        QStringList texts;
        for (const auto& segment : env->session().segments())
            texts.append(segment.text);
        return texts.join(u' ').toLower();
    };
    const auto heardWords = [&](const QString& text) {
        return std::count_if(spoken.begin(), spoken.end(), [&](const QString& word) { return text.contains(word); });
    };
    ASSERT_TRUE(
        talvo::testing::waitUntil([&] { return heardWords(transcript()) >= 1; }, std::chrono::milliseconds(120'000)))
        << "the live transcript shows the words: " << transcript().toStdString();

    // What the coach reads of the session holds them.
    MeetingSessionCopilotView coached(env->session());
    EXPECT_TRUE(coached.isLiveTranscribing());
    QStringList heard;
    for (const auto& segment : coached.segments())
        heard.append(segment.text);
    EXPECT_GE(heardWords(heard.join(u' ').toLower()), 1) << heard.join(u' ').toStdString();

    // The stored meeting's export carries them.
    const QString heardLive = transcript();
    stopRecording(std::chrono::seconds(180));
    const auto id = env->recording().lastFinishedMeetingID();
    ASSERT_TRUE(id);
    const auto meeting = env->library().mainContext().fetch(*id);
    ASSERT_TRUE(meeting);
    const QString exported = MeetingDocument(*meeting, std::nullopt).markdown();
    for (const QString& word : spoken)
        if (heardLive.contains(word)) {
            EXPECT_TRUE(exported.toLower().contains(word)) << word.toStdString() << ": " << exported.toStdString();
        }
}

} // namespace
} // namespace talvo::desk::envtest
