// Transcribing a stored meeting's track files on this machine, through the
// environment: the meeting becomes deliverable as text, one run at a time,
// failures kept per meeting.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"

namespace talvo::desk::envtest {
namespace {

// Hears one sentence in every file it is given, after reading the file through;
// can be held so that a second request meets the first still running.
class OneSentenceSpeech final : public platform::SpeechRecognizing {
public:
    std::optional<WorkCompletion> hold;
    int analyses = 0;
    // No model for any language when false.
    bool available = true;

    platform::SpeechAuthorization authorizationStatus() const override
    {
        return platform::SpeechAuthorization::authorized;
    }
    QCoro::Task<platform::SpeechAuthorization> requestAuthorization() override
    {
        co_return platform::SpeechAuthorization::authorized;
    }
    bool isAvailable() const override { return available; }
    std::optional<QString> supportedLocale(const QString& requested) const override { return requested; }
    platform::SpeechAssetStatus assetStatus(const QString&) const override
    {
        return platform::SpeechAssetStatus::installed;
    }
    std::optional<platform::AudioFormat> preferredFormat(const QString&) const override
    {
        return platform::AudioFormat{16000, 1};
    }
    std::unique_ptr<platform::SpeechStreamRun> makeStreamRun(const QString&, bool, qint64) override { return nullptr; }
    QCoro::Task<QList<platform::SpeechResult>> analyze(const QString&,
                                                       std::unique_ptr<platform::SpeechAudioSource> source) override
    {
        ++analyses;
        if (hold) {
            auto held = hold->finished();
            co_await held;
        }
        double seconds = 0;
        while (const auto buffer = source->read())
            seconds += buffer->duration();
        co_return QList<platform::SpeechResult>{{QStringLiteral("buongiorno a tutti"), 0.2, seconds, true}};
    }
};

class LocalTranscription : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        auto deps = dependencies(nullptr);
        deps.speech = speech;
        env = std::make_unique<AppEnvironment>(std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->hasStartedUp(); }));
    }

    library::StoredMeetingPtr meetingWithSystemTrackOnly(const std::optional<QString>& deliveryError)
    {
        const QString id = recoverytest::newMeetingID();
        const QString system = recordings + QLatin1Char('/') + id + QStringLiteral("-system.aac");
        EXPECT_TRUE(recoverytest::writeTrack(system, 1.5));
        auto meeting = library::StoredMeeting::make(id, QStringLiteral("Rossi"), clock.now(), QStringLiteral("it"),
                                                    QStringLiteral("kp_ada"));
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setSystemAudioPath(system);
        meeting->setLiveTranscriptPartial(true);
        meeting->setDeliveryError(deliveryError);
        env->library().mainContext().insert(meeting);
        env->library().save(QStringLiteral("test"));
        return meeting;
    }

    std::shared_ptr<OneSentenceSpeech> speech = std::make_shared<OneSentenceSpeech>();
};

TEST_F(LocalTranscription, APartialMeetingBecomesDeliverableAsText)
{
    const auto meeting = meetingWithSystemTrackOnly(text("mac.session.livePartial"));
    speech->hold.emplace();
    auto running = talvo::testing::launch(env->transcribeLocally(meeting));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return speech->analyses == 1; }));
    EXPECT_EQ(env->locallyTranscribingMeetingID(), meeting->id());
    EXPECT_EQ(env->busyReason(*meeting), library::MeetingBusyReason::localTranscription);
    // One at a time: a second request returns at once and changes nothing.
    EXPECT_FALSE(talvo::testing::runToCompletion(env->transcribeLocally(meeting)));
    EXPECT_EQ(speech->analyses, 1);

    speech->hold->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    EXPECT_FALSE(running.outcome->value.value_or(std::nullopt));
    EXPECT_FALSE(env->locallyTranscribingMeetingID());
    ASSERT_EQ(meeting->segments().size(), 1);
    EXPECT_EQ(meeting->segments()[0].text, QStringLiteral("buongiorno a tutti"));
    EXPECT_TRUE(meeting->rawText().contains(QStringLiteral("buongiorno a tutti")));
    EXPECT_FALSE(meeting->liveTranscriptPartial());
    EXPECT_EQ(meeting->deliverAsText(), true);
    EXPECT_FALSE(meeting->deliveryError());
    // Saved under its own label.
    EXPECT_FALSE(env->library().mainContext().hasChanges());
}

TEST_F(LocalTranscription, AnotherDeliveryErrorStaysAndAFailureIsKeptForItsMeeting)
{
    const auto meeting = meetingWithSystemTrackOnly(QStringLiteral("Consegna non riuscita"));
    EXPECT_FALSE(talvo::testing::runToCompletion(env->transcribeLocally(meeting)));
    EXPECT_EQ(meeting->deliveryError(), QStringLiteral("Consegna non riuscita"));

    auto broken = meetingWithSystemTrackOnly(std::nullopt);
    QFile::remove(*broken->systemAudioPath());
    recoverytest::writeBytes(*broken->systemAudioPath(), QByteArray(2048, 'x'));
    const auto failure = talvo::testing::runToCompletion(env->transcribeLocally(broken));
    ASSERT_TRUE(failure);
    EXPECT_EQ(env->localTranscriptionFailureMessage(*broken), failure);
    EXPECT_FALSE(env->localTranscriptionFailureMessage(*meeting));
    EXPECT_TRUE(broken->liveTranscriptPartial().value_or(false)) << "a failed run leaves the meeting as it was";
}

TEST_F(LocalTranscription, TheDetailViewHearsWhetherTheTranscriptionRanFailedOrNeverStarted)
{
    using Kind = LocalTranscriptionOutcome::Kind;
    AppMeetingDetailEnvironment detail(*env);
    const auto meeting = meetingWithSystemTrackOnly(std::nullopt);
    const auto other = meetingWithSystemTrackOnly(std::nullopt);

    // Another meeting being transcribed: this one does not start.
    speech->hold.emplace();
    auto running = talvo::testing::launch(detail.transcribeLocally(other));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return speech->analyses == 1; }));
    EXPECT_EQ(talvo::testing::runToCompletion(detail.transcribeLocally(meeting)).kind, Kind::notRun);
    speech->hold->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    ASSERT_TRUE(running.outcome->value.has_value());
    EXPECT_EQ(running.outcome->value->kind, Kind::transcribed);
    speech->hold.reset();

    // No speech model: nothing runs, and nothing is said to have worked.
    speech->available = false;
    EXPECT_EQ(talvo::testing::runToCompletion(detail.transcribeLocally(meeting)).kind, Kind::notRun);
    EXPECT_TRUE(meeting->segments().isEmpty());
    speech->available = true;

    QFile::remove(*meeting->systemAudioPath());
    recoverytest::writeBytes(*meeting->systemAudioPath(), QByteArray(2048, 'x'));
    const LocalTranscriptionOutcome failed = talvo::testing::runToCompletion(detail.transcribeLocally(meeting));
    EXPECT_EQ(failed.kind, Kind::failed);
    EXPECT_EQ(detail.localTranscriptionFailureMessage(*meeting), failed.error);
}

} // namespace
} // namespace talvo::desk::envtest
