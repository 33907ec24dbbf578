/*
 * Runs CrmDelivery against a fake CRM service and a store on disk, from the first request to the
 * saved outcome. Most tests prepare a meeting, save it, call deliver, extractAI or a resumption,
 * then compare three things: the requests the service recorded, the meeting in memory and the row
 * read back from disk. The fixture's members are shared state a test turns before or during a run:
 * signedIn, audioClosing, autoDeliver, tokens.failure and the busy entries. Tests that look inside
 * a running delivery launch it, wait until a ReplyGate holds one reply, change something, then
 * release the gate. Waits between polls pass only when the test advances the clock, and
 * notingClock lists the waits asked for.
 */
#include "Talvo_Desk/tests/DeliveryFixture.h"

#include "Models/Meeting/TranscriptText.h"
#include "OwnAppSettings.h"
#include "Support/Log.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/tests/FinishedMeetingDoubles.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include <atomic>

namespace talvo::desk::delivery_tests {

using namespace std::chrono_literals;

// ---- text import

TEST_F(DeliveryTest, TextMeetingIsImportedWithItsGoldenBodyAndItsExtractionCopied)
{
    StoredMeetingPtr meeting = addTextMeeting();
    // The deal link does more than fill dealId: the call stage travels only along with it, as
    // StageWithoutDealLinkIsNotSent shows with a stage on a meeting that has none.
    meeting->setLinkedDealID(QStringLiteral("deal-7"));
    meeting->setLinkedContactID(QStringLiteral("c-3"));
    meeting->setTemplateKey(QStringLiteral("discovery-notes"));
    // suggestedStageLabel is left unset on purpose of the later check: the label "Demo" found
    // after the delivery can then come only from the service's echo.
    meeting::MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("discovery");
    stage.callStageLabel = QStringLiteral("Scoperta");
    stage.suggestedStageKey = QStringLiteral("demo");
    stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire il budget")}};
    meeting->setCallStage(stage);
    store->save(QStringLiteral("test"));

    // One call covers the import and the extraction after it. No clock has to be advanced, because
    // the fake service has its summary ready at the first poll.
    ASSERT_TRUE(deliver(meeting));

    const auto imports = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"));
    ASSERT_EQ(imports.size(), 1);
    // Compared as parsed objects, so key order and spacing do not count, but a missing or an
    // additional key fails the test. The second segment carries no speaker key at all, although
    // rawText names that side "Interlocutore".
    const QJsonObject golden = QJsonDocument::fromJson(R"({
        "source": "desktop", "title": "Chiamata con Rossi",
        "rawText": "Io: Buongiorno.\nInterlocutore: Salve.",
        "segments": [{"start": 0, "end": 1.5, "speaker": "Io", "text": "Buongiorno."},
                     {"start": 1.5, "end": 3.25, "text": "Salve."}],
        "language": "it", "durationSeconds": 60, "contactId": "c-3", "dealId": "deal-7",
        "externalId": "5A0C2C8E-3B1D-4F7A-9E52-0D6B1C2E8F41", "occurredAt": 1765000000123,
        "templateKey": "discovery-notes", "callStageKey": "discovery", "suggestedStageKey": "demo",
        "objectives": [{"id": "o1", "text": "Capire il budget"}]})")
                                   .object();
    EXPECT_EQ(jsonOf(imports[0].body), golden) << imports[0].body.toStdString();
    // The object comparison above takes numbers by value and would accept 1.765000000123e12 too.
    // Only the raw bytes show that the digits are written out as an integer.
    EXPECT_TRUE(imports[0].body.contains(R"("occurredAt":1765000000123)")) << "occurredAt travels as an integer";
    // The meeting's own identifier is the key, which is how the service recognises a repeated
    // import of the same meeting; the crash test further down depends on it.
    EXPECT_EQ(imports[0].header("Idempotency-Key"), QByteArray(meetingUuid));
    EXPECT_EQ(imports[0].header("Authorization"), QByteArray("Bearer token-1"));

    // Delivered, bound to the backend that holds it, with the extraction of the first poll.
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_EQ(meeting->remoteTranscriptID(), QStringLiteral("tr-1"));
    EXPECT_EQ(meeting->remoteOrigin(), routing::BackendPair::production().originString(routing::BackendKind::legacy));
    EXPECT_EQ(meeting->deliveryError(), std::nullopt);
    // One GET is enough when the first answer holds the summary: the polling stops there and asks
    // for no wait.
    EXPECT_EQ(transcripts.transcriptFetches(), 1);
    EXPECT_EQ(meeting->aiSummary(), QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    EXPECT_EQ(meeting->aiActionItems(),
              (QStringList{QStringLiteral("Inviare l'offerta"), QStringLiteral("Fissare la demo")}));
    const auto items = meeting->aiInternalItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].index, 0);
    EXPECT_EQ(items[0].dueDate, QStringLiteral("2026-12-20"));
    EXPECT_EQ(items[1].index, 1);
    EXPECT_EQ(items[1].title, QStringLiteral("Sconto del 10%"));
    ASSERT_EQ(meeting->templateSections().size(), 1);
    EXPECT_EQ(meeting->templateSections()[0].bullets, QStringList{QStringLiteral("40k")});
    // Its own segments stay; the echo keeps the stage's objectives and takes the statuses.
    EXPECT_EQ(meeting->segments().size(), 2);
    // The service's transcript has two segments as well, so the count alone would not reveal a
    // replacement. The text does: the service's second line is "Buongiorno a lei.", the meeting's
    // own is "Salve."
    EXPECT_EQ(meeting->segments()[1].text, QStringLiteral("Salve."));
    const auto echoed = meeting->callStage();
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->objectives.size(), 1);
    // The stage was set without outcomes, so these come from the echo, while the single objective
    // counted above is the one the meeting already had.
    ASSERT_TRUE(echoed->outcomes);
    EXPECT_EQ(echoed->outcomes->at(0).status, QStringLiteral("met"));
    EXPECT_EQ(echoed->suggestedStageLabel, QStringLiteral("Demo"));

    // Memory and disk are checked apart: a state set on the meeting but not saved would pass the
    // checks above and fail here, and would be lost at the next launch.
    const OnDisk disk = onDisk();
    EXPECT_EQ(disk.state, QStringLiteral("delivered"));
    EXPECT_EQ(disk.remoteTranscriptID, QStringLiteral("tr-1"));
    EXPECT_EQ(disk.aiSummary, QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    EXPECT_TRUE(delivery->busy().isEmpty());
}

// The counterpart of the first test: a similar stage, but no linked deal. The import still goes
// out and succeeds; the stage, its objectives and the deal are left out as keys, not sent as null.
TEST_F(DeliveryTest, StageWithoutDealLinkIsNotSent)
{
    StoredMeetingPtr meeting = addTextMeeting();
    meeting::MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("discovery");
    stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire il budget")}};
    meeting->setCallStage(stage);
    store->save(QStringLiteral("test"));

    ASSERT_TRUE(deliver(meeting));

    const QJsonObject body =
        jsonOf(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import")).value(0).body);
    EXPECT_FALSE(body.contains(QStringLiteral("callStageKey")));
    EXPECT_FALSE(body.contains(QStringLiteral("objectives")));
    EXPECT_FALSE(body.contains(QStringLiteral("dealId")));
}

// An identifier that is a UUID becomes the key in upper case, so its lower-case and upper-case
// spellings give the same key. Any other identifier, such as "riunione-7", gets a new random UUID
// at each call, and a second import of that meeting would therefore carry a different key.
TEST_F(DeliveryTest, IdempotencyKeyIsStablePerUuidMeetingAndFreshOtherwise)
{
    EXPECT_EQ(CrmDelivery::idempotencyKey(QStringLiteral("5a0c2c8e-3b1d-4f7a-9e52-0d6b1c2e8f41")),
              QString::fromLatin1(meetingUuid));
    EXPECT_EQ(CrmDelivery::idempotencyKey(QString::fromLatin1(meetingUuid)),
              CrmDelivery::idempotencyKey(QString::fromLatin1(meetingUuid)));
    const QString first = CrmDelivery::idempotencyKey(QStringLiteral("riunione-7"));
    EXPECT_NE(first, CrmDelivery::idempotencyKey(QStringLiteral("riunione-7")));
    // QUuid::fromString gives the null UUID for text it cannot parse, so a non-null result proves
    // the generated key is well formed.
    EXPECT_FALSE(QUuid::fromString(first).isNull());
    EXPECT_EQ(first, first.toUpper());
}

TEST_F(DeliveryTest, ImportRefusedByServiceFailsWithItsTextAndNoMembershipIsReported)
{
    // The code that matters sits inside "data" of a 403. It gives the meeting the text of
    // APIError::noMembership and also raises the separate report counted in noMembershipCalls.
    crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
        .reply(talvo::testing::FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"));
    // No remote origin is set, so the meeting goes to the selected backend. That is the condition
    // for the report; the same refusal from the other backend stays unreported, as a later test
    // checks.
    StoredMeetingPtr meeting = addTextMeeting();

    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    EXPECT_EQ(meeting->deliveryError(), net::APIError::noMembership().errorDescription());
    EXPECT_EQ(noMembershipCalls, 1);
    EXPECT_EQ(onDisk().state, QStringLiteral("failed"));
    EXPECT_TRUE(delivery->busy().isEmpty());
}

// The failure a user reads follows the interface's language and never quotes
// the service's answer; the log keeps the Italian text.
TEST_F(DeliveryTest, ARefusedImportIsSaidInTheInterfaceLanguageAndLoggedInItalian)
{
    // The body imitates an internal trace. Only the status 503 may reach the user's sentence, and
    // the word ImportWorker may appear neither there nor in the log.
    crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
        .reply(talvo::testing::FakeReply::json(503, R"({"stack":"at ImportWorker.run"})"));
    // Each language has a meeting of its own, so the identifier in the expected log line belongs
    // to that round alone.
    const struct {
        QLocale::Language language;
        const char* id;
        const char* said;
    } cases[] = {
        {QLocale::Italian, "9B1E4C1A-6E0C-4E57-9A57-0B1F3C5D7E01", "Errore 503."},
        {QLocale::English, "9B1E4C1A-6E0C-4E57-9A57-0B1F3C5D7E02", "Error 503."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        StoredMeetingPtr meeting = addTextMeeting(QString::fromLatin1(c.id));
        // The capture has to exist before the delivery starts, since the failure is logged while
        // deliver runs.
        LogCapture log;
        EXPECT_FALSE(deliver(meeting));
        EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
        EXPECT_EQ(meeting->deliveryError(), QString::fromUtf8(c.said));
        // The expected line is the same Italian one in both rounds. In the English round the
        // meeting therefore says "Error 503." while the log says "Errore 503."
        EXPECT_TRUE(log.contains(u"CrmDelivery", QtCriticalMsg,
                                 QStringLiteral("Consegna fallita per %1: Errore 503.").arg(QString::fromLatin1(c.id))))
            << log.dump().toStdString();
        EXPECT_FALSE(log.dump().contains(u"ImportWorker")) << log.dump().toStdString();
    }
}

// Whatever stopped it, the meeting keeps the sentence the user reads, in the
// interface's language, never a text key; the log says it in Italian.
TEST_F(DeliveryTest, AFailureIsStoredAsItsSentenceAndLoggedInItalian)
{
    const struct {
        const char* name;
        // Prepares and saves the meeting under the identifier given. It may also change the
        // fixture, as the first case does with tokens.failure, which is why the loop clears that
        // before each round.
        std::function<StoredMeetingPtr(const QString& id)> arrange;
        // Goes together with the wording of the log: a failed delivery is logged as "fallita", one
        // put back to pending as "rimandata".
        DeliveryState state;
        // A text key, not a sentence. The last one ends in " %@", the place where the argument
        // goes.
        const char* key;
        const char* argument; // the key's %1, the meeting's id in place of %1; none: the key has no argument
        const char* logged;   // the log line, before the failure's text
    } cases[] = {
        {"the sign-in's session is over",
         [this](const QString& id) {
             // The failure strikes when a token is asked for, so a meeting that is otherwise ready
             // to send ends as failed before any import.
             tokens.failure = auth::AuthError::tokenRejected(QStringLiteral("invalid_grant"));
             return addTextMeeting(id);
         },
         DeliveryState::failed, "auth.error.tokenRejected", nullptr, "Consegna fallita per %1: "},
        {"no transcript and no audio", [this](const QString& id) { return addMeeting(id); }, DeliveryState::failed,
         "mac.delivery.error.nothingToSend", nullptr, "Consegna fallita per %1: "},
        {"a live transcript left partial",
         [this](const QString& id) {
             // The text itself is ready to send; the partial flag alone holds the meeting back.
             StoredMeetingPtr meeting = addTextMeeting(id);
             meeting->setLiveTranscriptPartial(true);
             store->save(QStringLiteral("test"));
             return meeting;
         },
         DeliveryState::pending, "mac.session.livePartial", nullptr, "Consegna rimandata per %1: "},
        {"its one audio track unreadable",
         [this](const QString& id) {
             // With one track the sentence names that file and uses a key of its own. Two
             // unreadable tracks get a different key that lists both names, covered by the
             // noReadableTrack case below.
             StoredMeetingPtr meeting = addMeeting(id);
             const QString track = QStringLiteral("Recordings/%1-mic.aac").arg(id);
             writeFile(track, "non audio");
             meeting->setMicrophoneAudioPath(path(track));
             store->save(QStringLiteral("test"));
             return meeting;
         },
         DeliveryState::pending, "mac.delivery.error.audioUnreadable %@", "%1-mic.aac", "Consegna rimandata per %1: "},
    };
    // A failed ASSERT returns from the test at once, so the clean-up sits in a guard. Without it
    // the English texts and the token failure could outlive this test's body.
    auto italianAgain = qScopeGuard([this] {
        tokens.failure.reset();
        loadInterfaceTexts(QLocale(QLocale::Italian));
    });
    for (const auto& c : cases) {
        // Four cases in two languages make eight rounds, all in the same store.
        for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
            SCOPED_TRACE(std::string(c.name) + (language == QLocale::Italian ? ", Italian" : ", English"));
            ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
            // Clears what the first case left behind; otherwise the rounds after it would all stop
            // at the token and never reach their own reason.
            tokens.failure.reset();
            // A new identifier for each round keeps the meetings apart in the store and lets
            // onDisk(id) read exactly this round's row. Upper case matches the form used for the
            // other meetings here.
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            // Gives the case's sentence in the language asked for, whichever one is loaded. For
            // the audio case "%1-mic.aac" first becomes "<id>-mic.aac", the bare file name without
            // its folder, and that fills the key's placeholder.
            const auto sentence = [&](QLocale::Language in) {
                return c.argument ? textFor(in, c.key, QString::fromLatin1(c.argument).arg(id)) : textIn(in, c.key);
            };
            // If a key read the same in both languages, the checks below could not tell which
            // language was stored and which was logged.
            ASSERT_NE(sentence(QLocale::English), sentence(QLocale::Italian));
            StoredMeetingPtr meeting = c.arrange(id);
            LogCapture log;
            EXPECT_FALSE(deliver(meeting));
            EXPECT_EQ(meeting->deliveryState(), c.state);
            EXPECT_EQ(meeting->deliveryError(), sentence(language));
            EXPECT_EQ(onDisk(id).error, sentence(language));
            // Always built from the Italian sentence, also in the rounds where the meeting itself
            // holds the English one.
            EXPECT_TRUE(log.contains(u"CrmDelivery", QtCriticalMsg,
                                     QString::fromLatin1(c.logged).arg(id) + sentence(QLocale::Italian)))
                << log.dump().toStdString();
        }
    }
}

TEST_F(DeliveryTest, NoMembershipOnTheBackendThatIsNotSelectedIsNotReported)
{
    crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
        .reply(talvo::testing::FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"));
    StoredMeetingPtr meeting = addTextMeeting();
    // The origin ties this meeting to the other backend, while a first delivery without an origin
    // ends up bound to the legacy one.
    meeting->setRemoteOrigin(routing::BackendPair::production().originString(routing::BackendKind::newBackend));
    store->save(QStringLiteral("test"));

    EXPECT_FALSE(deliver(meeting));

    // The meeting itself still fails like any refused import. Only the report about the account is
    // held back, since the refusal says nothing about the backend in use.
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    EXPECT_EQ(noMembershipCalls, 0);
}

// Needs no fixture: the function maps the stored engine name to the provider name sent with an
// audio upload.
TEST(DeliveryTranscriptionProvider, FollowsTheStoredEngine)
{
    // An unset engine and an unknown name both fall back to "elevenlabs", the same answer as for
    // "scribe". "onDevice" is the one value that gives no provider, so an empty result is not the
    // same as an unknown engine.
    const QList<std::pair<std::optional<QString>, std::optional<QString>>> cases{
        {std::nullopt, QStringLiteral("elevenlabs")},
        {QStringLiteral("scribe"), QStringLiteral("elevenlabs")},
        {QStringLiteral("sconosciuto"), QStringLiteral("elevenlabs")},
        {QStringLiteral("xai"), QStringLiteral("xai")},
        {QStringLiteral("whisper"), QStringLiteral("openai")},
        {QStringLiteral("onDevice"), std::nullopt},
    };
    for (const auto& [stored, provider] : cases)
        EXPECT_EQ(transcriptionProviderFor(stored), provider)
            << stored.value_or(QStringLiteral("<nessuno>")).toStdString();
}

// ---- refusals and hold-backs

struct RefusalCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits and underscores.
    const char* name;
    // Changes one ready text meeting in place, before it is saved. Each change has to be enough on
    // its own to make deliver refuse.
    std::function<void(StoredMeeting&)> arrange;
};

// Joins the delivery fixture with a parameter, so that a test body can use both the fixture's
// members and GetParam().
class DeliveryRefusalTest : public DeliveryTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal leaves no trace, unlike a hold-back: the state stays, no sentence is stored and
// nothing is sent. The last check goes further and shows that the refusal left no unsaved change
// in the context.
TEST_P(DeliveryRefusalTest, RefusedWithoutTouchingTheMeetingOrTheNetwork)
{
    StoredMeetingPtr meeting = addTextMeeting();
    GetParam().arrange(*meeting);
    store->save(QStringLiteral("test"));
    // Taken after arrange and the save, so the comparison shows what deliver did and not what the
    // case prepared.
    const QString stateBefore = meeting->deliveryStateRaw();

    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryStateRaw(), stateBefore);
    EXPECT_EQ(meeting->deliveryError(), std::nullopt);
    EXPECT_TRUE(transcripts.transcriptRequests().isEmpty());
    EXPECT_FALSE(store->mainContext().hasChanges());
}

// The lambda at the end names the tests after their case, for example
// Refusals/DeliveryRefusalTest.RefusedWithoutTouchingTheMeetingOrTheNetwork/inTrash instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DeliveryRefusalTest,
    ::testing::Values(
        RefusalCase{"otherOwner", [](StoredMeeting& m) { m.setOwnerSubject(QStringLiteral("kp_other")); }},
        RefusalCase{"noOwner", [](StoredMeeting& m) { m.setOwnerSubject(std::nullopt); }},
        RefusalCase{"inTrash", [](StoredMeeting& m) { m.setDeletedAt(Date::fromSecondsSince1970(1765000100)); }},
        RefusalCase{"recording", [](StoredMeeting& m) { m.setCaptureState(library::CaptureState::recording); }},
        RefusalCase{"finishing", [](StoredMeeting& m) { m.setCaptureState(library::CaptureState::finishing); }},
        // Ownership is tested first: someone else's meeting still recording is refused as not owned.
        RefusalCase{"otherOwnerRecording",
                    [](StoredMeeting& m) {
                        m.setOwnerSubject(QStringLiteral("kp_other"));
                        m.setCaptureState(library::CaptureState::recording);
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Without an account the meeting stays pending and is not marked failed, so being signed out is
// not recorded as a fault of the delivery.
TEST_F(DeliveryTest, SignedOutRefuses)
{
    StoredMeetingPtr meeting = addTextMeeting();
    signedIn.reset();
    EXPECT_FALSE(deliver(meeting));
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    EXPECT_TRUE(transcripts.transcriptRequests().isEmpty());
}

TEST_F(DeliveryTest, BusyMeetingIsRefusedAndItsEntryKept)
{
    StoredMeetingPtr meeting = addTextMeeting();
    // Stands for another job already at work on the meeting. The refusal must leave that entry
    // alone: deliver clears only what it set itself, or the running transcription would look
    // finished.
    delivery->setBusy(MeetingBusyReason::localTranscription, meeting->id());
    EXPECT_FALSE(deliver(meeting));
    EXPECT_EQ(delivery->busyReason(meeting->id()), MeetingBusyReason::localTranscription);
    EXPECT_TRUE(transcripts.transcriptRequests().isEmpty());
}

struct HoldBackCase {
    const char* name;
    // Receives the fixture as well as the meeting, because some cases write files or set
    // audioClosing.
    std::function<void(DeliveryTest&, StoredMeeting&)> arrange;
    // A function and not a finished string: the cases are built when the suite is registered,
    // while the sentence depends on the language loaded when a test asks. The language test below
    // calls it twice and expects two different answers.
    std::function<QString()> expectedText;
    // The reason as a value, independent of any language; liftHold is given this and not the
    // sentence.
    CrmDelivery::DeliveryError::Kind kind;
};

class DeliveryHoldBackTest : public DeliveryTest, public ::testing::WithParamInterface<HoldBackCase> {};

// A hold-back differs from a refusal in that it is recorded: the reason is stored and saved. It
// differs from a failure in that the state goes back to pending. Nothing is sent and the busy
// entry is gone afterwards.
TEST_P(DeliveryHoldBackTest, HeldBackAsPendingWithTheReason)
{
    StoredMeetingPtr meeting = addMeeting();
    GetParam().arrange(*this, *meeting);
    store->save(QStringLiteral("test"));

    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    EXPECT_EQ(meeting->deliveryError(), GetParam().expectedText());
    EXPECT_EQ(onDisk().error, GetParam().expectedText());
    EXPECT_TRUE(transcripts.transcriptRequests().isEmpty());
    EXPECT_TRUE(delivery->busy().isEmpty());
}

// Checks that a stored sentence is matched to its reason in whichever language it was written.
// Comparing it with the sentence of the current language would leave a hold in place for good once
// the user changed the language.
TEST_P(DeliveryHoldBackTest, TheHoldIsLiftedByItsReasonWhateverTheLanguageItWasWrittenIn)
{
    using Kind = CrmDelivery::DeliveryError::Kind;
    // Written in Italian, whatever language an earlier test of the program left.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    StoredMeetingPtr meeting = addMeeting();
    GetParam().arrange(*this, *meeting);
    store->save(QStringLiteral("test"));
    ASSERT_FALSE(deliver(meeting));
    ASSERT_EQ(meeting->deliveryError(), GetParam().expectedText());
    // Kept as a copy, because after the change of language expectedText() no longer gives this
    // sentence.
    const QString written = *meeting->deliveryError();

    // The interface changed its language since: the stored sentence is no longer the one it would write.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    auto italianAgain = qScopeGuard([] { loadInterfaceTexts(QLocale(QLocale::Italian)); });
    // Picks a reason that is certain to differ from the case's own: unknownBackend for the
    // audioStillClosing case, audioStillClosing for the other three.
    const Kind other = GetParam().kind == Kind::audioStillClosing ? Kind::unknownBackend : Kind::audioStillClosing;
    EXPECT_FALSE(delivery->liftHold(meeting, other, context(), "lift"));
    // Makes sure the two languages really differ here; with equal sentences the lift below would
    // prove nothing about language.
    ASSERT_NE(GetParam().expectedText(), written);
    EXPECT_EQ(meeting->deliveryError(), written) << "another reason leaves the hold";

    // Lifting removes the sentence in memory and on disk and leaves the state at pending. The
    // second call finds no hold and returns false, so a caller can act on true exactly once.
    EXPECT_TRUE(delivery->liftHold(meeting, GetParam().kind, context(), "lift"));
    EXPECT_FALSE(meeting->deliveryError());
    EXPECT_FALSE(onDisk().error);
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    EXPECT_FALSE(delivery->liftHold(meeting, GetParam().kind, context(), "lift")) << "a hold is lifted once";
}

// The stored sentence is the only trace of a hold, so a later outcome that replaces it also ends
// the hold. Lifting the old reason must then return false and leave the newer sentence for the
// user to read.
TEST_F(DeliveryTest, AHoldOverwrittenByALaterOutcomeIsNotLifted)
{
    using Kind = CrmDelivery::DeliveryError::Kind;
    StoredMeetingPtr meeting = addMeeting();
    // No file is written at this path. The first attempt does not get far enough to notice, since
    // audioClosing is answered first; the second one does.
    meeting->setMicrophoneAudioPath(path(QStringLiteral("Recordings/mic.aac")));
    audioClosing = true;
    store->save(QStringLiteral("test"));
    ASSERT_FALSE(deliver(meeting));
    ASSERT_EQ(meeting->deliveryError(), text("mac.delivery.error.audioClosing"));

    // The files closed, but unreadable: the next attempt fails for a reason of its own.
    audioClosing = false;
    EXPECT_FALSE(deliver(meeting));
    // Copied before liftHold is called, so the last check compares the sentence with what it was
    // and not with itself.
    const std::optional<QString> failure = meeting->deliveryError();
    ASSERT_TRUE(failure);
    EXPECT_NE(*failure, text("mac.delivery.error.audioClosing"));
    EXPECT_FALSE(delivery->liftHold(meeting, Kind::audioStillClosing, context(), "lift"));
    EXPECT_EQ(meeting->deliveryError(), failure);
}

// Each row runs through both tests above, which makes eight tests of four cases.
INSTANTIATE_TEST_SUITE_P(
    HoldBacks, DeliveryHoldBackTest,
    ::testing::Values(HoldBackCase{"partialTranscriptEvenAsText",
                                   [](DeliveryTest&, StoredMeeting& m) {
                                       // The meeting has a segment, so there is text that could be
                                       // sent. The partial flag has to win over it.
                                       m.setSegments({{0, 1, std::nullopt, QStringLiteral("Ciao")}});
                                       m.setLiveTranscriptPartial(true);
                                   },
                                   [] { return text("mac.session.livePartial"); },
                                   CrmDelivery::DeliveryError::Kind::partialTranscript},
                      HoldBackCase{"audioStillClosing",
                                   [](DeliveryTest& t, StoredMeeting& m) {
                                       // The path is set but audioClosing says the file is still
                                       // being written, and that has to hold the delivery back
                                       // before the track is read.
                                       m.setMicrophoneAudioPath(t.path(QStringLiteral("Recordings/mic.aac")));
                                       t.audioClosing = true;
                                   },
                                   [] { return text("mac.delivery.error.audioClosing"); },
                                   CrmDelivery::DeliveryError::Kind::audioStillClosing},
                      HoldBackCase{"noReadableTrack",
                                   [](DeliveryTest& t, StoredMeeting& m) {
                                       // Both files exist but hold plain text, so the case is
                                       // about content that cannot be read and not about missing
                                       // files.
                                       t.writeFile(QStringLiteral("Recordings/mic.aac"), "non audio");
                                       t.writeFile(QStringLiteral("Recordings/system.aac"), "neanche questo");
                                       m.setMicrophoneAudioPath(t.path(QStringLiteral("Recordings/mic.aac")));
                                       m.setSystemAudioPath(t.path(QStringLiteral("Recordings/system.aac")));
                                   },
                                   [] {
                                       // The sentence lists the file names without their folder,
                                       // microphone first, joined by a comma and a space.
                                       return text("mac.delivery.error.noReadableAudio %@",
                                                   QStringLiteral("mic.aac, system.aac"));
                                   },
                                   CrmDelivery::DeliveryError::Kind::audioUnreadable},
                      HoldBackCase{"unknownBackend",
                                   [](DeliveryTest&, StoredMeeting& m) {
                                       // With a segment to send, the origin is the only thing in
                                       // the way. An origin that matches no known backend holds
                                       // the meeting back instead of sending it to the selected
                                       // one.
                                       m.setSegments({{0, 1, std::nullopt, QStringLiteral("Ciao")}});
                                       m.setRemoteOrigin(QStringLiteral("https://crm.altrove.example"));
                                   },
                                   [] { return text("mac.delivery.error.unknownBackend"); },
                                   CrmDelivery::DeliveryError::Kind::unknownBackend}),
    [](const ::testing::TestParamInfo<HoldBackCase>& info) { return std::string(info.param.name); });

// An empty meeting fails instead of being held back: it has neither text nor audio, and unlike a
// file still closing there is no passing condition to wait for.
TEST_F(DeliveryTest, NothingToSendFails)
{
    StoredMeetingPtr meeting = addMeeting();
    EXPECT_FALSE(deliver(meeting));
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    EXPECT_EQ(meeting->deliveryError(), text("mac.delivery.error.nothingToSend"));
}

// ---- saving each step

TEST_F(DeliveryTest, StartThatCannotBeSavedSendsNothing)
{
    StoredMeetingPtr meeting = addTextMeeting();
    // Set after the meeting was saved, so the first write to fail is the one that records the
    // start of the delivery.
    store->container().setReadOnlyForTesting(true);

    EXPECT_FALSE(deliver(meeting));

    // The start is saved before the first request. If that save fails, nothing may go out: the
    // service would hold a transcript while the store had no sign that a delivery was ever begun.
    EXPECT_TRUE(transcripts.transcriptRequests().isEmpty());
    // The state in memory is back at pending as well, in step with the row that could not be
    // changed.
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    ASSERT_FALSE(store->persistFailures().isEmpty());
    EXPECT_EQ(store->persistFailures().last().operation, QStringLiteral("delivery-start"));
    store->container().setReadOnlyForTesting(false);
    EXPECT_EQ(onDisk().state, QStringLiteral("pending"));
}

// ---- audio path

TEST_F(DeliveryTest, AudioIsMixedUploadedByteForByteAndIngested)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    meeting->setLinkedDealID(QStringLiteral("deal-7"));
    meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Richiamare lunedì"), 12.0}});
    store->save(QStringLiteral("test"));
    // Holds the reply to the upload, which stops the delivery at a known point: the bytes have
    // arrived, but the delivery does not know it yet and has not cleaned up.
    talvo::testing::ReplyGate gate;
    transcripts.holdUploads(gate);

    // launch starts the delivery and returns, so the test can look around while it runs. waitUntil
    // below returns once one reply is waiting at the gate.
    auto running = talvo::testing::launch(delivery->deliver(meeting, context()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // The service stored the whole body while the mix is still on disk: they are the same bytes.
    const QList<talvo::testing::RecordedRequest> puts = transcripts.uploads();
    ASSERT_EQ(puts.size(), 1);
    QFile mix(mixPath());
    ASSERT_TRUE(mix.open(QIODevice::ReadOnly));
    QFile uploaded(puts[0].bodyFile);
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    const QByteArray mixBytes = mix.readAll();
    // Guards the comparison that follows: two empty files would be equal too.
    EXPECT_GT(mixBytes.size(), 1000);
    EXPECT_EQ(uploaded.readAll(), mixBytes);
    EXPECT_EQ(puts[0].header("Content-Type"), QByteArray("audio/mp4"));
    // The storage address is not part of the CRM's API, so neither the account's token nor the
    // workspace may travel with the upload.
    EXPECT_FALSE(puts[0].hasHeader("Authorization"));
    EXPECT_FALSE(puts[0].hasHeader("X-Workspace-Id"));
    // The mark a crash at this moment would leave on disk, and the one a resumption looks for.
    EXPECT_EQ(onDisk().state, QStringLiteral("sending"));
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    // value_or(false) makes a run that ended without a result count as a failure.
    EXPECT_TRUE(running.outcome->value.value_or(false));

    const auto uploadUrl = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/upload-url"));
    ASSERT_EQ(uploadUrl.size(), 1);
    // The file name is the meeting's identifier with the extension of the mix, not the name of a
    // recorded track.
    EXPECT_EQ(
        jsonOf(uploadUrl[0].body),
        QJsonDocument::fromJson(R"({"filename":"5A0C2C8E-3B1D-4F7A-9E52-0D6B1C2E8F41.m4a","contentType":"audio/mp4"})")
            .object());
    const auto ingests = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/ingest"));
    ASSERT_EQ(ingests.size(), 1);
    const QJsonObject ingest = jsonOf(ingests[0].body);
    // The storage key has "recordings-" in front of the file name, while the filename field
    // repeats the plain name given to upload-url. The two are not interchangeable.
    EXPECT_EQ(ingest.value(QStringLiteral("r2Key")).toString(),
              QStringLiteral("recordings-5A0C2C8E-3B1D-4F7A-9E52-0D6B1C2E8F41.m4a"));
    EXPECT_EQ(ingest.value(QStringLiteral("filename")).toString(),
              QStringLiteral("5A0C2C8E-3B1D-4F7A-9E52-0D6B1C2E8F41.m4a"));
    EXPECT_EQ(ingest.value(QStringLiteral("source")).toString(), QStringLiteral("desktop"));
    EXPECT_EQ(ingest.value(QStringLiteral("language")).toString(), QStringLiteral("it"));
    EXPECT_EQ(ingest.value(QStringLiteral("transcriptionProvider")).toString(), QStringLiteral("openai"));
    EXPECT_EQ(ingest.value(QStringLiteral("dealId")).toString(), QStringLiteral("deal-7"));
    EXPECT_TRUE(ingest.value(QStringLiteral("userNotes")).toString().contains(QStringLiteral("Richiamare lunedì")));
    // A deal is linked here, but the test sets no stage, so the key is left out altogether.
    EXPECT_FALSE(ingest.contains(QStringLiteral("callStageKey")));
    EXPECT_EQ(ingests[0].header("Idempotency-Key"), QByteArray(meetingUuid));
    // After the ingest the delivery asks for the extraction once, under the transcript identifier
    // the service returned.
    EXPECT_EQ(transcripts.extractRoute().hits(), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/tr-1/extract")).size(), 1);

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_EQ(meeting->deliveryError(), std::nullopt);
    // Set here, where both tracks went into the mix. The next test, with one track skipped,
    // expects it to stay empty.
    EXPECT_TRUE(meeting->audioBackedUpAt());
    EXPECT_FALSE(QFile::exists(mixPath())) << "the mix is removed once delivered";
    // Only the temporary mix goes; the recorded track is left where it was.
    EXPECT_TRUE(QFile::exists(*meeting->microphoneAudioPath()));
    EXPECT_EQ(onDisk().state, QStringLiteral("delivered"));
}

// With one readable track that is already an m4a there is nothing to mix, and the file itself is
// uploaded. It must then not be treated like a mix, because deleting it after the delivery would
// destroy the recording.
TEST_F(DeliveryTest, SingleReadableM4aTrackIsUploadedUnchangedAndKept)
{
    StoredMeetingPtr meeting = addMeeting();
    const QString mic = tone(QStringLiteral("Recordings/mic.m4a"), 440, 1.5);
    // Exists but cannot be read as audio, so it is skipped instead of stopping the delivery, as
    // long as the other track can be sent.
    writeFile(QStringLiteral("Recordings/system.aac"), "non audio");
    meeting->setMicrophoneAudioPath(mic);
    meeting->setSystemAudioPath(path(QStringLiteral("Recordings/system.aac")));
    store->save(QStringLiteral("test"));

    ASSERT_TRUE(deliver(meeting));

    const QList<talvo::testing::RecordedRequest> puts = transcripts.uploads();
    ASSERT_EQ(puts.size(), 1);
    QFile uploaded(puts[0].bodyFile);
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    QFile original(mic);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), original.readAll());
    EXPECT_TRUE(QFile::exists(mic)) << "a track uploaded as it is is never deleted";
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_TRUE(meeting->systemAudioMissing());
    // A delivered meeting can carry a text in deliveryError: here it names the skipped track. Code
    // that reads this field as "failed" without looking at the state would be wrong.
    EXPECT_EQ(meeting->deliveryError(), text("mac.delivery.skippedTracks %@", QStringLiteral("system.aac")));
    EXPECT_FALSE(meeting->audioBackedUpAt());
}

TEST_F(DeliveryTest, UploadRefusedWith403FailsWithTheUploadTextAndRemovesTheMix)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    // The refusal comes from the storage and not from the CRM, so the 403 gets the upload's own
    // sentence with the status in it, and not the one about membership.
    transcripts.setStorageStatus(403);

    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    EXPECT_EQ(meeting->deliveryError(), text("mac.delivery.error.uploadFailed %lld", 403));
    // The ingest would point the service at a file that was not stored, so it must not follow a
    // failed upload.
    EXPECT_EQ(transcripts.ingestRoute().hits(), 0);
    EXPECT_FALSE(QFile::exists(mixPath()));
    EXPECT_EQ(onDisk().state, QStringLiteral("failed"));
}

// The parameter is the upload address the service hands out. No name function is given, so the
// tests are numbered from 0.
class UploadAddressTest : public DeliveryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UploadAddressTest, AddressThatIsNotHttpsIsRefusedBeforeAnyUpload)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    transcripts.setUploadAddress(QString::fromUtf8(GetParam()));

    // The address is judged before a byte leaves: no upload, no ingest, and no mix left behind on
    // this way out either.
    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    EXPECT_EQ(meeting->deliveryError(), text("mac.delivery.error.invalidUploadURL"));
    EXPECT_TRUE(transcripts.uploads().isEmpty());
    EXPECT_EQ(transcripts.ingestRoute().hits(), 0);
    EXPECT_FALSE(QFile::exists(mixPath()));
}

INSTANTIATE_TEST_SUITE_P(Addresses, UploadAddressTest,
                         ::testing::Values("http://storage.example.com/put?sig=1", "ftp://127.0.0.1/put",
                                           "file:///tmp/put", "non è un indirizzo", ""));

TEST_F(DeliveryTest, UploadTransportFailureNeverQuotesThePresignedAddress)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    // A storage address whose connection drops before it answers.
    crm.server()
        .route(QStringLiteral("PUT"), QStringLiteral("/storage/chiave"))
        .reply(talvo::testing::FakeReply::dropped());
    const QUrl storage = crm.server().url(QStringLiteral("/storage/chiave?X-Signature=segreta"));
    transcripts.setUploadAddress(storage.toString());

    EXPECT_FALSE(deliver(meeting));

    EXPECT_EQ(meeting->deliveryState(), DeliveryState::failed);
    ASSERT_TRUE(meeting->deliveryError());
    // A presigned address works for whoever holds it, and this sentence is shown and stored. The
    // three checks look for the signature, the path and the host with its port separately, so a
    // partial quotation is caught too.
    EXPECT_FALSE(meeting->deliveryError()->contains(QStringLiteral("X-Signature")));
    EXPECT_FALSE(meeting->deliveryError()->contains(QStringLiteral("/storage/")));
    EXPECT_FALSE(meeting->deliveryError()->contains(storage.authority()));
}

// Signing out before the ingest takes the delivery back to where it started: pending, without a
// sentence, nothing ingested. It is not a failure, so the user is not shown one.
TEST_F(DeliveryTest, SignOutDuringTheHeldUploadLeavesThePendingMeetingAndRemovesTheMix)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    talvo::testing::ReplyGate gate;
    transcripts.holdUploads(gate);

    auto running = talvo::testing::launch(delivery->deliver(meeting, context()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    EXPECT_EQ(delivery->busyReason(meeting->id()), MeetingBusyReason::delivering);
    // The account goes before the reply is released, so the delivery wakes up from its upload
    // already signed out and has to notice it itself.
    signedIn.reset();
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));

    // value_or(true) turned round: a run that ended without a result fails this check instead of
    // passing as a false.
    EXPECT_FALSE(running.outcome->value.value_or(true));
    EXPECT_EQ(transcripts.ingestRoute().hits(), 0);
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::pending);
    EXPECT_EQ(meeting->deliveryError(), std::nullopt);
    EXPECT_EQ(onDisk().state, QStringLiteral("pending"));
    EXPECT_FALSE(QFile::exists(mixPath()));
    EXPECT_TRUE(delivery->busy().isEmpty());
}

TEST_F(DeliveryTest, MeetingDeletedDuringTheUploadIsNotWrittenAgain)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    talvo::testing::ReplyGate gate;
    transcripts.holdUploads(gate);

    auto running = talvo::testing::launch(delivery->deliver(meeting, context()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // The delivery still holds its pointer to the meeting while the row is removed and the removal
    // saved. After the upload it has to find out that the meeting is gone before it writes a
    // state.
    context().remove(meeting);
    store->save(QStringLiteral("test-delete"));
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));

    EXPECT_FALSE(running.outcome->value.value_or(true));
    EXPECT_EQ(transcripts.ingestRoute().hits(), 0);
    // Writes out whatever the delivery may have left in the context. Without this save a revived
    // meeting could stay in memory and escape the check on disk.
    store->save(QStringLiteral("test-after"));
    EXPECT_FALSE(onDisk().exists) << "the deleted meeting came back";
    EXPECT_FALSE(QFile::exists(mixPath()));
}

// The line is drawn at the ingest. Once the service has taken the recording the meeting is
// delivered, even though the account left meanwhile; going back to pending would send it a second
// time. Only the steps after it, the extraction request and the polls, are dropped.
TEST_F(DeliveryTest, SignOutAfterTheIngestSkipsTheExtractionRequestButDelivers)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    talvo::testing::ReplyGate gate;
    auto ingest = crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/ingest"));
    // The identifier differs from the usual tr-1, so finding tr-9 on the meeting shows that the
    // held answer was read after the sign-out.
    ingest.reply(talvo::testing::FakeReply::json(201, R"({"transcript":{"id":"tr-9"}})").heldBy(gate));

    auto running = talvo::testing::launch(delivery->deliver(meeting, context()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    signedIn.reset();
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));

    EXPECT_TRUE(running.outcome->value.value_or(false));
    EXPECT_EQ(ingest.hits(), 1);
    EXPECT_EQ(transcripts.extractRoute().hits(), 0);
    EXPECT_EQ(transcripts.transcriptFetches(), 0);
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_EQ(meeting->remoteTranscriptID(), QStringLiteral("tr-9"));
    EXPECT_FALSE(QFile::exists(mixPath()));
}

TEST_F(DeliveryTest, FailedExtractionRequestDoesNotFailTheDelivery)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    // [^/]+ stands for one path segment, so the route takes the extraction request of any
    // transcript and leaves the ingest to its usual answer.
    crm.routeMatching(QStringLiteral("POST"), QRegularExpression(QStringLiteral("/api/transcripts/[^/]+/extract")))
        .reply(talvo::testing::FakeReply::json(500, R"({"message":"guasto"})"));
    // The service already holds the transcript at this point. Failing the delivery over the
    // extraction would invite a second upload of something that arrived.
    EXPECT_TRUE(deliver(meeting));
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
}

TEST_F(DeliveryTest, SecondDeliveryWhileTheFirstRunsReturnsAtOnce)
{
    StoredMeetingPtr meeting = addAudioMeeting();
    talvo::testing::ReplyGate gate;
    transcripts.holdUploads(gate);
    auto first = talvo::testing::launch(delivery->deliver(meeting, context()));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));

    // The second call meets the busy entry of the first and returns false without waiting for it.
    // It must not touch the state either, which still belongs to the running delivery.
    EXPECT_FALSE(deliver(meeting));
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::sending);

    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return first.done(); }));
    EXPECT_TRUE(first.outcome->value.value_or(false));
    EXPECT_EQ(transcripts.uploads().size(), 1);
}

// ---- AI extraction

TEST_F(DeliveryTest, SummaryArrivingAtTheThirdPollTakesThreeGetsAtThreeAndSixSeconds)
{
    // The first two answers come without a summary and the third has it. The polls fall at 0, 3
    // and 9 seconds: a wait of 3 s, then one of 6 s.
    transcripts.setPollsWithoutSummary(2);
    StoredMeetingPtr meeting = addTextMeeting();

    auto running = talvo::testing::launch(delivery->deliver(meeting, context()));
    for (int fetches = 1; fetches <= 2; ++fetches) {
        // The count of waits grows when the delivery goes to sleep, so this marks the end of a
        // poll. Advancing the clock before that would move time with nobody waiting for it.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return notingClock.delays().size() == fetches; }));
        EXPECT_EQ(transcripts.transcriptFetches(), fetches);
        const Duration wait = notingClock.delays().last();
        EXPECT_EQ(wait, std::chrono::seconds(3 * fetches));
        // Stops 100 ms short of the wait, 2.9 s in the first round and 5.9 s in the second, to
        // show that no poll comes early; the remaining 100 ms then lets it happen.
        clock.advance(wait - 100ms);
        EXPECT_EQ(transcripts.transcriptFetches(), fetches) << "polled before its wait was over";
        clock.advance(100ms);
    }
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    EXPECT_TRUE(running.outcome->value.value_or(false));
    EXPECT_EQ(transcripts.transcriptFetches(), 3);
    // Three polls have two waits between them; none follows the answer that brought the summary.
    EXPECT_EQ(notingClock.delays().size(), 2);
    EXPECT_EQ(meeting->aiSummary(), QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    EXPECT_EQ(onDisk().aiSummary, QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    EXPECT_TRUE(delivery->busy().isEmpty());
}

TEST_F(DeliveryTest, SummaryThatNeverComesTakesFivePollsAndStillSavesTheRest)
{
    // Well above the five attempts allowed, so no poll brings a summary.
    transcripts.setPollsWithoutSummary(100);
    StoredMeetingPtr meeting = addMeeting();
    meeting->setDeliverAsText(true);
    meeting->setRemoteTranscriptID(QStringLiteral("tr-5"));
    meeting->setDeliveryState(DeliveryState::delivered);
    store->save(QStringLiteral("test"));

    // Calls the extraction on its own, for a meeting already delivered; the last argument is the
    // number of polls it may make.
    auto running = talvo::testing::launch(delivery->extractAI(meeting, context(), 5));
    // Five polls have four waits between them, 3 + 6 + 9 + 12 = 30 seconds in all. The loop stops
    // at four because no wait follows the last poll.
    for (int fetches = 1; fetches <= 4; ++fetches) {
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return notingClock.delays().size() == fetches; }));
        EXPECT_EQ(delivery->busyReason(meeting->id()), MeetingBusyReason::aiExtraction);
        clock.advance(notingClock.delays().last());
    }
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    EXPECT_EQ(transcripts.transcriptFetches(), 5);
    EXPECT_EQ(notingClock.delays(), (QList<Duration>{3s, 6s, 9s, 12s}));
    // Running out of polls is no error: the summary stays empty, and what the answers did contain
    // is still kept and saved.
    EXPECT_EQ(meeting->aiSummary(), std::nullopt);
    // The meeting had no transcript of its own: it takes the service's.
    EXPECT_EQ(meeting->segments().size(), 2);
    EXPECT_FALSE(meeting->rawText().isEmpty());
    // Opens the library file a second time, so the segments are read from what was saved and not
    // from the objects the extraction changed.
    auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
    EXPECT_EQ(container->mainContext().fetch(meeting->id())->segments().size(), 2);
    EXPECT_TRUE(delivery->busy().isEmpty());
}

// A meeting recorded without live words: the stop wrote its notes alone as its
// text. The service's words join them, so the library finds what was said.
TEST_F(DeliveryTest, AMeetingWithNotesAloneTakesTheServicesWordsBeforeItsNotes)
{
    StoredMeetingPtr meeting = addMeeting();
    const QList<meeting::MeetingNote> notes{{QUuid::createUuid(), QStringLiteral("Budget da confermare"), 12.0}};
    meeting->setNotes(notes);
    // With no segments the text consists of the notes section alone. It is not empty, so a check
    // for an empty text would wrongly take this meeting as having words of its own.
    meeting->setRawText(meeting::transcriptText({}, notes));
    meeting->setDeliverAsText(true);
    meeting->setRemoteTranscriptID(QStringLiteral("tr-5"));
    meeting->setDeliveryState(DeliveryState::delivered);
    store->save(QStringLiteral("test"));

    // Runs without advancing the clock: the summary is there at the first poll, so no wait is
    // asked for.
    talvo::testing::runToCompletion(delivery->extractAI(meeting, context(), 5));

    // The service's words come first, then an empty line, the header and the notes. The notes
    // appear once: they are joined to the words, not appended to a text that still has them.
    const QString expected = QStringLiteral("Io: Buongiorno.\nInterlocutore: Buongiorno a lei.\n\n")
        + meeting::transcriptNotesHeader.toString() + QStringLiteral("\n- Budget da confermare");
    EXPECT_EQ(meeting->rawText(), expected);
    auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
    EXPECT_EQ(container->mainContext().fetch(meeting->id())->rawText(), expected);

    // A text with words of its own keeps them.
    StoredMeetingPtr spoken = addTextMeeting(QStringLiteral("7B1D2C8E-3B1D-4F7A-9E52-0D6B1C2E8F42"));
    spoken->setDeliverAsText(true);
    spoken->setRemoteTranscriptID(QStringLiteral("tr-6"));
    spoken->setDeliveryState(DeliveryState::delivered);
    store->save(QStringLiteral("test"));
    talvo::testing::runToCompletion(delivery->extractAI(spoken, context(), 5));
    EXPECT_EQ(spoken->rawText(), QStringLiteral("Io: Buongiorno.\nInterlocutore: Salve."));
}

TEST_F(DeliveryTest, TheReviewSaysWhenTheAiNoteNeverCameAndAsksForItAgain)
{
    // The service fails every poll until it has written the note.
    const auto writes = std::make_shared<std::atomic<bool>>(false);
    // Anchored at both ends, so it answers only the GET of a single transcript and leaves longer
    // paths to the other routes.
    crm.routeMatching(QStringLiteral("GET"), QRegularExpression(QStringLiteral("^/api/transcripts/[^/]+$")))
        .replyWith([writes](const talvo::testing::RecordedRequest& request) {
            if (!*writes)
                return talvo::testing::FakeReply::json(500, R"({"statusMessage":"Internal Server Error"})");
            // Answers with the identifier that was asked for: the last section of
            // "/api/transcripts/tr-1" is "tr-1".
            return talvo::testing::FakeReply::json(
                200,
                talvo::testing::FakeTranscriptService::transcriptJson(
                    request.path.section(QLatin1Char('/'), -1),
                    QString::fromUtf8(talvo::testing::FakeTranscriptService::summary), std::nullopt));
        });
    ::talvo::desk::testing::ScriptedFinishedEnvironment app;
    // Connects the panel's environment to the fixture's delivery, so send and retry below cause
    // real requests to the fake service.
    app.serveWith(*delivery, context());
    LibraryNavigation navigation;
    ::talvo::desk::testing::OwnAppSettings settings;
    // The dependencies are plain pointers to locals declared before the panel. Locals are
    // destroyed in reverse order, so the panel goes first and its pointers stay valid for as long
    // as it lives.
    FinishedMeetingPanelModel::Dependencies deps;
    deps.environment = &app;
    deps.navigation = &navigation;
    deps.settings = settings.get();
    FinishedMeetingPanelModel review(std::move(deps));
    StoredMeetingPtr meeting = addTextMeeting();
    review.setMeeting(meeting);
    review.tabs()->pickTab(int(FinishedMeetingTabsModel::Tab::aiNote));
    const auto polls = [&] {
        return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/transcripts/tr-1")).size();
    };

    review.delivery()->send();
    // Delivered comes before the extraction has ended. From here until the polls are over the
    // meeting is delivered and busy at once, which the panel shows as a note being written.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return meeting->deliveryState() == DeliveryState::delivered; }));
    EXPECT_TRUE(review.tabs()->showsWritingNote());
    // Five polls answered 500, 3, 6, 9 and 12 s apart: the note is on its way all along.
    for (int fetches = 1; fetches <= 4; ++fetches) {
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return notingClock.delays().size() == fetches; }));
        EXPECT_TRUE(review.tabs()->showsWritingNote());
        EXPECT_EQ(review.delivery()->phaseDetail(), text("mac.finished.delivery.delivered.text"));
        clock.advance(notingClock.delays().last());
    }
    // The fifth poll has no wait after it to watch for, so the end is recognised by the busy entry
    // going away.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !delivery->busyReason(meeting->id()); }));
    EXPECT_EQ(polls(), 5);
    // The polls are over: it says so, and offers to ask again.
    EXPECT_FALSE(review.tabs()->showsWritingNote());
    // A missing note is a state of its own and not a failed delivery: the phase stays delivered,
    // while the detail text changes and the retry appears.
    EXPECT_TRUE(review.tabs()->noteMissing());
    EXPECT_EQ(review.delivery()->phase(), DeliveryCardModel::Phase::delivered);
    EXPECT_EQ(review.delivery()->phaseDetail(), text("mac.finished.delivery.noteMissing.text"));
    EXPECT_TRUE(review.delivery()->showsRetry());

    // Asked again once the service has written it: no new delivery, one poll.
    *writes = true;
    // For a delivered meeting the retry asks for the note only. The sixth poll brings it and the
    // count of imports stays at one.
    review.delivery()->retry();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !review.tabs()->aiSummary().isEmpty(); }));
    EXPECT_EQ(polls(), 6);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import")).size(), 1);
    EXPECT_FALSE(review.tabs()->noteMissing());
    EXPECT_FALSE(review.delivery()->showsRetry());
    EXPECT_EQ(onDisk().aiSummary, QString::fromUtf8(talvo::testing::FakeTranscriptService::summary));
    // The summary is visible before the extraction has ended. Waiting for it to end keeps it from
    // running on while the panel and its environment are destroyed.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return delivery->busy().isEmpty(); }));
}

TEST_F(DeliveryTest, SignOutDuringAPollWaitEndsTheExtractionWithoutSaving)
{
    transcripts.setPollsWithoutSummary(100);
    StoredMeetingPtr meeting = addMeeting();
    meeting->setRemoteTranscriptID(QStringLiteral("tr-5"));
    store->save(QStringLiteral("test"));

    auto running = talvo::testing::launch(delivery->extractAI(meeting, context(), 5));
    // The first poll has been answered without a summary and the extraction sleeps for 3 s; the
    // sign-out falls into that wait.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return notingClock.delays().size() == 1; }));
    signedIn.reset();
    // Ends the wait. The extraction wakes up, finds no account and stops, so there is no second
    // GET.
    clock.advance(3s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    EXPECT_EQ(transcripts.transcriptFetches(), 1);
    // The first answer had already changed the meeting in memory. Those changes are still unsaved,
    // which shows that the extraction wrote nothing once the account was gone.
    EXPECT_TRUE(context().hasChanges()) << "the answer applied in memory was not saved";
}

TEST_F(DeliveryTest, ZeroAttemptsSavesAtOnceAndNoRemoteTranscriptDoesNothing)
{
    StoredMeetingPtr meeting = addMeeting();
    // Without a remote transcript there is nothing to ask for, however many attempts are allowed.
    talvo::testing::runToCompletion(delivery->extractAI(meeting, context(), 1));
    EXPECT_TRUE(crm.requests().isEmpty());

    meeting->setRemoteTranscriptID(QStringLiteral("tr-5"));
    talvo::testing::runToCompletion(delivery->extractAI(meeting, context(), 0));
    EXPECT_TRUE(crm.requests().isEmpty());
    // The test sets the transcript identifier and does not save it. That no change is left shows
    // the extraction saved it, although with zero attempts it made no request.
    EXPECT_FALSE(context().hasChanges());
}

// The identifier comes from the service and is put into a path. Its slash and question mark must
// be encoded, or "../admin?x=1" would lead to another path and start a query. Encoded it is
// "..%2Fadmin%3Fx=1": one segment, and the query stays empty.
TEST_F(DeliveryTest, TranscriptIdentifierTravelsAsOneEncodedSegment)
{
    StoredMeetingPtr meeting = addMeeting();
    meeting->setRemoteTranscriptID(QStringLiteral("../admin?x=1"));
    store->save(QStringLiteral("test"));
    talvo::testing::runToCompletion(delivery->extractAI(meeting, context(), 1));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/transcripts/..%2Fadmin%3Fx=1"));
    EXPECT_TRUE(requests[0].rawQuery.isEmpty());
}

TEST_F(DeliveryTest, CallEchoMergesIntoTheStage)
{
    StoredMeetingPtr meeting = addMeeting();
    TranscriptCallEcho echo;
    echo.callStage = coach::CallStageRef{QStringLiteral("discovery"), QStringLiteral("Scoperta")};
    // The second objective has no identifier. Statuses refer to objectives by identifier, and the
    // merge drops this one: two go in, one is on the stage.
    echo.objectives = {coach::CallObjectiveInput{QStringLiteral("o1"), QStringLiteral("Budget")},
                       coach::CallObjectiveInput{std::nullopt, QStringLiteral("Senza id")}};
    echo.objectivesStatus = {coach::CallObjectiveOutcome{QStringLiteral("o1"), coach::CallObjectiveStatus::open,
                                                         QStringLiteral("non detto")}};

    CrmDelivery::applyCallEcho(TranscriptCallEcho{}, *meeting);
    EXPECT_FALSE(meeting->callStage()) << "an empty echo gives no stage";

    // The meeting has no stage yet, so the echo creates it with the key, the objectives and the
    // statuses.
    CrmDelivery::applyCallEcho(echo, *meeting);
    auto stage = meeting->callStage();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->callStageKey, QStringLiteral("discovery"));
    ASSERT_EQ(stage->objectives.size(), 1);
    EXPECT_EQ(stage->objectives[0].id, QStringLiteral("o1"));
    ASSERT_TRUE(stage->outcomes);
    EXPECT_EQ(stage->outcomes->at(0).status, QStringLiteral("open"));

    // Objectives already there stay; statuses are replaced.
    echo.objectives = {coach::CallObjectiveInput{QStringLiteral("o9"), QStringLiteral("Altro")}};
    echo.objectivesStatus = {coach::CallObjectiveOutcome{QStringLiteral("o1"), coach::CallObjectiveStatus::met, {}}};
    CrmDelivery::applyCallEcho(echo, *meeting);
    stage = meeting->callStage();
    EXPECT_EQ(stage->objectives.size(), 1);
    EXPECT_EQ(stage->objectives[0].id, QStringLiteral("o1"));
    EXPECT_EQ(stage->outcomes->at(0).status, QStringLiteral("met"));
}

// An echo that cannot be read gives an empty one and no error, whether a field has the wrong type
// or the answer is not JSON at all. Since an empty echo changes nothing, such an answer leaves the
// meeting's stage alone. The key is accepted as aiExtraction and as ai_extraction.
TEST_F(DeliveryTest, EchoThatDoesNotDecodeIsEmpty)
{
    EXPECT_TRUE(TranscriptCallEcho::fromTranscriptAnswer(R"({"aiExtraction":{"callStage":7}})").isEmpty());
    EXPECT_TRUE(TranscriptCallEcho::fromTranscriptAnswer("non json").isEmpty());
    const TranscriptCallEcho snake =
        TranscriptCallEcho::fromTranscriptAnswer(R"({"ai_extraction":{"callStage":{"key":"demo","label":"Demo"}}})");
    ASSERT_TRUE(snake.callStage);
    EXPECT_EQ(snake.callStage->key, QStringLiteral("demo"));
}

// ---- internal items

TEST_F(DeliveryTest, InternalItemsNeedADeliveredMeetingThenAreSentAndDated)
{
    StoredMeetingPtr meeting = addMeeting();
    // The error is thrown inside the task and comes out of runToCompletion. If nothing is thrown,
    // ADD_FAILURE records it and the test goes on.
    try {
        talvo::testing::runToCompletion(delivery->sendInternalItems(meeting, std::nullopt, context()));
        ADD_FAILURE() << "sent without a remote transcript";
    } catch (const CrmDelivery::DeliveryError& error) {
        EXPECT_EQ(error.kind(), CrmDelivery::DeliveryError::Kind::notDeliveredYet);
    }
    EXPECT_TRUE(crm.requests().isEmpty());

    meeting->setRemoteTranscriptID(QStringLiteral("tr-3"));
    store->save(QStringLiteral("test"));
    // Given indexes travel as itemIndexes. Without a selection, as in the next call, the body is
    // an empty object and has no itemIndexes key.
    talvo::testing::runToCompletion(delivery->sendInternalItems(meeting, QList<qint64>{0, 2}, context()));
    talvo::testing::runToCompletion(delivery->sendInternalItems(meeting, std::nullopt, context()));
    const auto sent = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/tr-3/send-internal-items"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(jsonOf(sent[0].body), QJsonDocument::fromJson(R"({"itemIndexes":[0,2]})").object());
    EXPECT_EQ(jsonOf(sent[1].body), QJsonObject());
    // Exact equality is possible because the date comes from the test's clock, which nobody
    // advances here.
    EXPECT_EQ(meeting->internalItemsSentAt(), clock.now());
    EXPECT_TRUE(delivery->busy().isEmpty());
}

// ---- resumption

TEST_F(DeliveryTest, DeliveryLeftSendingByACrashIsResumedAndCompletesOnce)
{
    StoredMeetingPtr meeting = addTextMeeting();
    // The crash came after the service took the import but before the success was saved.
    ASSERT_TRUE(deliver(meeting));
    // Rebuilds what such a crash leaves: a complete delivery has run, then the row goes back to
    // sending and forgets the transcript the service gave it.
    meeting->setDeliveryState(DeliveryState::sending);
    meeting->setRemoteTranscriptID(std::nullopt);
    store->save(QStringLiteral("test-crash"));

    talvo::testing::runToCompletion(delivery->resumeInterruptedDeliveries(context().fetchAll(), {}, context()));

    // Two requests arrive, as the next line counts, but the import runs once. The second carries
    // the same idempotency key and the service repeats its first answer, so the meeting gets tr-1
    // again.
    EXPECT_EQ(transcripts.importRoute().hits(), 1) << "the service ran the import twice";
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import")).size(), 2);
    EXPECT_EQ(meeting->deliveryState(), DeliveryState::delivered);
    EXPECT_EQ(meeting->remoteTranscriptID(), QStringLiteral("tr-1"));
    EXPECT_EQ(onDisk().state, QStringLiteral("delivered"));
}

TEST_F(DeliveryTest, ResumptionSendsOnlyWhatIsDueAndMine)
{
    // One meeting for each way through the resumption: failed, still pending, claimed by someone
    // else in the program, owned by another account, and busy at this moment.
    const QString failedId = QStringLiteral("0B1D2E3F-0000-4000-8000-000000000001");
    const QString pendingId = QStringLiteral("0B1D2E3F-0000-4000-8000-000000000002");
    const QString claimedId = QStringLiteral("0B1D2E3F-0000-4000-8000-000000000003");
    const QString othersId = QStringLiteral("0B1D2E3F-0000-4000-8000-000000000004");
    const QString busyId = QStringLiteral("0B1D2E3F-0000-4000-8000-000000000005");
    for (const QString& id : {failedId, pendingId, claimedId, othersId, busyId})
        addTextMeeting(id);
    context().fetch(failedId)->setDeliveryState(DeliveryState::failed);
    context().fetch(othersId)->setOwnerSubject(QStringLiteral("kp_other"));
    context().fetch(othersId)->setDeliveryState(DeliveryState::failed);
    // In the state an interrupted delivery leaves, but with a busy entry below. That entry tells a
    // delivery still running from one cut short, and the resumption must not reset it.
    context().fetch(busyId)->setDeliveryState(DeliveryState::sending);
    store->save(QStringLiteral("test"));
    delivery->setBusy(MeetingBusyReason::delivering, busyId);
    // Automatic delivery off holds back the meeting that is merely pending; the failed one is sent
    // all the same.
    autoDeliver = false;

    talvo::testing::runToCompletion(
        delivery->resumeInterruptedDeliveries(context().fetchAll(), {claimedId}, context()));

    const auto imports = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"));
    ASSERT_EQ(imports.size(), 1);
    EXPECT_EQ(jsonOf(imports[0].body).value(QStringLiteral("externalId")).toString(), failedId);
    EXPECT_EQ(context().fetch(pendingId)->deliveryState(), DeliveryState::pending);
    EXPECT_EQ(context().fetch(busyId)->deliveryState(), DeliveryState::sending);

    // Second pass: automatic delivery is on and nothing works on the busy meeting any more. The
    // claimed one is pending and mine too, so now only the claim keeps it from being sent.
    autoDeliver = true;
    delivery->setBusy(std::nullopt, busyId);
    talvo::testing::runToCompletion(
        delivery->resumeInterruptedDeliveries(context().fetchAll(), {claimedId}, context()));
    // Collects the imports of both passes, so the checks on the claimed meeting and on the other
    // account's cover the whole test.
    QStringList sent;
    for (const auto& request : requestsTo(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import")))
        sent.append(jsonOf(request.body).value(QStringLiteral("externalId")).toString());
    EXPECT_TRUE(sent.contains(pendingId));
    EXPECT_TRUE(sent.contains(busyId)) << "left sending, then reset and sent again";
    EXPECT_FALSE(sent.contains(claimedId));
    EXPECT_FALSE(sent.contains(othersId));
    EXPECT_EQ(context().fetch(busyId)->deliveryState(), DeliveryState::delivered);
}

TEST_F(DeliveryTest, AMeetingDeliveredWhileAResumptionWaitsIsNotSentAgain)
{
    // Two meetings a quit left failed. The launch's resumption sends the
    // first and waits on the service; meanwhile the second goes out another
    // way. When the resumption comes to it, it is sent already. Meetings of
    // their own in each case: the service answers a repeated key from memory.
    QString first;
    QString second;
    struct Case {
        const char* name;
        // A coroutine started while the launch's resumption is stuck on the first meeting. A
        // coroutine lambda finds its captures in the lambda object, which lives in the cases array
        // until after the loop.
        std::function<QCoro::Task<>()> meanwhile;
        int sentMeanwhile; // imports of the second meeting meanwhile
    };
    const Case cases[] = {
        // It leaves both to the resumption that took them on.
        {"the library window opens and resumes too",
         [&]() -> QCoro::Task<> {
             co_await delivery->resumeInterruptedDeliveries(context().fetchAll(), {}, context());
         },
         0},
        {"the user sends it by hand",
         [&]() -> QCoro::Task<> { (void)co_await delivery->deliver(context().fetch(second), context()); }, 1},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        // Numbers the meetings by round: the last two digits are 01 and 02 in the first round, 03
        // and 04 in the second.
        first = QStringLiteral("0B1D2E3F-0000-4000-8000-0000000001%1").arg(round * 2 - 1, 2, 10, QLatin1Char('0'));
        second = QStringLiteral("0B1D2E3F-0000-4000-8000-0000000001%1").arg(round * 2, 2, 10, QLatin1Char('0'));
        for (const QString& id : {first, second})
            addTextMeeting(id)->setDeliveryState(DeliveryState::failed);
        store->save(QStringLiteral("test-quit"));
        // The service's list of requests runs on through the rounds; the count at the start lets
        // importsOf look at this round alone.
        const qsizetype before = crm.requests().size();
        talvo::testing::ReplyGate gate;
        crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import"))
            .replyWith([first, gate](const talvo::testing::RecordedRequest& request) {
                const QString id = jsonOf(request.body).value(QStringLiteral("externalId")).toString();
                // The identifier of the transcript takes the last three characters of the
                // meeting's, such as tr-101 and tr-102, so no two meetings share one.
                const auto reply = talvo::testing::FakeReply::json(
                    200,
                    QStringLiteral(R"({"transcript":{"id":"tr-%1"},"deduped":false,"extracted":false})")
                        .arg(id.right(3))
                        .toUtf8());
                // Only the first meeting's reply is held. The second has to get through at once,
                // or the meanwhile step could not finish.
                return id == first ? reply.heldBy(gate) : reply;
            });

        auto atLaunch =
            talvo::testing::launch(delivery->resumeInterruptedDeliveries(context().fetchAll(), {}, context()));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        // Runs to its end while the gate is still closed. A second resumption that waited for the
        // first meeting would hang here.
        talvo::testing::runToCompletion(c.meanwhile());
        const auto importsOf = [&](const QString& id) {
            int count = 0;
            for (const auto& request : crm.requests().mid(before))
                if (request.path == QStringLiteral("/api/transcripts/import")
                    && jsonOf(request.body).value(QStringLiteral("externalId")).toString() == id)
                    ++count;
            return count;
        };
        // None when the library window resumes, since the launch's resumption has both in hand;
        // one when the user sends the meeting.
        EXPECT_EQ(importsOf(second), c.sentMeanwhile);
        gate.release();
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return atLaunch.done(); }));

        EXPECT_EQ(importsOf(first), 1);
        // One in both cases, by different ways: after the window's attempt the launch's resumption
        // still sends it, after the user's delivery it has to look at the state again and skip it.
        // A list of states taken at the start would send it twice.
        EXPECT_EQ(importsOf(second), 1) << "a delivered meeting was sent again";
        EXPECT_EQ(context().fetch(first)->deliveryState(), DeliveryState::delivered);
        EXPECT_EQ(context().fetch(second)->deliveryState(), DeliveryState::delivered);
        EXPECT_TRUE(delivery->busy().isEmpty());
    }
}

TEST_F(DeliveryTest, LaunchResumesInterruptedDeliveriesOnlyWithAnAccountSignedIn)
{
    StoredMeetingPtr meeting = addTextMeeting();
    meeting->setDeliveryState(DeliveryState::sending);
    store->save(QStringLiteral("test-quit"));

    // Without an owner the launch does nothing at all: no request goes out and the row stays at
    // sending instead of being reset, so the same meeting is still found when an account is there.
    talvo::testing::runToCompletion(resumeDeliveriesAtLaunch(*delivery, *store, std::nullopt, {}));
    EXPECT_TRUE(crm.requests().isEmpty());
    EXPECT_EQ(onDisk().state, QStringLiteral("sending"));

    // The same store and the same row, now with the owner's subject: the meeting left sending is
    // imported once and saved as delivered.
    talvo::testing::runToCompletion(resumeDeliveriesAtLaunch(*delivery, *store, QString::fromLatin1(owner), {}));
    EXPECT_EQ(transcripts.importRoute().hits(), 1);
    EXPECT_EQ(onDisk().state, QStringLiteral("delivered"));
}

} // namespace talvo::desk::delivery_tests
