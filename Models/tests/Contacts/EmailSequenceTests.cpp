/*
 * Pins the decoding and encoding of an email sequence: absent optional keys are left out when
 * writing, and a missing required key or a rate sent as text fails the decode.
 */
#include "Models/Contacts/EmailSequence.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(EmailSequenceRecord, OptionalKeysStayOutAndRequiredOnesFail)
{
    const QByteArray sequence = R"({"id":"seq-1","workspaceId":"ws-1","name":"Fiera 2026","entity":"srl",
      "active":true,"enrolledCount":14,"conversionRate":0.25,"createdAt":1760000000000,
      "updatedAt":"2026-12-01T10:00:00Z"})";
    const auto decoded = decode<EmailSequence>(sequence);
    EXPECT_EQ(decoded.description, std::nullopt);
    EXPECT_EQ(decoded.replyRate, std::nullopt);
    EXPECT_EQ(decoded.createdAt, Date::fromMilliseconds(1760000000000));
    // The ISO text 2026-12-01T10:00:00Z and this millisecond count are the same instant, so both
    // forms of time are accepted within one record.
    EXPECT_EQ(decoded.updatedAt, Date::fromMilliseconds(1796119200000));
    EXPECT_EQ(encodedKeys(decoded),
              (QStringList{"id", "workspaceId", "name", "entity", "active", "enrolledCount", "conversionRate",
                           "createdAt", "updatedAt"}));
    EXPECT_TRUE(sameJson(encodeJson(decode<EmailSequence>(encodeJson(decoded))), encodeJson(decoded)));
    for (const char* key : {"enrolledCount", "active", "name"}) {
        SCOPED_TRACE(key);
        decodeFailure<EmailSequence>(withKey(sequence, key, nullptr));
    }
    // An optional key may be absent, but once present it must have the right type.
    decodeFailure<EmailSequence>(withKey(sequence, "replyRate", R"("25%")"));
}
