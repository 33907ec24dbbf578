// Whether this machine can transcribe, as every part of the app reads it:
// the tray icon while recording, the settings' engines and live transcript
// note, the coach and the transcription of stored meetings all follow the
// model of the locale the live session transcribes in, never the meeting
// language setting. Real PocketSphinx model folders.

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Talvo_Desk/Common/TranscriptionModel.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"
#include "Talvo_Desk/MenuBar/MenuBarIcon.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Settings/TranscriptionSettingsModel.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/TrayMenuModel.h"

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
        TrayMenuModel tray(*env, nullptr);
        tray.toggleRecording();
        ASSERT_TRUE(
            talvo::testing::waitUntil([&] { return env->session().state() == MeetingSession::State::recording; }));
        EXPECT_EQ(tray.icon().liveTranscription, c.available);
        EXPECT_EQ(tray.symbol() == QStringLiteral("waveform.badge.mic"), c.available) << tray.symbol().toStdString();
        (void)talvo::testing::runToCompletion(env->recording().stopRecording());

        // The settings: the live transcript note and the engine on this computer.
        LiveTranscriptPreferences preferences(*settings);
        const SettingsShell settingsShell(*env, nullptr, preferences, [] {});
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
        EXPECT_EQ(AppMeetingDetailEnvironment(*env).canTranscribeLocally(), c.available);
        env.reset();
    }
}

} // namespace
} // namespace talvo::desk::envtest
