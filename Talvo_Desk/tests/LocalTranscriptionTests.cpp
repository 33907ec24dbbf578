// Transcribing a stored meeting's track files on this machine, through the
// environment: the meeting becomes deliverable as text, one run at a time,
// failures kept per meeting with their reason and logged; with the app's own
// recogniser and a model configured for the live locale, spoken words come
// back and reach the exports.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/Export/MeetingDocument.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/Common/InfoList.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>

#include <algorithm>

namespace talvo::desk::envtest {
namespace {

// Hears one sentence in every file it is given, after reading the file through;
// can be held so that a second request meets the first still running.
class OneSentenceSpeech final : public platform::SpeechRecognizing {
public:
    // While this holds a value, analyze() stops before it reads anything. Emplace it before a run,
    // call markFinished() to let that run go on, and reset it so that later runs do not stop at
    // all.
    std::optional<WorkCompletion> hold;
    // Counted on entry, before the wait on hold, so a test that sees 1 knows the run is inside the
    // recogniser and still unfinished.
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
    // Any locale asked for counts as supported, so in the tests on this fake only the available
    // flag can make the recogniser refuse.
    std::optional<QString> supportedLocale(const QString& requested) const override { return requested; }
    platform::SpeechAssetStatus assetStatus(const QString&) const override
    {
        return platform::SpeechAssetStatus::installed;
    }
    QCoro::Task<> installAssets(const QString&) override { co_return; }
    std::optional<platform::AudioFormat> preferredFormat(const QString&) const override
    {
        return platform::AudioFormat{16000, 1};
    }
    // No live stream from this fake: it only serves whole files, through analyze().
    std::unique_ptr<platform::SpeechStreamRun> makeStreamRun(const QString&, bool, qint64) override { return nullptr; }
    // Gives one final result whatever the audio holds. Its end time comes from the buffers read,
    // so a track written as 1.5 seconds yields a sentence from 0.2 to about 1.5.
    QCoro::Task<QList<platform::SpeechResult>> analyze(const QString&,
                                                       std::unique_ptr<platform::SpeechAudioSource> source) override
    {
        ++analyses;
        if (hold) {
            auto held = hold->finished();
            co_await held;
        }
        // Reading to the end makes the run depend on the file really being decodable. A fake that
        // ignored its source would hear the sentence even in a broken track.
        double seconds = 0;
        while (const auto buffer = source->read())
            seconds += buffer->duration();
        co_return QList<platform::SpeechResult>{{QStringLiteral("buongiorno a tutti"), 0.2, seconds, true}};
    }
};

// Runs the whole environment with only the recogniser replaced, so the library, trash, delivery
// and logging the tests look at are the app's own.
class LocalTranscription : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        auto deps = dependencies(nullptr);
        // The fake has to be in place before the environment is built, since the dependencies are
        // moved into it on the next line.
        deps.speech = speech;
        env = std::make_unique<AppEnvironment>(std::move(deps));
        // A fatal failure here keeps the test body from running, so no test works on an
        // environment that has not finished starting.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    }

    // Stores a finished meeting that has one 1.5 second track, no microphone track, and a live
    // transcript marked partial. The delivery error is the caller's choice, because what a
    // successful run does with it depends on which error it is.
    library::StoredMeetingPtr meetingWithSystemTrackOnly(const std::optional<QString>& deliveryError)
    {
        const QString id = recoverytest::newMeetingID();
        const QString system = recordings + QLatin1Char('/') + id + QStringLiteral("-system.aac");
        // EXPECT rather than ASSERT: the fatal macros return without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(recoverytest::writeTrack(system, 1.5));
        auto meeting = library::StoredMeeting::make(id, QStringLiteral("Rossi"), clock.now(), QStringLiteral("it"),
                                                    QStringLiteral("kp_ada"));
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setSystemAudioPath(system);
        meeting->setLiveTranscriptPartial(true);
        meeting->setDeliveryError(deliveryError);
        env->library().mainContext().insert(meeting);
        // Saved at once, so the context starts clean and unsaved changes found after a run can
        // only come from what followed.
        env->library().save(QStringLiteral("test"));
        return meeting;
    }

    // Shared with the environment, so a test can change hold and available while the environment
    // is in use. It is created with the fixture, before SetUp() hands it over.
    std::shared_ptr<OneSentenceSpeech> speech = std::make_shared<OneSentenceSpeech>();
};

TEST_F(LocalTranscription, APartialMeetingBecomesDeliverableAsText)
{
    // The error stored here is the app's own text for a partial live transcript. A full local
    // transcription makes it obsolete, so it must be gone at the end, unlike the foreign error in
    // the next test.
    const auto meeting = meetingWithSystemTrackOnly(text("mac.session.livePartial"));
    speech->hold.emplace();
    auto running = talvo::testing::launch(env->localTranscriber().transcribeLocally(meeting));
    // Only once the recogniser has been entered are the checks on the running state, and the
    // second request, sure to meet a run in progress.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return speech->analyses == 1; }));
    EXPECT_EQ(env->localTranscriber().locallyTranscribingMeetingID(), meeting->id());
    // The trash must see the meeting as busy while its audio is being read.
    EXPECT_EQ(env->trash().busyReason(*meeting), library::MeetingBusyReason::localTranscription);
    // One at a time: a second request returns at once and changes nothing.
    EXPECT_FALSE(talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(meeting)));
    // Still 1: the second request was turned away before it reached the recogniser, not queued
    // behind the first.
    EXPECT_EQ(speech->analyses, 1);

    speech->hold->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    // Two optionals are nested here: the outer one is the coroutine's result, the inner one the
    // failure text. value_or flattens them, so the check reads as "no failure text".
    EXPECT_FALSE(running.outcome->value.value_or(std::nullopt));
    EXPECT_FALSE(env->localTranscriber().locallyTranscribingMeetingID());
    ASSERT_EQ(meeting->segments().size(), 1);
    EXPECT_EQ(meeting->segments()[0].text, QStringLiteral("buongiorno a tutti"));
    EXPECT_TRUE(meeting->rawText().contains(QStringLiteral("buongiorno a tutti")));
    // The flag is itself optional, so EXPECT_FALSE asks that it hold no value. A stored false
    // would not pass.
    EXPECT_FALSE(meeting->liveTranscriptPartial());
    EXPECT_EQ(meeting->deliverAsText(), true);
    EXPECT_FALSE(meeting->deliveryError());
    // Saved under its own label.
    EXPECT_FALSE(env->library().mainContext().hasChanges());
}

TEST_F(LocalTranscription, AnotherDeliveryErrorStaysAndAFailureIsKeptForItsMeetingWithItsReason)
{
    const auto meeting = meetingWithSystemTrackOnly(QStringLiteral("Consegna non riuscita"));
    EXPECT_FALSE(talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(meeting)));
    // The run succeeded, yet this error is not about the partial transcript, so it is still true
    // and must outlive the run.
    EXPECT_EQ(meeting->deliveryError(), QStringLiteral("Consegna non riuscita"));

    // Started after the successful run, so the lines found below belong to the broken meeting
    // alone.
    LogCapture log;
    auto broken = meetingWithSystemTrackOnly(std::nullopt);
    // The real track is replaced at the same path by 2048 bytes that are no audio. The file still
    // exists and is not empty, so the run gets as far as trying to read it.
    QFile::remove(*broken->systemAudioPath());
    recoverytest::writeBytes(*broken->systemAudioPath(), QByteArray(2048, 'x'));
    const auto failure = talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(broken));
    ASSERT_TRUE(failure);
    EXPECT_EQ(env->localTranscriber().localTranscriptionFailureMessage(*broken), failure);
    // The failure is looked up by meeting: the one transcribed before must not show the other's
    // message.
    EXPECT_FALSE(env->localTranscriber().localTranscriptionFailureMessage(*meeting));
    EXPECT_TRUE(broken->liveTranscriptPartial().value_or(false)) << "a failed run leaves the meeting as it was";
    // Why: the one track could not be read, not that nothing was said.
    EXPECT_TRUE(failure->startsWith(text("capture.error.speech.unreadableAudio %@", QString())))
        << failure->toStdString();
    // With the only track unreadable, "nothing recognised" would tell the user that the recording
    // was silent, which nobody has checked.
    EXPECT_FALSE(failure->contains(text("capture.error.speech.nothingRecognised"))) << failure->toStdString();
    EXPECT_TRUE(log.contains(u"LocalTranscription", QtWarningMsg, u"traccia system non trascritta"))
        << log.dump().toStdString();
    EXPECT_TRUE(log.contains(u"LocalTranscription", QtWarningMsg, u"non riuscita")) << log.dump().toStdString();
}

// With the English interface the user reads why in English; the log says it
// in Italian, as every log line of the app.
TEST_F(LocalTranscription, AFailureIsSaidInTheInterfaceLanguageAndLoggedInItalian)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    // The loaded texts are shared by the whole test program. The guard puts Italian back even when
    // an ASSERT leaves the test early, otherwise later tests would compare against English.
    auto italianAgain = qScopeGuard([] { loadInterfaceTexts(QLocale(QLocale::Italian)); });
    auto broken = meetingWithSystemTrackOnly(std::nullopt);
    QFile::remove(*broken->systemAudioPath());
    recoverytest::writeBytes(*broken->systemAudioPath(), QByteArray(2048, 'x'));
    LogCapture log;
    const auto failure = talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(broken));
    ASSERT_TRUE(failure);
    // Gives the fixed wording in a chosen language, whichever one is loaded. The placeholder is
    // filled with nothing, so the result serves as a prefix and leaves the detail open.
    const auto unreadable = [](QLocale::Language language) {
        return textFor(language, "capture.error.speech.unreadableAudio %@", QString());
    };
    // If both languages had the same wording, the checks below could not tell a translated line
    // from an untranslated one.
    ASSERT_NE(unreadable(QLocale::English), unreadable(QLocale::Italian));
    EXPECT_TRUE(failure->startsWith(unreadable(QLocale::English))) << failure->toStdString();
    EXPECT_EQ(env->localTranscriber().localTranscriptionFailureMessage(*broken), failure);
    // What follows the English wording is the technical detail. The log must carry the same detail
    // behind the Italian wording: for a message "E" + "d", the line has to contain "I" + "d".
    const QString detail = failure->mid(unreadable(QLocale::English).size());
    // Two lines are expected, one for the track and one for the run as a whole. No line that
    // matches may contain the English wording, and at least one must contain the Italian reason
    // with its detail.
    for (const char* line : {"traccia system non trascritta", "non riuscita"}) {
        SCOPED_TRACE(line);
        bool italian = false;
        for (const auto& entry : log.entries(u"LocalTranscription")) {
            if (!entry.message.contains(QLatin1String(line)))
                continue;
            EXPECT_FALSE(entry.message.contains(unreadable(QLocale::English))) << entry.message.toStdString();
            italian = italian || entry.message.contains(unreadable(QLocale::Italian) + detail);
        }
        EXPECT_TRUE(italian) << log.dump().toStdString();
    }
}

TEST_F(LocalTranscription, AFailureStaysWithItsMeetingUntilTheNextRunStartsAndEachChangeSignalsOnce)
{
    // A transcriber of its own on the environment's services, so that the counters are connected
    // before its first run and see only its signals. It shares the fake recogniser with the
    // environment's transcriber.
    LocalTranscriber transcriber(
        {env->library(), env->session(), env->autoDelivery(), env->settings(), env->auth(), speech});
    int runningChanges = 0;
    int failureChanges = 0;
    QObject::connect(&transcriber, &LocalTranscriber::locallyTranscribingMeetingIDChanged, [&] { ++runningChanges; });
    QObject::connect(&transcriber, &LocalTranscriber::localTranscriptionFailureChanged, [&] { ++failureChanges; });

    auto broken = meetingWithSystemTrackOnly(std::nullopt);
    QFile::remove(*broken->systemAudioPath());
    recoverytest::writeBytes(*broken->systemAudioPath(), QByteArray(2048, 'x'));
    const auto failure = talvo::testing::runToCompletion(transcriber.transcribeLocally(broken));
    ASSERT_TRUE(failure);
    EXPECT_EQ(transcriber.localTranscriptionFailure(), (LocalTranscriptionFailure{broken->id(), *failure}));
    // Two changes for one run: the meeting's id is set at the start and cleared at the end.
    EXPECT_EQ(runningChanges, 2);
    // One change, the failure being set. Starting the run with no failure to clear must not
    // signal.
    EXPECT_EQ(failureChanges, 1);
    EXPECT_FALSE(env->localTranscriber().localTranscriptionFailureMessage(*broken)) << "the app's own ran nothing";

    // Another meeting's run clears it as it starts, and its success keeps it cleared.
    const auto meeting = meetingWithSystemTrackOnly(std::nullopt);
    // Holding the run keeps it between start and end, so the clearing of the old failure can be
    // seen apart from the outcome.
    speech->hold.emplace();
    auto running = talvo::testing::launch(transcriber.transcribeLocally(meeting));
    // Checked without waiting: the id has to be set before the launched run first gives control
    // back.
    EXPECT_EQ(transcriber.locallyTranscribingMeetingID(), meeting->id());
    EXPECT_FALSE(transcriber.localTranscriptionFailureMessage(*broken));
    // From 1 to 2: the failure of the other meeting was cleared at the start.
    EXPECT_EQ(failureChanges, 2);
    speech->hold->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    EXPECT_FALSE(running.outcome->value.value_or(std::nullopt));
    EXPECT_FALSE(transcriber.locallyTranscribingMeetingID());
    // Two more for the second run, 2 + 2 = 4. The failure count stays at 2, since a success finds
    // nothing left to clear.
    EXPECT_EQ(runningChanges, 4);
    EXPECT_EQ(failureChanges, 2);
    EXPECT_EQ(meeting->segments().size(), 1);
}

TEST_F(LocalTranscription, TheDetailViewHearsWhetherTheTranscriptionRanFailedOrNeverStarted)
{
    using Kind = LocalTranscriptionOutcome::Kind;
    // Goes through the detail view's interface, which returns an outcome instead of an optional
    // text. That is what tells a run that worked from one that never began, as both come without a
    // failure.
    AppMeetingDetailEnvironment detail(detailServices());
    const auto meeting = meetingWithSystemTrackOnly(std::nullopt);
    const auto other = meetingWithSystemTrackOnly(std::nullopt);

    // Another meeting being transcribed: this one does not start.
    speech->hold.emplace();
    auto running = talvo::testing::launch(detail.transcribeLocally(other));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return speech->analyses == 1; }));
    // The first run is still held, so this request comes back as notRun instead of waiting its
    // turn.
    EXPECT_EQ(talvo::testing::runToCompletion(detail.transcribeLocally(meeting)).kind, Kind::notRun);
    speech->hold->markFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    ASSERT_TRUE(running.outcome->value.has_value());
    EXPECT_EQ(running.outcome->value->kind, Kind::transcribed);
    // A finished hold is still a value, and analyze() would go on awaiting it. Resetting it takes
    // the later runs straight to the audio.
    speech->hold.reset();

    // No speech model: nothing runs, and nothing is said to have worked.
    speech->available = false;
    EXPECT_EQ(talvo::testing::runToCompletion(detail.transcribeLocally(meeting)).kind, Kind::notRun);
    EXPECT_TRUE(meeting->segments().isEmpty());
    speech->available = true;

    // Broken only now: both earlier requests for this meeting ended as notRun, so this is its
    // first real run.
    QFile::remove(*meeting->systemAudioPath());
    recoverytest::writeBytes(*meeting->systemAudioPath(), QByteArray(2048, 'x'));
    const LocalTranscriptionOutcome failed = talvo::testing::runToCompletion(detail.transcribeLocally(meeting));
    EXPECT_EQ(failed.kind, Kind::failed);
    // The outcome returned to the caller and the message kept for the meeting must be the same
    // text.
    EXPECT_EQ(detail.localTranscriptionFailureMessage(*meeting), failed.error);
}

// Debian's English model serving the live locale, as a user would configure it.
class LocalTranscriptionWithAModel : public EnvironmentTest {
protected:
    // A system path that may be absent. The tests using it check for the folder first and skip
    // without it.
    static constexpr const char* englishModel = "/usr/share/pocketsphinx/model/en-us";

    // Builds the environment from a folder setting in the app's own syntax, locale=folder pairs
    // separated by semicolons, so that parsing is tested too. Call it before spokenMeeting(),
    // which needs the environment's library.
    void startWith(const QString& speechModelFolders)
    {
        const InfoList configuration = InfoList::fromJson(
            QJsonDocument(QJsonObject{{QStringLiteral("SPEECH_MODEL_FOLDERS"), speechModelFolders}}).toJson());
        auto deps = dependencies(nullptr);
        deps.speech = std::make_shared<platform::PocketSphinxSpeech>(
            AppConfig::speechModelFolders(configuration, path(QStringLiteral("support"))));
        env = std::make_unique<AppEnvironment>(std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    }

    // The words as espeak-ng speaks them. The first synthesis a test program
    // asks of it comes out different on every run (the later ones do not),
    // and the recogniser hears each differently: the speech is taken once two
    // syntheses in a row agree.
    void speak(const QString& words, const QString& wav)
    {
        // Writes the file anew and returns its bytes. A file that cannot be opened gives an empty
        // array, which the loop below must not take for agreement.
        const auto synthesis = [&](const QString& into) {
            EXPECT_TRUE(
                talvo::testing::runProgram(QStringLiteral("espeak-ng"),
                                           {QStringLiteral("-v"), QStringLiteral("en-us+f5"), QStringLiteral("-s"),
                                            QStringLiteral("150"), QStringLiteral("-w"), into, words})
                    .ok);
            QFile file(into);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QByteArray last = synthesis(wav);
        // At most five syntheses in all. With outputs A, B, B the third equals the second and the
        // loop returns, leaving B on disk as the file to use.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QByteArray next = synthesis(wav);
            if (!next.isEmpty() && next == last)
                return;
            last = next;
        }
        ADD_FAILURE() << "espeak-ng never spoke the same twice";
    }

    // A track as the recorder leaves it (mono AAC in ADTS at 48 kHz): silence, then the words, spoken by espeak-ng.
    void writeSpokenTrack(const QString& file, double lead, const QString& words)
    {
        // Intermediate files are named after the track, such as "<id>-mic-raw.wav" and
        // "<id>-mic.wav", so the two tracks of a meeting do not overwrite each other.
        const QString base = path(QFileInfo(file).completeBaseName());
        // A fatal failure inside a helper only leaves that helper. The wrapper makes it end this
        // function as well.
        ASSERT_NO_FATAL_FAILURE(speak(words, base + QStringLiteral("-raw.wav")));
        // -R: the same dither on every run, so that the recogniser hears the same track each time.
        ASSERT_TRUE(
            talvo::testing::runProgram(QStringLiteral("sox"),
                                       {QStringLiteral("-R"), base + QStringLiteral("-raw.wav"), QStringLiteral("-r"),
                                        QStringLiteral("48000"), base + QStringLiteral(".wav"), QStringLiteral("pad"),
                                        QString::number(lead), QStringLiteral("1")})
                .ok);
        // The WAV is already at 48 kHz, with the lead before the words and one second of silence
        // after them. This step only mixes it to one channel and encodes it.
        ASSERT_TRUE(
            talvo::testing::runProgram(QStringLiteral("ffmpeg"),
                                       {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                        QStringLiteral("-i"), base + QStringLiteral(".wav"), QStringLiteral("-ac"),
                                        QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                                        QStringLiteral("-f"), QStringLiteral("adts"), file})
                .ok);
    }

    // Both tracks carry the same sentence, after 0.5 seconds on the microphone and 1.0 on the
    // system track, so one word list serves for both voices. The meeting is stored as Italian
    // although the speech is English: which model hears it is decided by the configuration.
    library::StoredMeetingPtr spokenMeeting()
    {
        const QString id = recoverytest::newMeetingID();
        const QString microphone = recordings + QLatin1Char('/') + id + QStringLiteral("-mic.aac");
        const QString system = recordings + QLatin1Char('/') + id + QStringLiteral("-system.aac");
        writeSpokenTrack(microphone, 0.5,
                         QStringLiteral("Good morning everyone, and thank you for joining the call today."));
        writeSpokenTrack(system, 1.0,
                         QStringLiteral("Good morning everyone, and thank you for joining the call today."));
        auto meeting = library::StoredMeeting::make(id, QStringLiteral("Shipment call"), clock.now(),
                                                    QStringLiteral("it"), QStringLiteral("kp_ada"));
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setMicrophoneAudioPath(microphone);
        meeting->setSystemAudioPath(system);
        meeting->setDurationSeconds(10);
        env->library().mainContext().insert(meeting);
        env->library().save(QStringLiteral("test"));
        return meeting;
    }
};

TEST_F(LocalTranscriptionWithAModel, EnglishSpeechOnBothTracksComesBackAsWordsInTheExports)
{
    static constexpr const char* sentenceWords[] = {"morning", "everyone", "thank", "joining", "call", "today"};
    if (!QDir(QString::fromLatin1(englishModel)).exists())
        GTEST_SKIP() << "pocketsphinx-en-us non installato";
    // The English model is registered under the Italian locale, the live one, so that the run
    // picks it and can understand the English speech.
    startWith(QStringLiteral("it-IT=%1").arg(QString::fromLatin1(englishModel)));
    ASSERT_TRUE(env->localTranscriber().canTranscribeLocally()) << "a model for the live locale: offered";
    const auto meeting = spokenMeeting();

    LogCapture log;
    // A real recogniser decodes two tracks here, hence a limit of minutes.
    const auto failure =
        talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(meeting), std::chrono::minutes(3));
    // The streamed message is evaluated only when the check fails, so the optional is dereferenced
    // only when it has a value.
    ASSERT_FALSE(failure) << failure->toStdString();
    const QList<meeting::TranscriptSegment> segments = meeting->segments();
    ASSERT_FALSE(segments.isEmpty());
    // Both voices say the sentence; the recogniser's English model on synthetic speech gets some of its words.
    QHash<QString, QString> heard;
    for (const auto& segment : segments)
        heard[segment.speaker.value_or(QStringLiteral("?"))] += segment.text.toLower() + QLatin1Char(' ');
    // Exactly two speakers, one for each track. Segments without a speaker are gathered under "?"
    // and would show up as an extra or a wrong entry.
    ASSERT_EQ(heard.size(), 2) << meeting->rawText().toStdString();
    // One word of the list is enough for each speaker: "good mourning every one thank" passes on
    // "thank". Asking for the whole sentence would test the model's accuracy, not the app.
    for (const QString& words : heard) {
        const bool some = std::any_of(std::begin(sentenceWords), std::end(sentenceWords),
                                      [&](const char* word) { return words.contains(QString::fromLatin1(word)); });
        EXPECT_TRUE(some) << words.toStdString();
    }
    EXPECT_TRUE(log.contains(u"LocalTranscription", QtInfoMsg, u"completata")) << log.dump().toStdString();

    // The words reach the Markdown and the PDF.
    const MeetingDocument document(*meeting, std::nullopt);
    const QString markdownFile = path(QStringLiteral("meeting.md"));
    MeetingExporter::writeMarkdown(document, markdownFile);
    QFile markdown(markdownFile);
    ASSERT_TRUE(markdown.open(QIODevice::ReadOnly));
    const QString markdownText = QString::fromUtf8(markdown.readAll());
    const QString pdfFile = path(QStringLiteral("meeting.pdf"));
    MeetingExporter::writePDF(document, pdfFile);
    // The dash sends the extracted text to standard output, where the test can read it.
    const auto pdf = talvo::testing::runProgram(QStringLiteral("pdftotext"), {pdfFile, QStringLiteral("-")});
    ASSERT_TRUE(pdf.ok) << pdf.errors.toStdString();
    for (const auto& segment : segments) {
        EXPECT_TRUE(markdownText.contains(segment.text)) << segment.text.toStdString();
        // A PDF breaks long lines, so runs of white space are reduced to single spaces on both
        // sides before comparing. The Markdown is compared as it is.
        EXPECT_TRUE(pdf.output.simplified().contains(segment.text.simplified())) << segment.text.toStdString();
    }
}

TEST_F(LocalTranscriptionWithAModel, WithoutAModelForTheLiveLocaleItIsNotOfferedAndRunsNothing)
{
    if (!QDir(QString::fromLatin1(englishModel)).exists())
        GTEST_SKIP() << "pocketsphinx-en-us non installato";
    // The stock configuration of a machine with Debian's English model and no Italian one.
    startWith(QStringLiteral("en-US=%1;it-IT=speech-models/it-IT").arg(QString::fromLatin1(englishModel)));
    // Choosing English as the meeting language does not help: what counts is a model for the live
    // locale, which stays Italian.
    settings->set(QStringLiteral("meetingLanguage"), QStringLiteral("en-US"));
    EXPECT_FALSE(env->localTranscriber().canTranscribeLocally());
    const auto meeting = spokenMeeting();
    // No failure text here does not mean success. The run was never started, which the empty
    // segment list below confirms.
    EXPECT_FALSE(talvo::testing::runToCompletion(env->localTranscriber().transcribeLocally(meeting)));
    EXPECT_FALSE(env->localTranscriber().localTranscriptionFailureMessage(*meeting));
    EXPECT_TRUE(meeting->segments().isEmpty());
}

} // namespace
} // namespace talvo::desk::envtest
