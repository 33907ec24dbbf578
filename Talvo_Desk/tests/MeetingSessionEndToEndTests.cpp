// One meeting from start to saved meeting with the real parts: the
// dual-track recorder on a private PulseAudio daemon, PocketSphinx with
// Debian's English model serving the meeting locale, English speech made with
// espeak-ng on both tracks, and the store in a temporary folder.

#include "Talvo_Desk/Session/MeetingSession.h"

#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Testing/FakePower.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using meeting::SpeakerTrack;
using talvo::testing::runProgram;
using talvo::testing::runToCompletion;

class EnoughDiskForTheMeeting final : public capture::DiskSpaceProbing {
public:
    qint64 availableBytes(const QString&) const override { return qint64(1) << 40; }
};

class MeetingSessionEndToEnd : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(sound.start());
        ASSERT_GE(sound.loadNullSink(QStringLiteral("mic_in"), 48000, 1), 0);
        ASSERT_GE(sound.loadNullSink(QStringLiteral("speakers"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
    }

    // English speech after `lead` seconds of silence, as a WAV file.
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
};

TEST_F(MeetingSessionEndToEnd, SpeechOnBothTracksEndsAsAStoredMeetingInTimeOrder)
{
    const QString recordings = path(QStringLiteral("recordings"));
    auto store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, Clock::system().now());

    capture::CaptureConnections connections;
    connections.pulseAudio.server = sound.server();
    auto deps = capture::DualTrackRecorder::Dependencies::live(connections);
    // Sleep is not this test's business; the machine's logind is left alone.
    deps.powerEvents = std::make_shared<platform::testing::ManualPowerEventSource>();
    deps.activity = std::make_shared<platform::testing::ActivityAssertionProbe>();

    MeetingSession::Dependencies sessionDeps;
    sessionDeps.recorder = std::make_shared<DualTrackSessionRecorder>(std::make_unique<capture::DualTrackRecorder>(
        recordings, capture::RecordingBudget::defaults(), std::make_shared<EnoughDiskForTheMeeting>(), deps));
    sessionDeps.recordingsDirectory = recordings;
    // The test configuration of the speech layer: the meeting locale served by the English model.
    auto recogniser = std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{QStringLiteral("it-IT"), QStringLiteral("/usr/share/pocketsphinx/model/en-us")}});
    sessionDeps.makeLiveTranscription = [recogniser] {
        return std::make_unique<capture::LiveTranscriptionSession>(recogniser);
    };
    MeetingSession session(sessionDeps);

    const QString mine =
        speech(QStringLiteral("mine"),
               QStringLiteral("Good morning everyone, and thank you for joining the call today."), 0.5);
    const QString theirs =
        speech(QStringLiteral("theirs"),
               QStringLiteral("The warehouse team told me that the next shipment will arrive on Tuesday."), 5.5);

    MeetingSession::StartOptions options;
    options.requestedTitle = QStringLiteral("Spedizioni");
    options.store = store.get();
    runToCompletion(session.start(options));
    ASSERT_EQ(session.state(), MeetingSession::State::recording)
        << session.errorMessage().value_or(QString()).toStdString();
    ASSERT_TRUE(session.isLiveTranscribing());
    const QString id = session.sessionID();

    // The session works on this thread's event loop: keep it running while the speech plays.
    QProcess* players[] = {sound.play(QStringLiteral("mic_in"), mine), sound.play(QStringLiteral("speakers"), theirs)};
    ASSERT_TRUE(talvo::testing::waitUntil([&] {
        return std::all_of(std::begin(players), std::end(players),
                           [](QProcess* player) { return player->state() == QProcess::NotRunning; });
    }));
    const auto meeting =
        runToCompletion(session.stop({store.get(), std::nullopt, std::nullopt}), std::chrono::milliseconds(180'000));
    ASSERT_TRUE(meeting);

    const auto tracks = capture::trackURLs(recordings, id);
    EXPECT_TRUE(QFile::exists(tracks.microphone));
    EXPECT_TRUE(QFile::exists(tracks.system));
    EXPECT_TRUE(capture::RecordingLock::locks(recordings).isEmpty());

    // The journal, archived once the store held the meeting, carries both tracks.
    const auto journal = capture::MeetingJournal::read(capture::MeetingJournal::doneURL(recordings, id));
    ASSERT_TRUE(journal.header);
    EXPECT_EQ(journal.header->title, QStringLiteral("Spedizioni"));
    bool journaled[2] = {false, false};
    for (const auto& segment : journal.segments)
        journaled[segment.track == SpeakerTrack::microphone ? 0 : 1] = true;
    EXPECT_TRUE(journaled[0] && journaled[1]);

    // The stored meeting, read back through a connection of its own.
    EXPECT_EQ(store->captureState(id), library::CaptureState::completed);
    auto reader = library::MeetingContainer::open(store->container().path());
    const auto row = reader->mainContext().fetch(id);
    ASSERT_TRUE(row);
    const auto turns = row->segments();
    ASSERT_GE(turns.size(), 2);
    QSet<QString> speakers;
    for (qsizetype i = 0; i < turns.size(); ++i) {
        speakers.insert(turns[i].speaker.value_or(QString()));
        if (i > 0) {
            EXPECT_LE(turns[i - 1].start, turns[i].start);
        }
    }
    EXPECT_TRUE(speakers.contains(session.roster().speakerLabel(SpeakerTrack::microphone)));
    EXPECT_TRUE(speakers.contains(session.roster().speakerLabel(SpeakerTrack::system)));
    // The other party spoke after the user.
    EXPECT_EQ(turns.first().speaker, session.roster().speakerLabel(SpeakerTrack::microphone));
    EXPECT_EQ(turns.last().speaker, session.roster().speakerLabel(SpeakerTrack::system));
}

} // namespace
} // namespace talvo::desk
