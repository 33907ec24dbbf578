/*
 * Checks the header lists that idempotencyHeaders and the calls chained onto RouteHeaders build,
 * without sending any request. Each row holds the finished headers beside the exact names and
 * values expected.
 */
#include "Networking/Endpoints/Route.h"

#include <gtest/gtest.h>

#include <QUuid>

namespace talvo::net {
namespace {

using HeaderList = APIRequest::Headers;

// QUuid::fromString gives a null UUID for text it cannot parse, so this text must stay well formed
// for the first row to mean anything.
const QUuid routeHeadersKey = QUuid::fromString(QStringLiteral("{5f0c8a1e-2b3d-4c5e-9f60-718293a4b5c6}"));

// Whether a version is sent depends on the optional and not on its value: 0 goes out as "0" and -5
// as "-5", and only std::nullopt leaves the header out.
TEST(RouteHeaders, TheKeyComesFirstAndTheVersionOnlyWhenThereIsOne)
{
    struct Case {
        const char* name;
        RouteHeaders headers;
        HeaderList expected;
    };
    const QList<Case> cases{
        {"a UUID: upper case, braces dropped",
         idempotencyHeaders(routeHeadersKey),
         {{"Idempotency-Key", "5F0C8A1E-2B3D-4C5E-9F60-718293A4B5C6"}}},
        {"the caller's text as it is",
         idempotencyHeaders(QStringLiteral("meeting-1")),
         {{"Idempotency-Key", "meeting-1"}}},
        {"no text: no header", idempotencyHeaders(std::optional<QString>()), {}},
        {"a CRM version after the key",
         idempotencyHeaders(QStringLiteral("k")).crmIfMatch(1700000000123),
         {{"Idempotency-Key", "k"}, {"X-CRM-If-Match", "1700000000123"}}},
        {"version 0 is a version",
         idempotencyHeaders(QStringLiteral("k")).crmIfMatch(0),
         {{"Idempotency-Key", "k"}, {"X-CRM-If-Match", "0"}}},
        {"no version: the key alone",
         idempotencyHeaders(QStringLiteral("k")).crmIfMatch(std::nullopt),
         {{"Idempotency-Key", "k"}}},
        {"the standard name",
         idempotencyHeaders(QStringLiteral("k")).ifMatch(-5),
         {{"Idempotency-Key", "k"}, {"If-Match", "-5"}}},
        {"a header of the caller's own", RouteHeaders().add("x-crm-voice-token", ""), {{"x-crm-voice-token", ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.headers.items(), c.expected) << c.name;
}

} // namespace
} // namespace talvo::net
