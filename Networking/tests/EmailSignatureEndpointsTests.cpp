/*
 * Checks reading and changing the e-mail signature setting against a fake service. Rows describe a
 * call, the canned answer and the request expected for it, and the chosen source is turned back
 * into its wire text for comparison. The rows run in order, since the idempotency keys of the two
 * changes are looked up afterwards by request position. A separate test sends one change twice
 * under a single key.
 */
#include "Networking/Endpoints/EmailSignature.h"

#include "EndpointTable.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using EmailSignatureRow = EndpointRow<EmailSignatureEndpoints>;

// A known value, reused by both tests so that the header can be checked exactly.
const QUuid emailSignatureKey = QUuid::fromString(QStringLiteral("{9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a}"));

// Converts the decoded choice back to the text used in JSON, so an answer of "gmail" has to
// survive both directions.
QString emailSignatureChoiceText(const models::EmailSignatureSettings& settings)
{
    // The length is passed explicitly, so the conversion does not depend on a terminating zero;
    // the cast supplies the signed size type Qt expects.
    return QString::fromLatin1(wireText(settings.chosenSource).data(),
                               qsizetype(wireText(settings.chosenSource).size()));
}

class EmailSignatureEndpointsTable : public EndpointTableTest<EmailSignatureEndpoints> {
protected:
    EmailSignatureEndpoints signatures{client};
};

TEST_F(EmailSignatureEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<EmailSignatureRow> rows{
        {.name = "read without refreshing: no query",
         .call = [](EmailSignatureEndpoints& e) -> QCoro::Task<QString> {
             // With false the query parameter is left out altogether, not sent as 0.
             co_return emailSignatureChoiceText(co_await e.emailSignatureSettings(false));
         },
         .reply = FakeReply::json(200, R"({"chosenSource":"gmail"})"),
         .method = "GET",
         .path = "/api/settings/email-signature",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("gmail")},
        {.name = "read refreshing Gmail",
         .call = [](EmailSignatureEndpoints& e) -> QCoro::Task<QString> {
             co_return emailSignatureChoiceText(co_await e.emailSignatureSettings(true));
         },
         .reply = FakeReply::json(200, R"({"chosenSource":"card"})"),
         .method = "GET",
         .path = "/api/settings/email-signature",
         .query = {{"refreshGmail", "1"}},
         .result = QStringLiteral("card")},
        {.name = "read: an answer that is not JSON fails",
         .call = [](EmailSignatureEndpoints& e) -> QCoro::Task<QString> {
             // The status is 200, so the failure comes from the body alone and has to be reported
             // as a decoding error.
             co_return emailSignatureChoiceText(co_await e.emailSignatureSettings(false));
         },
         .reply = FakeReply::json(200, "nope"),
         .method = "GET",
         .path = "/api/settings/email-signature",
         .error = APIError::Kind::decoding},
        {.name = "change to a custom signature, trimmed",
         .call = [](EmailSignatureEndpoints& e) -> QCoro::Task<QString> {
             // The spaces in front and the newline behind must be gone from customHtml, while the
             // markup inside stays as written.
             const models::EmailSignatureUpdateBody body(models::EmailSignatureChoice::custom,
                                                         QStringLiteral("  <b>Marco</b>\n"));
             co_return emailSignatureChoiceText(co_await e.updateEmailSignature(body, emailSignatureKey));
         },
         .reply = FakeReply::json(200, R"({"chosenSource":"custom"})"),
         .method = "PUT",
         .path = "/api/settings/email-signature",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"source":"custom","customHtml":"<b>Marco</b>"})"),
         .result = QStringLiteral("custom")},
        {.name = "change to automatic: no custom text",
         .call = [](EmailSignatureEndpoints& e) -> QCoro::Task<QString> {
             // Built without custom text, so the JSON must not contain a customHtml key, not even
             // an empty one.
             const models::EmailSignatureUpdateBody body(models::EmailSignatureChoice::auto_);
             co_return emailSignatureChoiceText(co_await e.updateEmailSignature(body, QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, R"({"chosenSource":"auto"})"),
         .method = "PUT",
         .path = "/api/settings/email-signature",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"source":"auto"})"),
         .result = QStringLiteral("auto")},
    };
    for (const EmailSignatureRow& row : rows)
        runRow(signatures, row);
    // Positions follow the rows: three reads come first, so 3 is the custom change with the fixed
    // key and 4 the automatic one.
    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    EXPECT_EQ(requests.at(3).header("Idempotency-Key"), "9D8C7B6A-5F4E-4D3C-8B2A-1F0E9D8C7B6A");
    // The second change had a key of its own; equal headers would mean that a key was kept from
    // one call to the next.
    EXPECT_NE(requests.at(4).header("Idempotency-Key"), requests.at(3).header("Idempotency-Key"));
}

TEST_F(EmailSignatureEndpointsTable, TheSameKeyTwiceIsTheSameChange)
{
    const models::EmailSignatureUpdateBody body(models::EmailSignatureChoice::card);
    crm.route("PUT", "/api/settings/email-signature").reply(FakeReply::json(200, R"({"chosenSource":"card"})"));
    // The key comes from the caller, so repeating a change after an unclear outcome means passing
    // the same key again.
    const models::EmailSignatureSettings first = run(signatures.updateEmailSignature(body, emailSignatureKey));
    const models::EmailSignatureSettings second = run(signatures.updateEmailSignature(body, emailSignatureKey));
    EXPECT_EQ(first, second);
    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Both calls must reach the service: the client neither drops the repeat nor answers it from
    // memory. The assertion also guards the two indexed reads below.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0).header("Idempotency-Key"), "9D8C7B6A-5F4E-4D3C-8B2A-1F0E9D8C7B6A");
    EXPECT_EQ(requests.at(1).header("Idempotency-Key"), requests.at(0).header("Idempotency-Key"));
}

} // namespace
} // namespace talvo::net::testing
