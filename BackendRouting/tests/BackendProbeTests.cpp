/*
 * Checks how the answer to a backend probe becomes a verdict, how the verdict picks a backend, and
 * how long to wait before probing again. A response body or an exception goes into
 * BackendProbe::outcome, whose result feeds both BackendSelection::backend and
 * BackendProbeSchedule::nextInterval. The tests share no state and read no clock, so they can run
 * in any order.
 */
#include "BackendRouting/BackendProbe.h"
#include "Networking/APIError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::routing;
using talvo::net::APIError;

namespace talvo::routing {
// GoogleTest finds this printer by argument-dependent lookup, so it must sit in the namespace of
// the enum; in the anonymous namespace below it would not be found.
void PrintTo(BackendProbeOutcome outcome, std::ostream* os) { *os << "BackendProbeOutcome(" << int(outcome) << ')'; }
} // namespace talvo::routing

namespace {

TEST(BackendProbeTest, StatusAnswers)
{
    // A body gives notMember only when the reason is exactly "not_signed_in" and available is not
    // true. Null counts as absent, so the row with two nulls ends like "{}", as member. A member
    // of the wrong type, or a body that is not a JSON object, proves nothing and stays
    // inconclusive.
    const std::pair<QByteArray, BackendProbeOutcome> cases[] = {
        {R"({"available":true})", BackendProbeOutcome::member},
        {R"({"available":true,"reason":"not_signed_in"})", BackendProbeOutcome::member},
        {R"({"available":false,"reason":"not_signed_in"})", BackendProbeOutcome::notMember},
        {R"({"reason":"not_signed_in"})", BackendProbeOutcome::notMember},
        {R"({"available":false})", BackendProbeOutcome::member},
        {R"({"available":false,"reason":"maintenance"})", BackendProbeOutcome::member},
        {R"({"available":null,"reason":null})", BackendProbeOutcome::member},
        {"{}", BackendProbeOutcome::member},
        {R"({"available":"yes"})", BackendProbeOutcome::inconclusive},
        {R"({"reason":7})", BackendProbeOutcome::inconclusive},
        {"[]", BackendProbeOutcome::inconclusive},
        {"<html>", BackendProbeOutcome::inconclusive},
        {"", BackendProbeOutcome::inconclusive},
    };
    for (const auto& [body, outcome] : cases)
        EXPECT_EQ(BackendProbe::outcome(body), outcome) << body.constData();
}

TEST(BackendProbeTest, StatusFailures)
{
    EXPECT_EQ(BackendProbe::outcome(APIError::noMembership()), BackendProbeOutcome::notMember);
    // The code is also recognised inside the "data" object of a plain HTTP error, here with status
    // 409.
    EXPECT_EQ(BackendProbe::outcome(APIError::http(409, R"({"data":{"code":"NO_MEMBERSHIP"}})")),
              BackendProbeOutcome::notMember);
    EXPECT_EQ(BackendProbe::outcome(APIError::forbiddenCode("NO_MEMBERSHIP", std::nullopt)),
              BackendProbeOutcome::notMember);
    // A refusal alone does not mean notMember: the same kind of error with another code is
    // inconclusive.
    EXPECT_EQ(BackendProbe::outcome(APIError::forbiddenCode("EMAIL_NOT_ALLOWED", std::nullopt)),
              BackendProbeOutcome::inconclusive);
    EXPECT_EQ(BackendProbe::outcome(APIError::notFound("risorsa")), BackendProbeOutcome::inconclusive);
    EXPECT_EQ(BackendProbe::outcome(
                  APIError::transport(talvo::net::TransportError::network(talvo::net::TransportError::Code::timedOut))),
              BackendProbeOutcome::inconclusive);
    EXPECT_EQ(BackendProbe::outcome(std::runtime_error("x")), BackendProbeOutcome::inconclusive);
}

TEST(BackendSelectionTest, OutcomeChoosesTheBackend)
{
    EXPECT_EQ(BackendSelection::backend(BackendProbeOutcome::member, BackendKind::legacy), BackendKind::newBackend);
    EXPECT_EQ(BackendSelection::backend(BackendProbeOutcome::notMember, BackendKind::newBackend), BackendKind::legacy);
    // An inconclusive probe keeps the backend given as the second argument; with none given, the
    // choice falls to legacy.
    EXPECT_EQ(BackendSelection::backend(BackendProbeOutcome::inconclusive, BackendKind::newBackend),
              BackendKind::newBackend);
    EXPECT_EQ(BackendSelection::backend(BackendProbeOutcome::inconclusive, std::nullopt), BackendKind::legacy);
}

TEST(BackendProbeScheduleTest, InconclusiveProbesBackOffThenWaitADay)
{
    // The waits grow from 5 minutes to 30 minutes to a day, and the fourth stays at a day.
    const Duration waits[] = {
        BackendProbeSchedule::nextInterval(BackendProbeOutcome::inconclusive, 1),
        BackendProbeSchedule::nextInterval(BackendProbeOutcome::inconclusive, 2),
        BackendProbeSchedule::nextInterval(BackendProbeOutcome::inconclusive, 3),
        BackendProbeSchedule::nextInterval(BackendProbeOutcome::inconclusive, 4),
    };
    EXPECT_EQ(waits[0], 300s);
    EXPECT_EQ(waits[1], 1800s);
    EXPECT_EQ(waits[2], 86400s);
    EXPECT_EQ(waits[3], 86400s);
    // Zero lies outside the back-off steps and gets the full day, as do both conclusive outcomes
    // whatever the number.
    EXPECT_EQ(BackendProbeSchedule::nextInterval(BackendProbeOutcome::inconclusive, 0), 86400s);
    EXPECT_EQ(BackendProbeSchedule::nextInterval(BackendProbeOutcome::member, 1), 86400s);
    EXPECT_EQ(BackendProbeSchedule::nextInterval(BackendProbeOutcome::notMember, 2), 86400s);

    const Date now = Date::fromSecondsSince1970(1'714'557'600);
    EXPECT_TRUE(BackendProbeSchedule::isDue(std::nullopt, now));
    // The boundary is inclusive: 300 seconds before now is already due, 299.5 seconds is not.
    EXPECT_TRUE(BackendProbeSchedule::isDue(now.addingSeconds(-300), now));
    EXPECT_FALSE(BackendProbeSchedule::isDue(now.addingSeconds(-299.5), now));
}

} // namespace
