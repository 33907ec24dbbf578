/*
 * Runs CopilotService against a transport that replays a script, so the tests control answers,
 * failures and delays without a network. The fixture queues steps, the service calls send(), and
 * send() logs the request before it takes the next step, which lets a test count calls and look
 * into their bodies. A latch in a step keeps a call open while the test does something else. The
 * tests centre on three rules: one sales-gaps call at a time, a single retry with half the
 * transcript after a 413 on two routes, and one error type for whatever goes wrong.
 */
#include "CallCoach/Service/CopilotService.h"
#include "Support/Async/Latch.h"
#include "Support/Coding/Json.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace talvo;
using namespace talvo::coach;
using talvo::testing::launch;
using talvo::testing::runToCompletion;
using talvo::testing::waitUntil;

namespace {

using Kind = CopilotServiceError::Kind;
using Reason = CopilotUnavailableReason;

// A transport that answers from a script, one step per call, and keeps what it was sent.
class ScriptedCoachTransport final : public CopilotTransport {
public:
    struct Sent {
        QString path;
        net::Method method;
        // Empty for a request without a body, as with the status query.
        std::optional<CopilotRequestBody> body;
    };
    // The latch is waited on first, and then an error wins over an answer. With none of the three
    // set, the call returns the value that the service passed in as expected.
    struct Step {
        std::optional<CopilotAnswer> answer;
        std::exception_ptr error;
        std::shared_ptr<Latch> hold; // the answer waits until it is set
    };

    // Kept outside the transport behind a shared pointer, because the service owns the transport
    // and a test still has to extend the script and read what was sent.
    struct Log {
        QList<Sent> sent;
        std::deque<Step> script;
    };

    explicit ScriptedCoachTransport(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    // The arguments are taken by value, so they live in the coroutine frame while the call is
    // suspended; references could dangle by the time the latch opens.
    QCoro::Task<CopilotAnswer> send(net::Route route, std::optional<CopilotRequestBody> body, CopilotAnswer expected,
                                    CancellationToken token) override
    {
        auto log = log_;
        // Logged before the first suspension, so a held call is already in the list when the test
        // looks.
        log->sent.append({QString::fromLatin1(route.path), route.method, body});
        Step step;
        if (!log->script.empty()) {
            // The step is copied and removed before the wait, so another call made in the meantime
            // takes the next step and not this one.
            step = log->script.front();
            log->script.pop_front();
        }
        if (step.hold) {
            auto hold = step.hold;
            // Cancelling opens the latch, or the coroutine would sleep on. The test may have set
            // it already, hence the check.
            CancellationRegistration onCancel = token.onCancel([hold] {
                if (!hold->isSet())
                    hold->set();
            });
            co_await hold->wait();
        }
        // An open latch does not tell why it opened, so the token is asked after the wait. A
        // cancelled call has to end in CopilotCancelled even when its step carries an answer.
        if (token.isCancelled())
            throw CopilotCancelled();
        if (step.error)
            std::rethrow_exception(step.error);
        co_return step.answer.value_or(expected);
    }

private:
    std::shared_ptr<Log> log_;
};

struct ServiceFixture {
    // Has to stand before the service: members are initialised in the order of their declaration,
    // and the transport gets its copy of this pointer there.
    std::shared_ptr<ScriptedCoachTransport::Log> log = std::make_shared<ScriptedCoachTransport::Log>();
    CopilotService service{std::make_unique<ScriptedCoachTransport>(log)};

    void answer(CopilotAnswer answer) { log->script.push_back({std::move(answer), nullptr, nullptr}); }
    template <class E>
    void fail(E error)
    {
        // make_exception_ptr() stores the static type of its argument, so the template keeps the
        // concrete error type for the mapping in the service.
        log->script.push_back({std::nullopt, std::make_exception_ptr(error), nullptr});
    }
    // The caller may drop the returned latch when cancellation alone should end the call; the
    // queued step keeps it alive.
    std::shared_ptr<Latch> hold(CopilotAnswer answer)
    {
        auto latch = std::make_shared<Latch>();
        log->script.push_back({std::move(answer), nullptr, latch});
        return latch;
    }
};

template <class T>
CopilotServiceError failureOf(QCoro::Task<T> task)
{
    // Other exception types are not caught and surface as a failure of the test. If the task
    // succeeds, ADD_FAILURE() marks the test as failed and carries on, so the value returned after
    // it cannot turn the test green, even where invalidResponse is expected.
    try {
        runToCompletion(std::move(task));
    } catch (const CopilotServiceError& error) {
        return error;
    }
    ADD_FAILURE() << "the operation succeeded";
    return CopilotServiceError::of(Kind::invalidResponse);
}

QList<CopilotUtterance> utterances(int count)
{
    // Numbered texts make it visible which part of a transcript was kept.
    QList<CopilotUtterance> list;
    for (int i = 0; i < count; ++i)
        list.append(CopilotUtterance{QStringLiteral("Io"), QStringLiteral("frase %1").arg(i), double(i)});
    return list;
}

SalesGapsRequest salesGapsWith(QList<CopilotUtterance> transcript)
{
    // The blanks around the stage are trimmed on the way, and a later check relies on it by
    // expecting "discovery" in the request that was sent.
    return SalesGapsRequest::make(QStringLiteral("d1"), CopilotLanguage::it, CopilotItem::initialChecklist(),
                                  std::move(transcript), CopilotRequestMode::automatic, std::nullopt, std::nullopt,
                                  std::nullopt, QStringLiteral("  discovery "), std::nullopt, std::nullopt);
}

AskRequest askWith(QList<CopilotUtterance> tail)
{
    return AskRequest::make(QStringLiteral("d1"), CopilotLanguage::en, AskTopic::askBudget, QStringLiteral("Quanto?"),
                            std::move(tail), QStringLiteral(" proposal "),
                            QList<CallObjectiveInput>{CallObjectiveInput::make(QStringLiteral("o1"), "Budget")});
}

const SalesGapsRequest& sentSalesGaps(const ScriptedCoachTransport::Sent& sent)
{
    // std::get throws when the body holds another request type, so a mix-up of routes ends the
    // test here. The reference points into the log and may dangle after the next call appends to
    // it.
    return std::get<SalesGapsRequest>(*sent.body);
}

} // namespace

TEST(CopilotService, SecondSalesGapsCallWhileOneIsUnderWayFailsAtOnce)
{
    ServiceFixture f;
    auto release = f.hold(SalesGapsResponse{});
    auto first = launch(f.service.salesGaps(salesGapsWith(utterances(2))));
    // The second call has to find the flag set, so the test waits for it instead of assuming that
    // launch() got that far.
    ASSERT_TRUE(waitUntil([&] { return f.service.isSalesGapsInFlight(); }));

    EXPECT_EQ(failureOf(f.service.salesGaps(salesGapsWith(utterances(1)))),
              CopilotServiceError::of(Kind::callInFlight));
    EXPECT_EQ(f.log->sent.size(), 1);
    // Other routes do not look at the flag.
    runToCompletion(f.service.detectObjection(ObjectionDetectRequest{}));
    EXPECT_EQ(f.log->sent.size(), 2);

    release->set();
    ASSERT_TRUE(waitUntil([&] { return first.done(); }));
    EXPECT_FALSE(first.outcome->error);
    EXPECT_FALSE(f.service.isSalesGapsInFlight());

    // After a failure too the next call is accepted.
    f.fail(CopilotTransportError::http(500));
    EXPECT_EQ(failureOf(f.service.salesGaps(salesGapsWith(utterances(1)))),
              CopilotServiceError::unavailable(Reason::serverUnavailable));
    EXPECT_FALSE(f.service.isSalesGapsInFlight());
    f.answer(SalesGapsResponse{});
    runToCompletion(f.service.salesGaps(salesGapsWith(utterances(1))));
    // The four are the held call, the objection call, the failed one and the last one. The refused
    // call is missing because it did not reach the transport.
    EXPECT_EQ(f.log->sent.size(), 4);
}

TEST(CopilotService, TooLargeSalesGapsIsSentOnceMoreWithTheNewerHalf)
{
    ServiceFixture f;
    f.fail(CopilotTransportError::http(413));
    SalesGapsResponse answer;
    answer.consumed = false;
    f.answer(answer);
    const SalesGapsRequest request = salesGapsWith(utterances(5));
    // The 413 stays inside the service: the caller gets the second answer and no sign of the first
    // attempt.
    EXPECT_EQ(runToCompletion(f.service.salesGaps(request)), answer);

    ASSERT_EQ(f.log->sent.size(), 2);
    EXPECT_EQ(sentSalesGaps(f.log->sent[0]), request);
    const SalesGapsRequest& retry = sentSalesGaps(f.log->sent[1]);
    // The transcript shrinks from its old end, so the last utterance must still be there, while
    // stage and deal are carried over.
    EXPECT_EQ(retry.transcript, *CopilotService::halveTranscript(request.transcript));
    EXPECT_LT(retry.transcript.size(), request.transcript.size());
    EXPECT_EQ(retry.transcript.last(), request.transcript.last());
    EXPECT_EQ(retry.stageKey, QStringLiteral("discovery"));
    EXPECT_EQ(retry.dealId, request.dealId);
    EXPECT_FALSE(f.service.isSalesGapsInFlight());
}

TEST(CopilotService, TooLargeTwiceOrNothingToHalveFailsWithPayloadTooLarge)
{
    struct Case {
        const char* name;
        QList<CopilotUtterance> transcript;
        int transportCalls;
    };
    const QList<Case> cases = {
        {"twice too large", utterances(4), 2},
        {"empty transcript", {}, 1},
        {"one character", {CopilotUtterance{QStringLiteral("Io"), QStringLiteral("x"), 0}}, 1},
    };
    for (const Case& c : cases) {
        ServiceFixture f;
        // Two failures are queued for every case. Where nothing can be halved the second one stays
        // in the script, and the count of 1 shows that no retry took place.
        f.fail(CopilotTransportError::http(413));
        f.fail(CopilotTransportError::http(413));
        EXPECT_EQ(failureOf(f.service.salesGaps(salesGapsWith(c.transcript))),
                  CopilotServiceError::of(Kind::payloadTooLarge))
            << c.name;
        EXPECT_EQ(f.log->sent.size(), c.transportCalls) << c.name;
        EXPECT_FALSE(f.service.isSalesGapsInFlight()) << c.name;
    }
}

TEST(CopilotService, TooLargeAskIsRetriedThroughItsOwnRules)
{
    ServiceFixture f;
    f.fail(CopilotTransportError::http(413));
    f.answer(AskResponse{QStringLiteral("Chiedi il budget"), {}});
    const AskRequest request = askWith(utterances(3));
    EXPECT_EQ(runToCompletion(f.service.ask(request)).answer, QStringLiteral("Chiedi il budget"));
    ASSERT_EQ(f.log->sent.size(), 2);
    const auto& retry = std::get<AskRequest>(*f.log->sent[1].body);
    // The retry is built as a new request, so the stage, the objectives and the question have to
    // be carried over; a field lost there would change the answer without raising an error.
    EXPECT_EQ(retry.transcriptTail, *CopilotService::halveTranscript(request.transcriptTail));
    EXPECT_EQ(retry.stageKey, QStringLiteral("proposal"));
    EXPECT_EQ(retry.objectives, request.objectives);
    EXPECT_EQ(retry.question, request.question);
    EXPECT_EQ(f.log->sent[1].path, QStringLiteral("api/copilot/ask"));

    // A second 413 is final: never a second halving.
    ServiceFixture g;
    // Eight utterances could be halved again and a third 413 stands ready, so a further attempt
    // would show up as a third logged call.
    g.fail(CopilotTransportError::http(413));
    g.fail(CopilotTransportError::http(413));
    g.fail(CopilotTransportError::http(413));
    EXPECT_EQ(failureOf(g.service.ask(askWith(utterances(8)))), CopilotServiceError::of(Kind::payloadTooLarge));
    EXPECT_EQ(g.log->sent.size(), 2);
}

TEST(CopilotService, OtherRoutesAreNeverRetried)
{
    ServiceFixture f;
    // One failure for each of the six calls. A retry would take the step meant for the next route
    // and push the count above six.
    for (int i = 0; i < 6; ++i)
        f.fail(CopilotTransportError::http(413));
    const auto tooLarge = CopilotServiceError::of(Kind::payloadTooLarge);
    EXPECT_EQ(failureOf(f.service.detectObjection(ObjectionDetectRequest{})), tooLarge);
    EXPECT_EQ(failureOf(f.service.objectionCards(ObjectionCardsRequest{})), tooLarge);
    EXPECT_EQ(failureOf(f.service.liveDigest(LiveDigestRequest{})), tooLarge);
    EXPECT_EQ(failureOf(f.service.context(QStringLiteral("d1"), CopilotLanguage::it)), tooLarge);
    EXPECT_EQ(failureOf(f.service.dealCandidates(DealCandidatesRequest{})), tooLarge);
    EXPECT_EQ(failureOf(f.service.prepare(CopilotPrepareRequest{})), tooLarge);
    EXPECT_EQ(f.log->sent.size(), 6);
}

TEST(CopilotService, EachOperationUsesItsRoute)
{
    ServiceFixture f;
    runToCompletion(f.service.salesGaps(salesGapsWith(utterances(1))));
    runToCompletion(f.service.ask(askWith(utterances(1))));
    runToCompletion(f.service.detectObjection(ObjectionDetectRequest{}));
    runToCompletion(f.service.objectionCards(ObjectionCardsRequest{}));
    runToCompletion(f.service.liveDigest(LiveDigestRequest{}));
    runToCompletion(f.service.context(QStringLiteral("d1"), CopilotLanguage::en));
    runToCompletion(f.service.dealCandidates(DealCandidatesRequest{}));
    runToCompletion(f.service.prepare(CopilotPrepareRequest{}));
    runToCompletion(f.service.status());

    // Same order as the calls above, since the loop compares by position, and the context body is
    // later read at index 5. The status query has to stay last: it is the one GET and the one
    // request without a body.
    const QStringList paths = {"api/copilot/sales-gaps",      "api/copilot/ask",     "api/copilot/objection",
                               "api/copilot/objection-cards", "api/copilot/digest",  "api/copilot/context",
                               "api/copilot/deal-candidates", "api/copilot/prepare", "api/copilot/status"};
    // Ends the test on a mismatch, because the loop uses the size of the path list to index the
    // log.
    ASSERT_EQ(f.log->sent.size(), paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(f.log->sent[i].path, paths[i]);
        EXPECT_EQ(f.log->sent[i].method, i == paths.size() - 1 ? net::Method::get : net::Method::post);
        EXPECT_EQ(f.log->sent[i].body.has_value(), i != paths.size() - 1) << paths[i].toStdString();
    }
    EXPECT_EQ(std::get<CopilotContextRequest>(*f.log->sent[5].body),
              (CopilotContextRequest{QStringLiteral("d1"), CopilotLanguage::en}));
}

TEST(CopilotService, MapsEveryFailureToOneError)
{
    struct Case {
        std::exception_ptr error;
        CopilotServiceError expected;
    };
    auto http = [](int status, std::optional<QString> code = std::nullopt, std::optional<double> retry = {}) {
        return std::make_exception_ptr(CopilotTransportError::http(status, code, retry));
    };
    // A 401 gives the same result with and without a code, a 403 with NO_MEMBERSHIP becomes a
    // plain rejection, and the 409 code is compared with its case. The server range ends at 599,
    // so 600 is a rejection again. An error that is already a CopilotServiceError passes
    // unchanged, and an unrelated exception counts as the server being unavailable.
    const QList<Case> cases = {
        {http(401), CopilotServiceError::unavailable(Reason::notSignedIn)},
        {http(401, QStringLiteral("X")), CopilotServiceError::unavailable(Reason::notSignedIn)},
        {http(403), CopilotServiceError::unavailable(Reason::dealForbidden)},
        {http(403, QStringLiteral("VERTICAL_FORBIDDEN")), CopilotServiceError::unavailable(Reason::dealForbidden)},
        {http(403, QStringLiteral("NO_MEMBERSHIP")), CopilotServiceError::rejected(403)},
        {http(409), CopilotServiceError::unavailable(Reason::dealExcluded)},
        {http(409, QStringLiteral("COPILOT_DEAL_AI_EXCLUDED")), CopilotServiceError::unavailable(Reason::dealExcluded)},
        {http(409, QStringLiteral("copilot_deal_ai_excluded")), CopilotServiceError::rejected(409)},
        {http(413), CopilotServiceError::of(Kind::payloadTooLarge)},
        {http(428), CopilotServiceError::unavailable(Reason::aiConsentMissing)},
        {http(429), CopilotServiceError::rateLimited(std::nullopt)},
        {http(429, std::nullopt, 30.0), CopilotServiceError::rateLimited(30.0)},
        {http(404), CopilotServiceError::rejected(404)},
        {http(500), CopilotServiceError::unavailable(Reason::serverUnavailable)},
        {http(503), CopilotServiceError::unavailable(Reason::serverUnavailable)},
        {http(599), CopilotServiceError::unavailable(Reason::serverUnavailable)},
        {http(600), CopilotServiceError::rejected(600)},
        {http(400), CopilotServiceError::rejected(400)},
        {std::make_exception_ptr(CopilotTransportError::of(CopilotTransportError::Kind::network)),
         CopilotServiceError::unavailable(Reason::serverUnavailable)},
        {std::make_exception_ptr(CopilotTransportError::of(CopilotTransportError::Kind::decoding)),
         CopilotServiceError::of(Kind::invalidResponse)},
        {std::make_exception_ptr(DecodeError(DecodeError::Kind::syntax, QString(), QString())),
         CopilotServiceError::of(Kind::invalidResponse)},
        {std::make_exception_ptr(CopilotCancelled()), CopilotServiceError::of(Kind::cancelled)},
        {std::make_exception_ptr(CopilotServiceError::rejected(418)), CopilotServiceError::rejected(418)},
        {std::make_exception_ptr(std::runtime_error("other")),
         CopilotServiceError::unavailable(Reason::serverUnavailable)},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(CopilotService::mapError(cases[i].error), cases[i].expected) << "case " << i;
        ServiceFixture f;
        // The case already holds an exception pointer, so it goes into the script as it is; fail()
        // would wrap the pointer itself as the exception. The objection route does not retry a
        // 413, so one step is enough for every case.
        f.log->script.push_back({std::nullopt, cases[i].error, nullptr});
        EXPECT_EQ(failureOf(f.service.detectObjection(ObjectionDetectRequest{})), cases[i].expected) << "case " << i;
    }
}

TEST(CopilotService, CancellationEndsAsCancelledAndClearsTheFlag)
{
    ServiceFixture f;
    // The returned latch is dropped, so nothing but the cancellation opens it.
    f.hold(SalesGapsResponse{});
    CancellationSource source;
    auto call = launch(f.service.salesGaps(salesGapsWith(utterances(2)), source.token()));
    ASSERT_TRUE(waitUntil([&] { return f.service.isSalesGapsInFlight(); }));
    source.cancel();
    ASSERT_TRUE(waitUntil([&] { return call.done(); }));
    ASSERT_TRUE(call.outcome->error);
    // mapError() leaves a CopilotServiceError as it is, so the comparison holds whether the task
    // ended with that type or with CopilotCancelled.
    EXPECT_EQ(CopilotService::mapError(call.outcome->error), CopilotServiceError::of(Kind::cancelled));
    EXPECT_FALSE(f.service.isSalesGapsInFlight());
    EXPECT_EQ(f.log->sent.size(), 1);

    // If the flag were still set, this call would be refused with callInFlight and not reach the
    // log.
    f.answer(SalesGapsResponse{});
    runToCompletion(f.service.salesGaps(salesGapsWith(utterances(1))));
    EXPECT_EQ(f.log->sent.size(), 2);
}

TEST(CopilotService, UnavailableReasonFromTheStatusAnswer)
{
    struct Case {
        bool available;
        std::optional<QString> reason;
        std::optional<Reason> expected;
    };
    // The available flag decides first, and when it is true the reason is ignored. Otherwise a
    // missing or unknown reason becomes serverUnavailable, and so does a known one in different
    // case.
    const QList<Case> cases = {
        {true, QStringLiteral("not_signed_in"), std::nullopt},
        {true, std::nullopt, std::nullopt},
        {false, std::nullopt, Reason::serverUnavailable},
        {false, QStringLiteral("not_signed_in"), Reason::notSignedIn},
        {false, QStringLiteral("sales_method_not_enabled"), Reason::salesMethodNotEnabled},
        {false, QStringLiteral("ai_consent_missing"), Reason::aiConsentMissing},
        {false, QStringLiteral("service_unavailable"), Reason::serverUnavailable},
        {false, QStringLiteral("Not_Signed_In"), Reason::serverUnavailable},
    };
    for (const Case& c : cases) {
        CopilotAvailability status;
        status.available = c.available;
        status.reason = c.reason;
        // True even in the case with sales_method_not_enabled, which shows that the result comes
        // from the reason text and not from this switch.
        status.salesMethodEnabled = true;
        status.message = QStringLiteral("ignored");
        EXPECT_EQ(unavailableReason(status), c.expected) << c.reason.value_or("-").toStdString();
    }
}
